/*
 * Asks for a rating after chosen levels. A completed level on the list only schedules the prompt;
 * the end of the level summary then opens this panel or launches the platform's review flow. In
 * the panel, the stars set currentRating, and submitting stores the answer, opens a mail or the
 * store page and raises RatingSubmitted. The level and preference listeners added in Awake are
 * removed in OnDestroy.
 */
#include "src/ui/meta/RatePanel.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Url.h"
#include "engine/platform/services/Services.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "src/core/events/EscapeClicked.h"
#include "src/core/events/LevelFinished.h"
#include "src/core/events/LevelSummaryFinished.h"
#include "src/core/events/PrefsChanged.h"
#include "src/core/events/RatingSubmitted.h"
#include "src/core/save/Prefs.h"
#include "src/feedback/FeedbackEventManager.h"
#include "src/ui/meta/ButtonBinding.h"

namespace {

void PlayClick() {
    FeedbackEventManager::Play(FeedbackEventData::FeedbackEventType::UiButtonClicked);
}

// An address part escaped whole, except the '@' that a mail address needs (a plain delimiter to
// the opener's check), so designer text cannot add recipients or fields of its own.
std::string EscapeMailAddress(std::string_view address) {
    // Everything is escaped first and only "%40" is turned back. A percent sign in the input is
    // "%25" by then, so a typed "%40" has become "%2540" and does not match.
    std::string escaped = engine::Url::EscapeComponent(address);
    std::string out;
    out.reserve(escaped.size());
    for (std::size_t i = 0; i < escaped.size(); ++i) {
        if (escaped.compare(i, 3, "%40") == 0) {
            out += '@';
            // Together with the loop's own step this passes the three characters of "%40".
            i += 2;
        } else {
            out += escaped[i];
        }
    }
    return out;
}

} // namespace

void RatePanel::Awake() {
    ButtonBinding::Bind<&RatePanel::OnRateSubmitButtonClicked>(this, rateSubmitButton.get());
    ButtonBinding::Bind<&RatePanel::OnRateDeclineButtonClicked>(this, rateDeclineButton.get());
    engine::Ref<RatePanel> self = this;
    for (std::size_t i = 0; i < stars.size(); ++i) {
        engine::Button* star = stars[i].get();
        if (!star) continue;
        // Stars count from 1, so the button at index 0 gives rating 1; each listener keeps its own
        // number by value.
        const int rating = static_cast<int>(i) + 1;
        star->onClick.AddListener([self, rating] {
            if (RatePanel* panel = self.get()) panel->SetRating(rating);
        });
    }
    LevelFinished::AddListener<&RatePanel::OnLevelFinished>(this);
    LevelSummaryFinished::AddListener<&RatePanel::OnLevelSummaryFinished>(this);
    PrefsChanged::AddListener<&RatePanel::OnPrefsChanged>(this);
    subscribed = true;
    ListenToEscape();
}

void RatePanel::Start() {
    Panel::Start();
    // promptOpen is set while the panel waits for an answer; if that is already so when Start
    // runs, the panel is shown after the base class has started.
    if (promptOpen) Show(true);
}

void RatePanel::OnDestroy() {
    if (subscribed) {
        LevelFinished::RemoveListener<&RatePanel::OnLevelFinished>(this);
        LevelSummaryFinished::RemoveListener<&RatePanel::OnLevelSummaryFinished>(this);
        PrefsChanged::RemoveListener<&RatePanel::OnPrefsChanged>(this);
    }
    subscribed = false;
    Panel::OnDestroy();
}

void RatePanel::Show(bool shouldAnimate) {
    // Each showing begins without stars, so an earlier choice is not carried over.
    SetRating(0);
    Panel::Show(shouldAnimate);
}

void RatePanel::SetRating(int rating) {
    currentRating = rating;
    // Rating 3 enables the fills at 0, 1 and 2 and disables the rest; rating 0 disables them all.
    // Empty entries are skipped.
    for (std::size_t i = 0; i < starFills.size(); ++i)
        if (engine::Graphic* fill = starFills[i].get()) fill->SetEnabled(static_cast<int>(i) < rating);
}

