#pragma once
// The game scene (shipped design values, a flat level, headless, in-memory saves) with the policy
// accepted, so the home screen is up; ads not configured. Clicks go through the UI as a script's
// `click` does (RunFixture::Click), and the headless platform records the addresses opened.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Url.h"
#include "game/ads/AdsSceneFixture.h"
#include "game/run/RunFixture.h"
#include "src/core/save/GameSettings.h"
#include "src/core/save/PolicyAcceptedSavable.h"
#include "src/ui/meta/RatePanel.h"

namespace meta_test {

struct MetaSceneFixture : ads_test::AdsSceneFixture {
    MetaSceneFixture() {
        RatePanel::ForgetOpenPrompt();
        engine::Url::AllowAppSchemes({});
        ads_test::ConfigureAds("none");
    }
    ~MetaSceneFixture() {
        RatePanel::ForgetOpenPrompt();
        engine::Url::AllowAppSchemes({});
    }

    // The home screen, as on any start after the first.
    void LoadHome() {
        GameSettings::Default().Get<PolicyAcceptedSavable>()->SetValue(true);
        LoadGame();
        RunFor(0.3); // the panels' show animations
    }
    static bool Click(const char* name) { return run_test::RunFixture::Click(name); }
    template <class T> static T* Find() { return engine::Runtime::FindObjectOfType<T>(true); }
    const std::string& Opened() const { return platform.lastOpenedAddress(); }
};

} // namespace meta_test
