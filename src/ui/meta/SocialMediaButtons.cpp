/*
 * A click goes through OpenNetwork, which starts OpenRoutine: it tries the app address, waits,
 * then opens the web address unless the game was left in between. The pause and focus callbacks
 * both report to Went, whose two flags tell the waiting routine about that. Awake has to run
 * first, since it registers the app schemes and binds the buttons.
 */
#include "src/ui/meta/SocialMediaButtons.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Url.h"
#include "engine/ui/Button.h"
#include "src/feedback/FeedbackEventManager.h"
#include "src/ui/meta/ButtonBinding.h"

namespace {

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Folds ASCII letters only, whatever the locale: 'F' becomes 'f', and other characters
        // pass unchanged.
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

} // namespace

void SocialMediaButtons::Awake() {
    // The opener accepts the web schemes on its own; the apps' schemes only once named.
    std::vector<std::string> schemes;
    for (std::string_view scheme : AppSchemes)
        if (!engine::Url::IsAllowed(std::string(scheme) + "://x")) schemes.emplace_back(scheme);
    engine::Url::AllowAppSchemes(std::move(schemes));
    ButtonBinding::Bind<&SocialMediaButtons::OnFacebookClicked>(this, facebook.button.get());
    ButtonBinding::Bind<&SocialMediaButtons::OnInstagramClicked>(this, instagram.button.get());
    ButtonBinding::Bind<&SocialMediaButtons::OnTwitterClicked>(this, twitter.button.get());
}

void SocialMediaButtons::OnApplicationPause(bool paused) {
    Went(paused);
}

void SocialMediaButtons::OnApplicationFocus(bool focused) {
    // Losing focus counts as going away, hence the negation.
    Went(!focused);
}

// Coming back clears isPaused, but the pending fallback must still know that the app came up:
// otherwise the web page would open on top of the game the moment the player returns.
void SocialMediaButtons::Went(bool away) {
    isPaused = away;
    if (away) leftForApp = true;
}

bool SocialMediaButtons::IsAllowedAppAddress(std::string_view address) {
    // The whole scheme must match: "FB" passes as "fb", while "fbx" fails on its length.
    const std::string_view scheme = engine::Url::SchemeOf(address);
    for (std::string_view allowed : AppSchemes)
        if (EqualsIgnoringCase(scheme, allowed)) return true;
    return false;
}

void SocialMediaButtons::OpenNetwork(const Network& network) {
    FeedbackEventManager::Play(FeedbackEventData::FeedbackEventType::UiButtonClicked);
    const StringVariable* app = network.appAddress.get();
    const StringVariable* web = network.webAddress.get();
    // The routine gets its own copies of the strings, as it runs on after this call returns. An
    // unset asset becomes an empty string, which the routine answers with a warning.
    StartRoutine(OpenRoutine(app ? app->Value : std::string(), web ? web->Value : std::string()));
}

engine::Routine SocialMediaButtons::OpenRoutine(std::string appAddress, std::string webAddress) {
    // Cleared before the address is opened, so that an earlier trip to the background does not
    // cancel this fallback.
    leftForApp = false;
    if (appAddress.empty())
        engine::Log::Warning("SocialMediaButtons", "no app address is set; the web page follows");
    else if (!IsAllowedAppAddress(appAddress))
        engine::Log::Warning("SocialMediaButtons", "refused an app address of the scheme '" +
                                                       std::string(engine::Url::SchemeOf(appAddress)) +
                                                       "': the game opens none but its networks' apps");
    else
        engine::Application::OpenURL(appAddress);
    co_await engine::WaitForSeconds{WebFallbackSeconds};
    // The first flag covers a game that is still away, the second one that left and came back
    // during the wait.
    if (isPaused || leftForApp) {
        isPaused = false;
        leftForApp = false;
        co_return;
    }
    if (webAddress.empty()) {
        engine::Log::Warning("SocialMediaButtons", "no web address is set to fall back to");
        co_return;
    }
    engine::Application::OpenURL(webAddress);
}
