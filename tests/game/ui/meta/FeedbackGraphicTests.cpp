// Floating feedback graphics: the pool of ten, the rise and fade, world-to-canvas placement, the
// "+N" of scores, the random pick of a localized message and the cheers at score milestones.
#include <doctest/doctest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "../panels/PanelFixture.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/localization/LocalizationFixture.h"
#include "src/core/events/ScoreAdded.h"
#include "src/ui/meta/FeedbackImage.h"
#include "src/ui/meta/FeedbackMessage.h"
#include "src/ui/meta/ScoreFeedbackMessage.h"
#include "src/ui/meta/ScoreMilestoneMessage.h"

using namespace engine;
using testing::PanelFixture;

namespace {

// Puts a feedback component on a bare canvas before one camera and checks which pooled copy a
// request lands on, where it is placed and how it looks as time runs. One frame must run after
// Make, since the copies are made at start. CurrentIndex is the slot the next request fills and
// Pooled reads a slot, which shows whether something appeared. Animations advance by Step, a
// sixteenth of a second and exact in binary, so 0.25 or 1 is reached without rounding.
constexpr double Step = 1.0 / 16.0;
// Opaque and not white, so an exact comparison tells a copy that kept its faded alpha or lost the
// template's colour.
const Color Gold{1, 0.8f, 0.2f, 1};

// The factory builds a new object on each call, so each copy can be moved, faded or destroyed by
// itself.
template <class T> Prefab<T> Template() {
    return {"Graphic", [] {
                auto* rect = GameObject::Create("Graphic")->AddComponent<RectTransform>();
                T* graphic = rect->gameObject()->template AddComponent<T>();
                graphic->color = Gold;
                return graphic;
            }};
}

// A canvas over the 540 x 960 screen, the main camera at the origin looking down +z, and a
// component of type T covering the canvas.
struct FloatingFixture : PanelFixture {
    Canvas* canvas = nullptr;
    Camera* camera = nullptr;

    FloatingFixture() {
        GameObject* cameraObject = GameObject::Create("Main Camera");
        cameraObject->tag = Camera::MainCameraTag;
        camera = cameraObject->AddComponent<Camera>();
        GameObject* canvasObject = GameObject::Create("Canvas");
        canvasObject->AddComponent<RectTransform>();
        canvas = canvasObject->AddComponent<Canvas>();
    }

    // The construction scope stays open until the template is set, so the component does not leave
    // Make without one. Anchors from corner to corner with no size delta stretch it over the whole
    // canvas.
    template <class T> T* Make() {
        Runtime::ConstructionScope scope;
        auto* rect = GameObject::Create("Feedback", canvas->transform())->AddComponent<RectTransform>();
        rect->SetAnchors({0, 0}, {1, 1});
        rect->SetSizeDelta({0, 0});
        T* feedback = rect->gameObject()->template AddComponent<T>();
        // Only the chosen branch is compiled for a given T, so the template's type has to fit just
        // that one. Whatever is not built on FeedbackGraphic<Image> is taken to show text.
        if constexpr (std::is_base_of_v<FeedbackGraphic<Image>, T>)
            feedback->graphicTemplate = Template<Image>();
        else
            feedback->graphicTemplate = Template<Text>();
        return feedback;
    }
};

// A world point at `v` of the view's height and width from the centre, 10 units ahead.
Vector3 InView(const Camera& camera, float x, float y) {
    // Half the view's height at distance 10 is 10 times the tangent of half the field of view; at
    // 90 degrees that would be 10, and y = 0.5 a point 5 up. The aspect widens x, so 1 is the
    // right edge.
    const float halfHeight = 10 * std::tan(camera.fieldOfView * 0.5f * 3.14159265f / 180);
    return {x * halfHeight * camera.aspect(), y * halfHeight, 10};
}

// Half a canvas unit of play on each axis takes in the rounding of projecting a point and back.
bool Near(Vector2 a, Vector2 b) {
    return std::abs(a.x - b.x) < 0.5f && std::abs(a.y - b.y) < 0.5f;
}

} // namespace

