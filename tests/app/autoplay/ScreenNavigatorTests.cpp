// The built-in player's screen table: a shown panel's button is clicked after the rule's pause,
// with a real press and release, once per pause; a hidden panel is never clicked; a covered button
// is tried again and reported once.
#include <doctest/doctest.h>

#include <string>

#include "app/autoplay/ScreenNavigator.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/engine/ui/UiFixture.h"
#include "tests/game/ui/panels/PanelFixture.h"

using namespace testing;

namespace {

const ScreenRule& HomeRule() {
    for (const ScreenRule& rule : ScreenNavigator::Rules())
        if (std::string(rule.panel) == "HomePanel") return rule;
    FAIL("the table has no rule for the home panel");
    return ScreenNavigator::Rules().front();
}

// A home panel filling an 800 x 600 screen with its play button, as the table knows them.
struct NavigatorFixture : UiFixture {
    engine::TweenSystem tweens;
    Panel* panel = nullptr;
    engine::Image* cover = nullptr;
    int clicks = 0;
    ScreenNavigator navigator;

    NavigatorFixture() {
        engine::Runtime::AddSystem(&tweens);
        engine::Canvas* canvas = MakeCanvas();
        panel = PanelFixture::MakePanel<JournalPanel>("HomePanel", canvas->transform());
        MakeButton("PlayButton", panel->content.get(), {300, 100}, {200, 100}, &clicks);
        // Something drawn over the button, inactive until a case needs it.
        cover = MakeImage("Cover", MakeCanvas("Overlay", 1), {0, 0}, {800, 600});
        cover->gameObject()->SetActive(false);
        Frames(1); // the panels start hidden
        navigator.Bind();
    }
    ~NavigatorFixture() {
        engine::Runtime::RemoveSystem(&tweens);
        engine::Tweens::Reset();
    }

    // Frames with the navigator fed first in each, as the player runs ahead of the input system.
    void Play(double seconds) {
        double end = engine::Time::unscaledTimeAsDouble + seconds - 1e-9;
        while (engine::Time::unscaledTimeAsDouble < end) {
            navigator.Update(engine::Time::unscaledTimeAsDouble);
            Frames(1);
        }
    }
};

} // namespace

TEST_CASE_FIXTURE(NavigatorFixture,
                  "a shown panel's button is clicked after the pause, and again a pause later "
                  "while the panel stays") {
    const double pause = HomeRule().delaySeconds;
    REQUIRE(std::string(HomeRule().button) == "PlayButton");
    Play(1);
    CHECK(clicks == 0); // hidden: nothing to click

    panel->Show(false);
    Play(pause - 0.05);
    CHECK(clicks == 0);
    Play(0.1);
    CHECK(clicks == 1);
    Play(pause);
    CHECK(clicks == 2);

    // Hidden and shown again: the pause starts over from the new show.
    panel->Hide(false);
    Play(1);
    CHECK(clicks == 2);
    panel->Show(false);
    Play(pause - 0.05);
    CHECK(clicks == 2);
    Play(0.1);
    CHECK(clicks == 3);
}

TEST_CASE_FIXTURE(NavigatorFixture, "a covered button is not clicked through: it is reported once and tried "
                                    "again until it can be reached") {
    engine::LogCapture log;
    cover->gameObject()->SetActive(true);
    panel->Show(false);
    Play(HomeRule().delaySeconds + 1);
    CHECK(clicks == 0);
    CHECK(log.Count(engine::LogLevel::Warning) == 1);
    CHECK(
        log.Contains("[ScreenNavigator] cannot click PlayButton on HomePanel yet: 'PlayButton' is covered"));

    cover->gameObject()->SetActive(false);
    Play(0.3); // within one retry
    CHECK(clicks == 1);
    CHECK(log.Count(engine::LogLevel::Warning) == 1);
}

TEST_CASE_FIXTURE(UiFixture, "every rule of the table whose panel the scene lacks is reported when the "
                             "navigator binds, and never clicks") {
    engine::LogCapture log;
    ScreenNavigator navigator;
    navigator.Bind();
    CHECK(log.Count(engine::LogLevel::Warning) == static_cast<int>(ScreenNavigator::Rules().size()));
    for (const ScreenRule& rule : ScreenNavigator::Rules())
        CHECK(log.Contains(std::string("no panel '") + rule.panel + "'"));
    CHECK_FALSE(navigator.Update(engine::Time::unscaledTimeAsDouble));
}
