// The built-in player's screen table: a shown panel's button is clicked after the rule's pause,
// with a real press and release, once per pause; a hidden panel is never clicked; a covered button
// is tried again and reported once; a rule's alternative button is taken on the showings the shared
// generator picks, the same ones for the same seed.
#include <doctest/doctest.h>

#include <algorithm>
#include <string>

#include "app/autoplay/ScreenNavigator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "src/core/save/GameState.h"
#include "src/core/save/LevelIndexSavable.h"
#include "tests/engine/ui/UiFixture.h"
#include "tests/game/ui/panels/PanelFixture.h"

using namespace testing;

namespace {

const ScreenRule& RuleOf(const char* panel) {
    for (const ScreenRule& rule : ScreenNavigator::Rules())
        if (std::string(rule.panel) == panel) return rule;
    FAIL("the table has no rule for " << panel);
    return ScreenNavigator::Rules().front();
}
const ScreenRule& HomeRule() {
    return RuleOf("HomePanel");
}
// Long enough for the summary's click, whichever button the showing goes for.
double SummaryPause() {
    const ScreenRule& rule = RuleOf("LevelSummaryPanel");
    return std::max(rule.delaySeconds, rule.alternativeDelaySeconds);
}

// A home panel filling an 800 x 600 screen with its play button, as the table knows them.
struct NavigatorFixture : UiFixture {
    engine::TweenSystem tweens;
    Panel* panel = nullptr;
    engine::Image* cover = nullptr;
    int clicks = 0;
    // The level summary: its continue button and, beside it, the rewarded doubling.
    Panel* summary = nullptr;
    engine::Button* multiply = nullptr;
    int continued = 0;
    int multiplied = 0;
    ScreenNavigator navigator;

    NavigatorFixture() {
        engine::Runtime::AddSystem(&tweens);
        engine::Canvas* canvas = MakeCanvas();
        panel = PanelFixture::MakePanel<JournalPanel>("HomePanel", canvas->transform());
        MakeButton("PlayButton", panel->content.get(), {300, 100}, {200, 100}, &clicks);
        summary = PanelFixture::MakePanel<JournalPanel>("LevelSummaryPanel", canvas->transform());
        MakeButton("NextLevelButtonBasic", summary->content.get(), {300, 100}, {200, 100}, &continued);
        multiply =
            MakeButton("MultiplyCurrencyButton", summary->content.get(), {300, 300}, {200, 100}, &multiplied);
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

namespace {

// Shows the summary `showings` times, each long enough for one click, and tells which button each
// showing got: 'M' the doubling, 'N' the continue button, '-' none, '2' both.
std::string SummaryChoices(NavigatorFixture& f, int showings) {
    const double pause = SummaryPause();
    std::string choices;
    for (int i = 0; i < showings; ++i) {
        const int continuedBefore = f.continued, multipliedBefore = f.multiplied;
        f.summary->Show(false);
        f.Play(pause + 0.05);
        f.summary->Hide(false);
        f.Play(0.1);
        const bool m = f.multiplied > multipliedBefore, n = f.continued > continuedBefore;
        choices += m && n ? '2' : m ? 'M' : n ? 'N' : '-';
    }
    return choices;
}

} // namespace

TEST_CASE_FIXTURE(NavigatorFixture, "the summary is doubled on about one showing in the rule's number, on "
                                    "the same showings for the same seed, and continued on the others") {
    const ScreenRule& rule = RuleOf("LevelSummaryPanel");
    REQUIRE(std::string(rule.button) == "NextLevelButtonBasic");
    REQUIRE(std::string(rule.alternative) == "MultiplyCurrencyButton");
    REQUIRE(rule.alternativeOneIn > 1);
    constexpr int Showings = 60;
    engine::Random::InitState(7);
    const std::string first = SummaryChoices(*this, Showings);
    CAPTURE(first);
    CHECK(first.find_first_not_of("MN") == std::string::npos); // one click a showing, always
    const auto doubled = static_cast<int>(std::count(first.begin(), first.end(), 'M'));
    const int expected = Showings / rule.alternativeOneIn;
    CHECK(doubled >= expected / 2);
    CHECK(doubled <= expected * 2);

    engine::Random::InitState(7);
    CHECK(SummaryChoices(*this, Showings) == first);
    engine::Random::InitState(8);
    CHECK(SummaryChoices(*this, Showings) != first);
}

TEST_CASE_FIXTURE(NavigatorFixture, "an alternative that cannot be clicked gives way to the usual button in "
                                    "the same pause, unreported") {
    engine::LogCapture log;
    multiply->gameObject()->SetActive(false);
    engine::Random::InitState(7);
    CHECK(SummaryChoices(*this, 12) == std::string(12, 'N'));
    CHECK(log.Count(engine::LogLevel::Warning) == 0);
}

TEST_CASE_FIXTURE(NavigatorFixture,
                  "after the alternative was taken the screen is left to what it started: "
                  "failed clicks go unreported, and the usual button follows once it is back") {
    engine::LogCapture log;
    const double pause = SummaryPause();
    engine::Random::InitState(7);
    // Shown until a showing takes the doubling; it stays shown with its buttons covered, as by the ad.
    summary->Show(false);
    for (int tries = 0; multiplied == 0 && tries < 40; ++tries) {
        Play(pause + 0.05);
        if (multiplied > 0) break;
        summary->Hide(false);
        Play(0.1);
        summary->Show(false);
    }
    REQUIRE(multiplied == 1);
    const int continuedBefore = continued;
    cover->gameObject()->SetActive(true);
    Play(pause * 3);
    CHECK(continued == continuedBefore);
    CHECK(log.Count(engine::LogLevel::Warning) == 0);

    cover->gameObject()->SetActive(false);
    Play(0.3);
    CHECK(continued == continuedBefore + 1);
    CHECK(multiplied == 1); // the doubling is asked for once a showing
}

TEST_CASE_FIXTURE(NavigatorFixture, "the home screen's detour to the collection waits for the sixth level: "
                                    "before it no showing takes it and no number is drawn for it") {
    const ScreenRule& rule = HomeRule();
    REQUIRE(std::string(rule.alternative) == "CollectionButton");
    REQUIRE(rule.alternativeFromLevelIndex == 5);
    int visits = 0;
    MakeButton("CollectionButton", panel->content.get(), {300, 300}, {200, 100}, &visits);
    auto index = GameState::Default().Get<LevelIndexSavable>();
    // Each showing long enough for one click, then hidden as the level or the collection hides it.
    auto showings = [&](int count) {
        for (int i = 0; i < count; ++i) {
            panel->Show(false);
            Play(std::max(rule.delaySeconds, rule.alternativeDelaySeconds) + 0.05);
            panel->Hide(false);
            Play(0.1);
        }
    };
    constexpr int Showings = 40;
    for (const int level : {0, 4}) {
        CAPTURE(level);
        index->SetValue(level);
        engine::Random::InitState(7);
        showings(Showings);
        CHECK(visits == 0);
        const int next = engine::Random::Range(0, 1 << 30);
        engine::Random::InitState(7);
        CHECK(engine::Random::Range(0, 1 << 30) == next); // the generator was left alone
    }
    index->SetValue(5);
    engine::Random::InitState(7);
    clicks = 0;
    showings(Showings);
    CHECK(visits >= Showings / rule.alternativeOneIn / 2);
    CHECK(visits <= Showings / rule.alternativeOneIn * 2);
    CHECK(visits + clicks == Showings);
    index->SetValue(0);
}
