// The rating prompt and the social links in the game scene: when the prompt comes, where each
// answer leads, and which addresses reach the platform's opener.
#include <doctest/doctest.h>

#include <memory>
#include <string>
#include <vector>

#include "MetaSceneFixture.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/services/IReviewService.h"
#include "engine/platform/services/Services.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Graphic.h"
#include "src/core/assets/DesignSetup.h"
#include "src/core/events/BackToHomeRequested.h"
#include "src/core/events/EscapeClicked.h"
#include "src/core/events/LevelFinished.h"
#include "src/core/events/LevelSummaryFinished.h"
#include "src/core/events/RatingSubmitted.h"
#include "src/ui/meta/RatePanel.h"
#include "src/ui/meta/SocialMediaButtons.h"

using meta_test::MetaSceneFixture;

namespace {

// The expected result for four and five stars. The last address test also compares it with
// StorePageAddress, so the constant and the code that builds the address cannot drift apart.
constexpr const char* StorePage = "market://details?id=com.stiltrunner.game";
constexpr const char* SupportMail =
    "mailto:support@example.com?subject=Stilt%20Runner%20Feedback&body=Send%20us%20some%20feedback.";

// Listens from construction to destruction and registers its own address, which is why it cannot
// be copied: a copy would never have been registered itself. Create it right before the step under
// test, since it hears nothing raised earlier.
struct Heard {
    std::vector<int> ratings;
    int backToHome = 0;
    Heard() {
        RatingSubmitted::AddListener<&Heard::OnRating>(this);
        BackToHomeRequested::AddListener<&Heard::OnHome>(this);
    }
    ~Heard() {
        RatingSubmitted::RemoveListener<&Heard::OnRating>(this);
        BackToHomeRequested::RemoveListener<&Heard::OnHome>(this);
    }
    Heard(const Heard&) = delete;
    Heard& operator=(const Heard&) = delete;
    void OnRating(const RatingSubmitted& e) { ratings.push_back(e.Rating); }
    void OnHome(const BackToHomeRequested&) { ++backToHome; }
};

struct RateFixture : MetaSceneFixture {
    // A level of that number ends as given, its summary ends and the scene loads again.
    void FinishLevel(int number, LevelResult result) {
        // Levels count from 1 in these tests, but the event carries an index from 0, so level 5 is
        // raised as index 4.
        LevelFinished::Raise(number - 1, result, 12);
        LevelSummaryFinished::Raise();
        // The scene is loaded again here, so a panel pointer taken before this call must not be
        // used after it. The 0.3 s give the new panel time to show.
        Frames(2);
        RunFor(0.3);
    }
    // Looks the panel up on each call instead of keeping it, because every scene load replaces the
    // object.
    static RatePanel* Rate() { return Find<RatePanel>(); }
};

} // namespace

TEST_CASE_FIXTURE(
    RateFixture,
    "the prompt comes after levels 5, 15 and 30 are completed, over the next home screen, until rated") {
    struct Case {
        int level;
        LevelResult result;
        bool rated;
        bool shown;
    };
    // Levels 4 and 6 sit on either side of 5 and show that only the exact numbers count. Failed
    // and Exited rule out a level that merely ended, and the last row shows that a stored rating
    // silences the prompt.
    const Case cases[] = {
        {5, LevelResult::Completed, false, true},  {15, LevelResult::Completed, false, true},
        {30, LevelResult::Completed, false, true}, {4, LevelResult::Completed, false, false},
        {6, LevelResult::Completed, false, false}, {5, LevelResult::Failed, false, false},
        {5, LevelResult::Exited, false, false},    {15, LevelResult::Completed, true, false},
    };
    for (const Case& c : cases) {
        CAPTURE(c.level);
        CAPTURE(c.rated);
        // The open prompt is remembered outside the scene, so loading home does not clear it.
        // Without this call the unanswered prompt of level 30 would still show in the row for
        // level 4.
        RatePanel::ForgetOpenPrompt();
        // Deleted first and set again only for a rated row, so no row depends on the one before
        // it.
        engine::PreferenceStore::Current().DeleteKey(RatePanel::RatedKey);
        if (c.rated) engine::PreferenceStore::Current().SetInt(RatePanel::RatedKey, 1);
        LoadHome();
        FinishLevel(c.level, c.result);
        CHECK(Rate()->isShown() == c.shown);
    }
}