TEST_CASE_FIXTURE(FloatingFixture,
                  "world points land where the main camera sees them, relative to the canvas centre") {
    auto* pool = Make<FeedbackImage>();
    Frames(1);
    struct Case {
        float x, y;
        Vector2 canvasUnitsAt540, canvasUnitsAtReference;
    };
    // The unscaled pass must come first: the scaler added in the second stays on the canvas, and
    // the placement after the loop counts on it.
    for (bool scaled : {false, true}) {
        CAPTURE(scaled);
        if (scaled) {
            // Canvas units of the 1080 x 1920 reference on a screen half its size.
            auto* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
            scaler->referenceResolution = {1080, 1920};
            scaler->matchWidthOrHeight = 1;
        }
        // Half the screen is 270 x 480, so (-0.5, -1) lands at (-135, -480). Matching the height
        // scales by 960 / 1920 = 0.5, which puts the same point twice as many canvas units out, at
        // (-270, -960).
        for (Case c : {Case{0, 0, {0, 0}, {0, 0}}, Case{0, 1, {0, 480}, {0, 960}},
                       Case{1, 0.5f, {270, 240}, {540, 480}}, Case{-0.5f, -1, {-135, -480}, {-270, -960}}}) {
            CAPTURE(c.x);
            CAPTURE(c.y);
            const Vector2 expected = scaled ? c.canvasUnitsAtReference : c.canvasUnitsAt540;
            CHECK(Near(pool->WorldToAnchoredPosition(InView(*camera, c.x, c.y)), expected));
        }
    }
    // The copy is placed there.
    Image* shown = pool->Show(nullptr, InView(*camera, 1, 0.5f));
    REQUIRE(shown);
    CHECK(Near(shown->rectTransform()->anchoredPosition(), {540, 480}));
}

TEST_CASE_FIXTURE(FloatingFixture,
                  "a shown graphic pops in, rises and fades, then hides, one second in all") {
    auto* pool = Make<FeedbackMessage>();
    Frames(1);
    for (int slot = 0; slot < FeedbackGraphicPool::PoolSize; ++slot) {
        Text* copy = pool->Pooled(slot);
        REQUIRE(copy); // made at start, not at the first coin
        CHECK_FALSE(copy->gameObject()->activeSelf());
    }
    Text* label = pool->ShowRaw("Nice", InView(*camera, 0, 0));
    REQUIRE(label == pool->Pooled(0));
    CHECK(label->text == "Nice");
    CHECK(label->gameObject()->activeSelf());
    CHECK(label->transform()->localScale().x == 0);
    RunFor(0.25, Step);
    CHECK(label->transform()->localScale().x == doctest::Approx(1));
    CHECK(label->color.a == doctest::Approx(1));
    RunFor(0.25, Step);
    CHECK(label->color.a < 1);
    CHECK(label->color.a > 0);
    // Half the time is gone but more than half of the 200 units, so the rise is faster at first.
    CHECK(label->rectTransform()->anchoredPosition().y > 100);
    RunFor(0.5, Step);
    CHECK_FALSE(label->gameObject()->activeSelf());
    CHECK(label->rectTransform()->anchoredPosition().y == doctest::Approx(200));
    // Shown again it comes back in its own colour.
    for (int i = 0; i < FeedbackGraphicPool::PoolSize; ++i)
        pool->ShowRaw("Again", InView(*camera, 0, 0));
    // The first request took slot 0, so ten more fill 1 to 9 and then 0 again. Its copy had faded,
    // and the comparison includes the alpha.
    CHECK(label->color == Gold);
}

