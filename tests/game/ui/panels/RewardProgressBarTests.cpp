/*
 * Checks how a slider bar follows the saved reward progress and when its gift rocks. The fixture
 * builds a small bar by hand, and the tests steer it only by saving a new progress and running
 * time. A save before Build gives the starting value; a save after it starts a glide, and the
 * shaking depends on where the bar has got to.
 */
#include <doctest/doctest.h>

#include <algorithm>
#include <cmath>

#include "../../save/SaveFixture.h"
#include "PanelFixture.h"
#include "engine/ui/Slider.h"
#include "src/core/save/RewardProgressSavable.h"
#include "src/ui/meta/UIShakeAnimation.h"
#include "src/ui/panels/RewardProgressBar.h"

using namespace engine;

namespace {

struct BarFixture : testing::PanelFixture, testing::SaveFixture {
    RewardProgressBar* bar = nullptr;
    UIShakeAnimation* shake = nullptr;

    // The bar as the summary carries it: a 0..100 slider and a gift that rocks.
    void Build() {
        // The scope covers the whole assembly, so the shake animation is assigned before it
        // closes.
        Runtime::ConstructionScope scope;
        GameObject* root = GameObject::Create("RewardProgressBar");
        root->AddComponent<Slider>()->SetMaxValue(RewardProgressBar::FullProgress);
        shake = GameObject::Create("Gift", root->transform())->AddComponent<UIShakeAnimation>();
        shake->speed = 120;
        shake->limit = 12;
        bar = root->AddComponent<RewardProgressBar>();
        bar->shakeAnimation = shake;
    }
    static void Save(int progress) { GameState::Default().Get<RewardProgressSavable>()->SetValue(progress); }
};

} // namespace

TEST_CASE_FIXTURE(BarFixture,
                  "the bar glides to the saved progress, shakes once it is full and stops when it "
                  "drops to 0") {
    Save(40);
    Build();
    Frames(1);
    CHECK(bar->slider()->value() == doctest::Approx(40));
    CHECK_FALSE(shake->IsPlaying());

    Save(100);
    // The glide takes between 0.3 s and 0.6 s, so the two halves catch the bar on its way and at
    // its end.
    RunFor(0.3);
    // Still gliding: the shake waits for the bar to arrive.
    CHECK(bar->slider()->value() < 100);
    CHECK_FALSE(shake->IsPlaying());
    RunFor(0.3);
    CHECK(bar->slider()->value() == doctest::Approx(100));
    CHECK(shake->IsPlaying());
    float widest = 0;
    // The rotation swings, so a single frame could show any angle; the widest of 30 frames must
    // reach the limit of 12.
    for (int frame = 0; frame < 30; ++frame) {
        Frames(1);
        widest = std::max(widest, std::abs(shake->CurrentRotation()));
    }
    CHECK(widest == doctest::Approx(shake->limit));

    Save(0);
    RunFor(0.6);
    CHECK_FALSE(shake->IsPlaying());
    CHECK(shake->CurrentRotation() == 0);
}

TEST_CASE_FIXTURE(BarFixture, "a progress already full at start shakes without waiting for a change") {
    Save(100);
    Build();
    Frames(2);
    CHECK(bar->slider()->value() == doctest::Approx(100));
    CHECK(shake->IsPlaying());
}