TEST_CASE_FIXTURE(RateFixture, "an open prompt waits for its answer across scene loads, and the back key or "
                               "decline closes it without home requests") {
    LoadHome();
    FinishLevel(5, LevelResult::Completed);
    REQUIRE(Rate()->isShown());
    // Left unanswered, the next load brings it back.
    engine::Runtime::LoadScene(SceneIndex::Game);
    Frames(2);
    RunFor(0.3);
    REQUIRE(Rate()->isShown());

    // Lives to the end of the test, so its counts cover the back key, the decline button and the
    // last key press together.
    Heard heard;
    EscapeClicked::Raise();
    RunFor(0.3);
    CHECK_FALSE(Rate()->isShown());
    CHECK(heard.backToHome == 0);
    // Another load tells a prompt that was answered from one that was only hidden: an open one
    // would come back here, as it did above.
    engine::Runtime::LoadScene(SceneIndex::Game);
    Frames(2);
    RunFor(0.3);
    CHECK_FALSE(Rate()->isShown());

    // Declined: closed, nothing stored, nothing opened.
    FinishLevel(15, LevelResult::Completed);
    // Level 15 can bring the prompt again because closing it with the back key stored no rating.
    REQUIRE(Click("RateDeclineButton"));
    RunFor(0.3);
    CHECK_FALSE(Rate()->isShown());
    // Declining leaves the key unset, so the prompt may still come after a later level.
    CHECK_FALSE(engine::PreferenceStore::Current().HasKey(RatePanel::RatedKey));
    CHECK(Opened().empty());
    CHECK(heard.ratings.empty());
    // The back key hides it even when it is not shown.
    EscapeClicked::Raise();
    CHECK(heard.backToHome == 0);
}

TEST_CASE_FIXTURE(
    RateFixture,
    "four stars or more open the store page, fewer the support mail, and the rating is stored and reported") {
    // Zero means submitting without touching a star, which counts as a low rating. Three and four
    // are the two sides of the limit.
    const std::pair<int, const char*> cases[] = {
        {0, SupportMail}, {1, SupportMail}, {3, SupportMail}, {4, StorePage}, {5, StorePage}};
    for (auto [stars, address] : cases) {
        CAPTURE(stars);
        RatePanel::ForgetOpenPrompt();
        // Each pass ends with the key stored, and without the delete the next pass would get no
        // prompt at all.
        engine::PreferenceStore::Current().DeleteKey(RatePanel::RatedKey);
        LoadHome();
        FinishLevel(5, LevelResult::Completed);
        REQUIRE(Rate()->isShown());
        // The button names count from 1 and starFills from 0. With three stars, Star3 is clicked,
        // fills 0 to 2 must be enabled and fills 3 and 4 must not.
        if (stars > 0) REQUIRE(Click(("Star" + std::to_string(stars)).c_str()));
        // Exactly the stars up to the one clicked are lit.
        for (int i = 0; i < 5; ++i)
            CHECK(Rate()->starFills[static_cast<std::size_t>(i)]->enabled() == (i < stars));
        // Made anew in each pass, so the list holds this answer alone and also proves that it was
        // reported just once.
        Heard heard;
        REQUIRE(Click("RateSubmitButton"));
        // The address, the event and the stored key are checked straight after the click; only the
        // hiding of the panel is given time.
        CHECK(Opened() == address);
        CHECK(heard.ratings == std::vector<int>{stars});
        // The key is a flag that an answer was given, so it holds 1 whatever the number of stars.
        CHECK(engine::PreferenceStore::Current().GetInt(RatePanel::RatedKey) == 1);
        CHECK_FALSE(engine::PreferenceStore::Current().IsDirty()); // flushed with the answer
        RunFor(0.3);
        CHECK_FALSE(Rate()->isShown());
    }
}