TEST_CASE_FIXTURE(FloatingFixture,
                  "the eleventh request takes over the first copy and restarts it at the new place") {
    auto* pool = Make<FeedbackMessage>();
    Frames(1);
    std::vector<Text*> shown;
    for (int i = 0; i < 10; ++i)
        shown.push_back(pool->ShowRaw(std::to_string(i), InView(*camera, 0, 0)));
    CHECK(std::set<Text*>(shown.begin(), shown.end()).size() == 10);
    // Ten requests have wrapped the index, so slot 0 is next whether or not its copy is still in
    // flight.
    CHECK(pool->CurrentIndex() == 0);
    RunFor(0.5, Step);
    Text* eleventh = pool->ShowRaw("10", InView(*camera, 0, 0.5f));
    CHECK(eleventh == shown[0]);
    CHECK(pool->CurrentIndex() == 1);
    CHECK(eleventh->text == "10");
    CHECK(eleventh->transform()->localScale().x == 0);
    CHECK(Near(eleventh->rectTransform()->anchoredPosition(), {0, 240}));
    // The others now reach 0.5 + 0.625 = 1.125 s, the restarted copy 0.625 s. Had its first
    // animation lived on, it would have hidden the copy 0.5 s after the restart.
    RunFor(0.625, Step);
    // The others have ended; the restarted one runs its full second.
    CHECK_FALSE(shown[1]->gameObject()->activeSelf());
    CHECK(eleventh->gameObject()->activeSelf());
    RunFor(0.5, Step);
    CHECK_FALSE(eleventh->gameObject()->activeSelf());
}

TEST_CASE_FIXTURE(FloatingFixture, "a copy destroyed mid-flight is made anew when its turn comes") {
    auto* pool = Make<FeedbackMessage>();
    Frames(1);
    Text* first = pool->ShowRaw("a", InView(*camera, 0, 0));
    RunFor(0.25, Step);
    DestroyImmediate(first->gameObject());
    RunFor(1, Step); // its animation ends silently
    CHECK(pool->Pooled(0) == nullptr);
    // Nine requests use up slots 1 to 9 and bring the turn back to the empty slot 0.
    for (int i = 1; i < 10; ++i)
        pool->ShowRaw("b", InView(*camera, 0, 0));
    Text* remade = pool->ShowRaw("c", InView(*camera, 0, 0));
    REQUIRE(remade);
    CHECK(remade == pool->Pooled(0));
    CHECK(remade->color == Gold);
    RunFor(1.0, Step);
    CHECK_FALSE(remade->gameObject()->activeSelf());
}

TEST_CASE_FIXTURE(FloatingFixture,
                  "scores float up as +N from where they were earned, and nothing for none") {
    auto* scores = Make<ScoreFeedbackMessage>();
    Frames(1);
    struct Case {
        int score;
        const char* shows;
    };
    for (Case c : {Case{0, nullptr}, Case{-3, nullptr}, Case{12, "+12"}, Case{1, "+1"}}) {
        CAPTURE(c.score);
        // Taken before the event, since showing moves the index on: unchanged means nothing was
        // shown, otherwise this is the slot just filled.
        const int before = scores->CurrentIndex();
        ScoreAdded::Raise(c.score, 40, InView(*camera, 0.5f, -0.5f));
        if (!c.shows) {
            CHECK(scores->CurrentIndex() == before);
            continue;
        }
        Text* label = scores->Pooled(before);
        REQUIRE(label);
        CHECK(label->text == c.shows);
        CHECK(label->gameObject()->activeSelf());
        CHECK(Near(label->rectTransform()->anchoredPosition(), {135, -240}));
    }
}

TEST_CASE_FIXTURE(
    FloatingFixture,
    "a localized message shows one of its texts, drawn anew each time from the seeded generator") {
    localization_test::LocalizationFixture tables;
    tables.Table("ui", "Key\tEnglish\nCheer\t[\"Nice!\", \"Great!\", \"Wow!\"]\nPlain\tHello\n");
    tables.Start("English");
    auto* message = Make<FeedbackMessage>();
    Frames(1);
    auto draw = [&](int count) {
        std::vector<std::string> seen;
        // Each text is copied out at once, because 30 requests go round the ten labels three times
        // and overwrite them.
        for (int i = 0; i < count; ++i)
            seen.push_back(message->Show("Cheer", InView(*camera, 0, 0))->text);
        return seen;
    };
    Random::InitState(3);
    const std::vector<std::string> first = draw(30);
    // With the seed fixed the draws repeat from run to run, so whether 30 of them bring up all
    // three texts is not left to chance.
    CHECK(std::set<std::string>(first.begin(), first.end()) ==
          std::set<std::string>{"Nice!", "Great!", "Wow!"});
    Random::InitState(3);
    CHECK(draw(30) == first);
    // A translation that is no list shows the key itself.
    CHECK(message->Show("Plain", InView(*camera, 0, 0))->text == "Plain");
    CHECK(message->Show("Missing", InView(*camera, 0, 0))->text == "Missing");
}

