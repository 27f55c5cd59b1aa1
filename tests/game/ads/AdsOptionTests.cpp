// The --ads option's text, and how its settings meet the designer's.
#include <doctest/doctest.h>

#include <memory>
#include <string>

#include "AdsFixture.h"
#include "src/ads/AdsOption.h"
#include "src/core/assets/AssetDatabase.h"
#include "src/core/assets/BoolVariable.h"
#include "src/core/assets/FloatVariable.h"

using Mode = AdsOption::Mode;

// Each row gives the text and what must be read from it. Settings may come in any order, and one
// that is left out must stay empty in the option instead of turning into a default, so that the
// designer's value can still apply later.
TEST_CASE("the --ads option reads none and standin with its settings") {
    struct Case {
        const char* text;
        Mode mode;
        float fill, load; // -1: not given
        bool offline;
    };
    const Case cases[] = {
        {"none", Mode::None, -1, -1, false},
        {"standin", Mode::StandIn, -1, -1, false},
        {"standin:offline", Mode::StandIn, -1, -1, true},
        {"standin:fill=0.25", Mode::StandIn, 0.25f, -1, false},
        {"standin:fill=0,load=0", Mode::StandIn, 0, 0, false},
        {"standin:load=2.5,fill=1,offline", Mode::StandIn, 1, 2.5f, true},
    };
    for (const Case& c : cases) {
        CAPTURE(c.text);
        AdsOption option;
        std::string error;
        REQUIRE_MESSAGE(AdsOption::Parse(c.text, option, error), error);
        CHECK(option.mode == c.mode);
        // An empty optional becomes -1, which no valid setting can be, so "not given" and an
        // explicit 0 stay apart: "standin:fill=0,load=0" must yield 0 for both.
        CHECK(option.fillRate.value_or(-1) == doctest::Approx(c.fill));
        CHECK(option.loadSeconds.value_or(-1) == doctest::Approx(c.load));
        CHECK(option.offline == c.offline);
    }
}

// The rows cover an unknown mode, settings on a mode that takes none, empty settings, numbers out
// of range or with trailing text, nan and inf, repeated settings and unknown names.
TEST_CASE("a bad --ads option is one message naming the problem, and changes nothing") {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"", "--ads: expected none or standin[:fill=F,load=S,offline], got \"\""},
        {"mediation", "--ads: expected none or standin[:fill=F,load=S,offline], got \"mediation\""},
        {"none:fill=1", "--ads: expected none or standin"},
        {"standin:", "--ads: no settings after \"standin:\""},
        {"standin:fill=0.5,", "--ads: an empty setting in \"standin:fill=0.5,\""},
        {"standin:fill=1.5", "--ads: fill must be a number from 0 to 1, got \"1.5\""},
        {"standin:fill=-0.1", "--ads: fill must be a number from 0 to 1"},
        {"standin:fill=nan", "--ads: fill must be a number from 0 to 1, got \"nan\""},
        {"standin:fill=", "--ads: fill must be a number from 0 to 1, got \"\""},
        {"standin:load=2s", "--ads: load must be a number of seconds, 0 or more, got \"2s\""},
        {"standin:load=inf", "--ads: load must be a number of seconds"},
        {"standin:load=1,load=2", "--ads: load is given twice"},
        {"standin:offline=yes", "--ads: offline takes no value"},
        {"standin:offline,offline", "--ads: offline is given twice"},
        {"standin:rate=1", "--ads: unknown setting \"rate\" (known: fill, load, offline)"},
    };
    for (const Case& c : cases) {
        CAPTURE(c.text);
        AdsOption option;
        // Starting from None makes a partial write visible: a text such as "standin:fill=1.5" has
        // a valid mode before its bad value, and that mode must not reach the option.
        option.mode = Mode::None;
        std::string error;
        CHECK_FALSE(AdsOption::Parse(c.text, option, error));
        // Tests that the error begins with the expected text, which lets some rows give only the
        // start of a long message.
        CHECK(error.rfind(c.message, 0) == 0);
        CHECK(option.mode == Mode::None);
    }
}

TEST_CASE_FIXTURE(ads_test::AdsFixture,
                  "the stand-in takes the designer's values, with the option's on top") {
    AssetDatabase::Add("AdStandInFillRate", std::make_unique<FloatVariable>())->Value = 0.4f;
    AssetDatabase::Add("AdStandInLoadSeconds", std::make_unique<FloatVariable>())->Value = 3;
    AssetDatabase::Add("AdStandInOffline", std::make_unique<BoolVariable>())->Value = true;
    // An option with nothing set must pass all three designer values through unchanged.
    AdsOption option;
    auto designer = AdsSetup::StandInSettings(option);
    CHECK(designer.fillRate == doctest::Approx(0.4f));
    CHECK(designer.loadSeconds == doctest::Approx(3));
    CHECK(designer.offline);

    std::string error;
    // Only fill is given, so the fill rate goes from 0.4 to 1 while the load time stays at 3.
    // Offline stays on as well: leaving it out of the text does not switch off the designer's
    // setting.
    REQUIRE(AdsOption::Parse("standin:fill=1", option, error));
    auto overridden = AdsSetup::StandInSettings(option);
    CHECK(overridden.fillRate == doctest::Approx(1));
    CHECK(overridden.loadSeconds == doctest::Approx(3));
    CHECK(overridden.offline);
}

// With no network there is nothing to open, so the answers come inside Request itself, with no
// "Started" line and no frame run in between.
TEST_CASE_FIXTURE(ads_test::AdsFixture, "--ads none answers every request Watched at once") {
    AdsOption none;
    none.mode = Mode::None;
    AdsSetup::Configure(none);
    // Configure and Prepare come before the service is made, so it already finds the ads set up
    // without a network.
    AdsSetup::Prepare();
    CHECK(AdsSetup::Network() == nullptr);
    ads = engine::GameObject::Create("MediationAds")->AddComponent<MediationAds>();
    Request(AdType::Rewarded, "MultiplyCurrency");
    Request(AdType::Interstitial, "LevelTransition");
    CHECK(Take() == std::vector<std::string>{"Rewarded Watched MultiplyCurrency",
                                             "Interstitial Watched LevelTransition"});
}