TEST_CASE("the support mail escapes every part: spaces as %20, and designer text cannot add fields") {
    CHECK(RatePanel::SupportEmailAddress("help@stilt.example", "Stilt Runner Deluxe") ==
          "mailto:help@stilt.example?subject=Stilt%20Runner%20Deluxe%20Feedback&body=Send%20us%20some%"
          "20feedback.");
    // In both arguments the characters that would split the address are escaped: ? becomes %3F, =
    // becomes %3D, & becomes %26 and + becomes %2B. The raw ? and & that remain are the function's
    // own, so the mail has one subject and one body.
    CHECK(RatePanel::SupportEmailAddress("a@b.example?bcc=x@y.example&body=hi", "A+B") ==
          "mailto:a@b.example%3Fbcc%3Dx@y.example%26body%3Dhi?subject=A%2BB%20Feedback&body=Send%20us%20some%"
          "20feedback.");
    CHECK(RatePanel::StorePageAddress("com.stiltrunner.game") == StorePage);
}

namespace {

// The platform's review flow as the panel uses it: what it was asked, in order.
struct RecordingReview : engine::IReviewService {
    // Shared with the fixture, because the services take ownership of the recorder while the test
    // still has to read the list.
    std::shared_ptr<std::vector<std::string>> asked;
    bool canPrepare = true;
    // Notes the request before answering, so a refused preparation still appears in the list.
    bool PrepareReview() override {
        asked->push_back("prepare");
        return canPrepare;
    }
    bool LaunchReview() override {
        asked->push_back("launch");
        return true;
    }
};

struct ReviewFixture : RateFixture {
    std::shared_ptr<std::vector<std::string>> asked = std::make_shared<std::vector<std::string>>();
    // Takes the recorder out of the global services, so later tests do not run with an in-app
    // review.
    ~ReviewFixture() { engine::Services::SetReview(nullptr); }
    // Installs a new recorder that writes to the same list. The list keeps its entries, so the
    // caller clears it between cases.
    void UseReview(bool canPrepare) {
        auto review = std::make_unique<RecordingReview>();
        review->asked = asked;
        review->canPrepare = canPrepare;
        engine::Services::SetReview(std::move(review));
    }
};

} // namespace

TEST_CASE_FIXTURE(ReviewFixture,
                  "with the in-app review, the platform's flow is prepared when a level brings the "
                  "prompt and launched when its summary ends, in place of the panel and the store") {
    using Asked = std::vector<std::string>;
    struct Case {
        int level;
        LevelResult result;
        bool rated;
        bool canPrepare;
        // Both are the whole list up to that moment, so atSummaryEnd repeats the "prepare" of
        // atFinish.
        Asked atFinish, atSummaryEnd;
    };
    const Case cases[] = {
        {5, LevelResult::Completed, false, true, {"prepare"}, {"prepare", "launch"}},
        {30, LevelResult::Completed, false, true, {"prepare"}, {"prepare", "launch"}},
        {6, LevelResult::Completed, false, true, {}, {}},
        {5, LevelResult::Failed, false, true, {}, {}},
        {15, LevelResult::Completed, true, true, {}, {}},
        // A flow the platform cannot prepare is never launched, and no panel comes instead.
        {5, LevelResult::Completed, false, false, {"prepare"}, {"prepare"}},
    };
    for (const Case& c : cases) {
        CAPTURE(c.level);
        CAPTURE(c.rated);
        CAPTURE(c.canPrepare);
        RatePanel::ForgetOpenPrompt();
        engine::PreferenceStore::Current().DeleteKey(RatePanel::RatedKey);
        if (c.rated) engine::PreferenceStore::Current().SetInt(RatePanel::RatedKey, 1);
        asked->clear();
        UseReview(c.canPrepare);
        LoadHome();
        // Set after LoadHome because the flag belongs to the panel of the loaded scene; set
        // earlier, it would be on a panel that the load replaces.
        Rate()->useSystemReviewAPI = true;
        // The two events are raised here rather than through FinishLevel, so that the list can be
        // read between them.
        LevelFinished::Raise(c.level - 1, c.result, 12);
        CHECK(*asked == c.atFinish);
        LevelSummaryFinished::Raise();
        CHECK(*asked == c.atSummaryEnd);
        Frames(2);
        RunFor(0.3);
        // Read again after the reload, to show that the new scene does not launch the flow a
        // second time.
        CHECK(*asked == c.atSummaryEnd);
        CHECK_FALSE(Rate()->isShown());
        // The platform's flow does not count as an open prompt, so nothing is left for a later
        // scene load to bring back.
        CHECK_FALSE(RatePanel::IsPromptOpen());
        CHECK(Opened().empty());
    }
}