TEST_CASE_FIXTURE(FloatingFixture, "a message shows the texts of the key asked and of the language now "
                                   "current, however often keys and languages change") {
    localization_test::LocalizationFixture tables;
    tables.Table("ui",
                 "Key\tEnglish\tGerman\nCheer\t[\"Nice!\"]\t[\"Toll!\"]\nBoo\t[\"Oh no\"]\t[\"Oh nein\"]\n");
    tables.Start("English");
    auto* message = Make<FeedbackMessage>();
    Frames(1);
    auto shown = [&](const char* key) { return message->Show(key, InView(*camera, 0, 0))->text; };
    // The same key twice, another, then back: texts held over from the key before would show here.
    CHECK(shown("Cheer") == "Nice!");
    CHECK(shown("Cheer") == "Nice!");
    CHECK(shown("Boo") == "Oh no");
    CHECK(shown("Cheer") == "Nice!");
    const std::vector<std::string> languages = LocalizationManager::GetSupportedLanguages();
    const auto german = std::find(languages.begin(), languages.end(), "German");
    REQUIRE(german != languages.end());
    // SetLanguage takes a position in the list, not a name. Cheer was shown last, so the next
    // check asks for the same key in a new language.
    LocalizationManager::SetLanguage(static_cast<std::size_t>(german - languages.begin()));
    CHECK(shown("Cheer") == "Toll!");
    CHECK(shown("Boo") == "Oh nein");
}

TEST_CASE_FIXTURE(FloatingFixture, "the shipped cheers are a list of texts in every language") {
    localization_test::LocalizationFixture restore;
    Resources::SetContentRoot(STILT_CONTENT_DIR);
    for (const char* language : {"English", "German", "French", "Spanish", "Portuguese", "Italian", "Russian",
                                 "Turkish", "Japanese", "Korean", "ChineseSimplified"}) {
        CAPTURE(language);
        localization_test::LocalizationFixture::Start(language);
        REQUIRE(LocalizationManager::GetCurrentLanguage() == language);
        const std::vector<std::string> texts = LocalizationManager::LocalizeArray("FloatingPraise");
        CHECK(texts.size() >= 3);
        CHECK(texts.front() != "FloatingPraise");
    }
}

TEST_CASE_FIXTURE(FloatingFixture, "a cheer shows each time the score passes a multiple of ten, once") {
    auto* message = Make<FeedbackMessage>();
    auto* milestones = message->gameObject()->AddComponent<ScoreMilestoneMessage>();
    milestones->message = message;
    milestones->key = "Cheer";
    milestones->every = 10;
    milestones->offset = {0, 1, 0};
    Frames(1);
    struct Case {
        int score, total;
        bool cheers;
    };
    // The total includes the score just added: 18 to 21 passes 20, and 30 to 55 passes 40 and 50,
    // while 10 to 11 passes none. A score of 0 leaves the total at 30, and standing on a multiple
    // is not passing it.
    for (Case c : {Case{1, 9, false}, Case{1, 10, true}, Case{1, 11, false}, Case{3, 21, true},
                   Case{0, 30, false}, Case{25, 55, true}}) {
        CAPTURE(c.total);
        const int before = message->CurrentIndex();
        // The point is straight ahead of the camera, at canvas height 0, and no frame runs
        // afterwards, so the height checked at the end comes from the offset and not from the
        // rise.
        ScoreAdded::Raise(c.score, c.total, Vector3{0, 0, 10});
        CHECK((message->CurrentIndex() != before) == c.cheers);
    }
    // Above where the score was earned.
    CHECK(message->Pooled(0)->rectTransform()->anchoredPosition().y > 0);
}
