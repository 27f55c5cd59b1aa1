#pragma once
// The rating prompt: five stars, a submit and a decline button. Four or five stars send the player
// to the store page, fewer to the support mail; either way RatingSubmitted carries the rating and
// the store's "Rated" key is set to 1. Every showing starts with no star lit.
//
// When it comes: after a completed level whose number (LevelFinished's display index) is one of
// promptLevels, unless the player has rated already ("Rated" is 1), the prompt is scheduled and
// opens when that level's summary ends. The summary's end reloads the game scene, so a prompt that
// is open then is opened again by the next scene's rate panel, over the home screen, until the
// player answers it (submit, decline or the back key). With useSystemReviewAPI the platform's
// review flow (engine::Services::Review) replaces the panel: prepared when the prompt is
// scheduled, launched when the summary ends, and only if it could be prepared.
//
// Addresses open through the platform's opener, each part escaped: the store page
// "market://details?id=" + package id, and "mailto:{0}?subject={1}&body={2}" with the support
// address, "<product name> Feedback" and "Send us some feedback.".
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "src/core/assets/StringVariable.h"
#include "src/ui/panels/Panel.h"

class LevelFinished;
class LevelSummaryFinished;
class PrefsChanged;
namespace engine {
class Button;
class Graphic;
} // namespace engine

class RatePanel : public Panel {
public:
    static constexpr const char* RatedKey = "Rated";
    // Four stars and more lead to the store page.
    static constexpr int StoreRating = 4;

    // Designer data.
    engine::Ref<StringVariable> SupportEmail;
    engine::Ref<engine::Button> rateSubmitButton;
    engine::Ref<engine::Button> rateDeclineButton;
    // The stars in rating order, and beside each its filled look, shown while it is lit.
    std::vector<engine::Ref<engine::Button>> stars;
    std::vector<engine::Ref<engine::Graphic>> starFills;
    int initialLevel = 4;
    bool useSystemReviewAPI = false;
    // The level numbers after whose completion the prompt comes.
    std::vector<int> promptLevels{5, 15, 30};

    bool systemReviewAPIRequestPrepared = false;
    bool showScheduled = false;
    int currentRating = 0;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Show(bool shouldAnimate) override;

    void SetRating(int rating);
    bool ShouldShowOnLevel(int displayIndex) const;
    void Submit();
    bool OpenStorePage();
    bool OpenSupportEmail();

    void OnRateSubmitButtonClicked();
    void OnRateDeclineButtonClicked();

    static std::string StorePageAddress(std::string_view packageId);
    static std::string SupportEmailAddress(std::string_view email, std::string_view productName);

    // A prompt is open and waits for an answer, across scene loads. Tests reset it.
    static bool IsPromptOpen() { return promptOpen; }
    static void ForgetOpenPrompt() { promptOpen = false; }

protected:
    // The back key hides the prompt, shown or not, and asks for nothing else.
    void OnEscapeClicked(const EscapeClicked& e) override;

private:
    void OnLevelFinished(const LevelFinished& e);
    void OnLevelSummaryFinished(const LevelSummaryFinished& e);
    void OnPrefsChanged(const PrefsChanged&) { promptOpen = false; }
    void PrepareReview(bool launchWhenPrepared);
    void LaunchReview();
    void Close();

    bool subscribed = false;
    static inline bool promptOpen = false;
};