namespace {

struct SocialFixture : MetaSceneFixture {
    SocialMediaButtons* social = nullptr;
    void Load() {
        LoadHome();
        social = Find<SocialMediaButtons>();
        REQUIRE(social);
    }
    // The link can be changed after the scene is loaded, since the buttons take the address no
    // earlier than the click. The refusal test relies on that and loads only once for its whole
    // list.
    static void SetApp(const char* address) { DesignSetup::Instance()->facebookAppLink->Value = address; }
};

} // namespace

TEST_CASE_FIXTURE(
    SocialFixture,
    "a social button opens the network's app, then its web page a second later unless the game left") {
    Load();
    REQUIRE(Click("FacebookButton"));
    CHECK(Opened() == "fb://page/stiltrunner");
    // 0.9 s and then 0.2 s put the checks at 0.9 s and 1.1 s, on either side of the one-second
    // wait.
    RunFor(0.9);
    CHECK(Opened() == "fb://page/stiltrunner");
    RunFor(0.2);
    CHECK(Opened() == "https://www.example.com/social/facebook");

    // The app came up: the game lost its focus and came back within the second.
    REQUIRE(Click("InstagramButton"));
    CHECK(Opened() == "instagram://user?username=stiltrunner");
    engine::Application::NotifyFocus(false);
    engine::Application::NotifyPause(true);
    Frames(2);
    engine::Application::NotifyPause(false);
    engine::Application::NotifyFocus(true);
    Frames(2);
    // The game is active again long before the second is up, so the state at that moment cannot be
    // what stops the web page. Having left at some point during the wait is enough.
    CHECK_FALSE(social->isPaused);
    RunFor(1.5);
    CHECK(Opened() == "instagram://user?username=stiltrunner");

    // Still away when the second is up.
    REQUIRE(Click("TwitterButton"));
    engine::Application::NotifyPause(true);
    // The wait runs out while the game is still paused, and coming back afterwards must not open
    // the page late.
    RunFor(1.5);
    engine::Application::NotifyPause(false);
    CHECK(Opened() == "twitter://user?screen_name=stiltrunner");
    CHECK_FALSE(social->isPaused);
}

TEST_CASE_FIXTURE(SocialFixture,
                  "an app address of any other scheme is refused with a warning and the web page follows") {
    Load();
    // "fbx" only begins like an allowed scheme and "fb" has no separator after it, so a test on
    // the prefix alone would let them through.
    for (const char* address :
         {"javascript:alert(1)", "file:///etc/passwd", "fbx://page/1", "intent://x", "fb"}) {
        CAPTURE(address);
        SetApp(address);
        // A new capture for each address, so a warning from an earlier one cannot satisfy the
        // check.
        engine::LogCapture log;
        REQUIRE(Click("FacebookButton"));
        CHECK(log.Contains(engine::LogLevel::Warning, "[SocialMediaButtons]"));
        CHECK(Opened() != address);
        RunFor(1.1);
        CHECK(Opened() == "https://www.example.com/social/facebook");
    }
    // Only the exact schemes are allowed; letter case aside.
    CHECK(SocialMediaButtons::IsAllowedAppAddress("FB://page/1"));
    CHECK(SocialMediaButtons::IsAllowedAppAddress("https://www.example.com/app"));
    CHECK_FALSE(SocialMediaButtons::IsAllowedAppAddress("instagramx://user"));
}