bool RatePanel::ShouldShowOnLevel(int displayIndex) const {
    // A stored answer outweighs the list: once it is 1, no level prompts.
    if (Prefs::GetInt(RatedKey, 0) == 1) return false;
    return std::find(promptLevels.begin(), promptLevels.end(), displayIndex) != promptLevels.end();
}

void RatePanel::OnLevelFinished(const LevelFinished& e) {
    if (e.LevelResult != LevelResult::Completed || !ShouldShowOnLevel(e.DisplayIndex())) return;
    showScheduled = true;
    // Requested now so the review can be ready when the summary ends; false holds the launch back
    // until then.
    if (useSystemReviewAPI) PrepareReview(false);
}

void RatePanel::OnLevelSummaryFinished(const LevelSummaryFinished&) {
    // The schedule is cleared only where the panel opens or a launch is tried. While the system
    // request is not prepared it stays set, and the next summary checks again.
    if (!showScheduled) return;
    if (!useSystemReviewAPI) {
        showScheduled = false;
        promptOpen = true;
        Show(true);
    } else if (systemReviewAPIRequestPrepared) {
        showScheduled = false;
        LaunchReview();
    }
}

void RatePanel::PrepareReview(bool launchWhenPrepared) {
    // A failed request ends the preparation quietly: the prompt stays scheduled, never launched.
    if (!engine::Services::Review().PrepareReview()) return;
    systemReviewAPIRequestPrepared = true;
    if (launchWhenPrepared) LaunchReview();
}

void RatePanel::LaunchReview() {
    if (!engine::Services::Review().LaunchReview())
        engine::Log::Warning("RatePanel", "the review flow could not be launched");
}

void RatePanel::OnRateSubmitButtonClicked() {
    PlayClick();
    // The answer counts from here on, whether or not the mail or the store page then opens.
    Prefs::SetInt(RatedKey, 1);
    // Flushed now: the prompt must not come back after a crash once the player has answered.
    Prefs::Save();
    Submit();
    Close();
}

// Declining stores nothing, so a later level on the list can ask again; the back key ends the same
// way.
void RatePanel::OnRateDeclineButtonClicked() {
    PlayClick();
    Close();
}

void RatePanel::OnEscapeClicked(const EscapeClicked&) {
    Close();
}

void RatePanel::Close() {
    // Cleared with every closing, so a later Start does not bring an answered prompt back.
    promptOpen = false;
    Hide(true);
}

void RatePanel::Submit() {
    // A rating equal to StoreRating already goes to the store. The results of both openers are
    // ignored, so the event is raised even when nothing could be opened.
    if (currentRating < StoreRating)
        OpenSupportEmail();
    else
        OpenStorePage();
    RatingSubmitted::Raise(currentRating);
}

bool RatePanel::OpenStorePage() {
    return engine::Application::OpenURL(StorePageAddress(engine::Application::identifier()));
}

bool RatePanel::OpenSupportEmail() {
    const StringVariable* email = SupportEmail.get();
    if (!email || email->Value.empty()) {
        engine::Log::Warning("RatePanel", "no support address is set: the feedback mail cannot open");
        return false;
    }
    return engine::Application::OpenURL(
        SupportEmailAddress(email->Value, engine::Application::productName()));
}

std::string RatePanel::StorePageAddress(std::string_view packageId) {
    return "market://details?id=" + engine::Url::EscapeComponent(packageId);
}

std::string RatePanel::SupportEmailAddress(std::string_view email, std::string_view productName) {
    const std::string subject = std::string(productName) + " Feedback";
    // The parts are escaped before they are joined, so an '&' in the product name stays part of
    // the subject instead of starting another field.
    return "mailto:" + EscapeMailAddress(email) + "?subject=" + engine::Url::EscapeComponent(subject) +
           "&body=" + engine::Url::EscapeComponent("Send us some feedback.");
}
