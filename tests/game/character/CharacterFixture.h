#pragma once
// A game scene of its own for the character: the character template, the stage machine with the
// template's model as players[0], and a feedback manager that records what the run plays. Input,
// physics and tweens run in the frame. Stair chains are laid out by hand where a test needs rows.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/EngineFixture.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/MemoryPrefsBackend.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"
#include "src/character/CharacterController.h"
#include "src/character/CharacterSideManager.h"
#include "src/collection/Player.h"
#include "src/core/events/LevelFinished.h"
#include "src/core/save/GameSettings.h"
#include "src/core/save/GameState.h"
#include "src/feedback/FeedbackEventManager.h"
#include "src/game/GameManager.h"
#include "src/level/Coin.h"
#include "src/level/Stair.h"
#include "src/scene/CharacterTemplates.h"

namespace testing {

using Feedback = FeedbackEventData::FeedbackEventType;
using Stage = GameManager::GameStage;

// Records every feedback the run plays, in order.
class FeedbackLog : public FeedbackEventManager {
public:
    std::vector<Feedback> played;
    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }
    void PlayFeedback(Feedback feedback) override { played.push_back(feedback); }
};

// Every LevelFinished, with the frame it was raised in.
struct FinishLog {
    std::vector<LevelFinished> seen;
    std::vector<std::int64_t> frames;
    FinishLog() { LevelFinished::AddListener<&FinishLog::On>(this); }
    ~FinishLog() { LevelFinished::RemoveListener<&FinishLog::On>(this); }
    FinishLog(const FinishLog&) = delete;
    FinishLog& operator=(const FinishLog&) = delete;
    void On(const LevelFinished& e) {
        seen.push_back(e);
        frames.push_back(engine::Time::frameCount);
    }
};

struct CharacterFixture : EngineFixture {
    engine::InputSystem input;
    engine::PhysicsWorld physics;
    engine::TweenSystem tweens;
    CharacterController* character = nullptr;
    GameManager* manager = nullptr;
    FeedbackLog* feedback = nullptr;

    CharacterFixture() {
        engine::PreferenceStore::SetCurrent(
            std::make_unique<engine::PreferenceStore>(std::make_shared<engine::MemoryPrefsBackend>()));
        GameState::Default().Reload();
        GameSettings::Default().Reload();
        engine::Runtime::AddSystem(&input);
        engine::Runtime::AddSystem(&physics);
        engine::Runtime::AddSystem(&tweens);
        Coin::scoreTotal = Coin::scoreMultiplier = 0;
    }
    ~CharacterFixture() {
        engine::Runtime::Reset();
        engine::Runtime::RemoveSystem(&tweens);
        engine::Runtime::RemoveSystem(&physics);
        engine::Runtime::RemoveSystem(&input);
        engine::Tweens::Reset();
        engine::PreferenceStore::SetCurrent(nullptr);
    }

    // Loads the scene, with whatever `extra` adds after the character, and runs the starts.
    void Load(std::function<void(CharacterController&)> extra = {}) {
        engine::Runtime::RegisterScene(0, "CharacterTest", [this, extra] {
            feedback = engine::GameObject::Create("Feedback")->AddComponent<FeedbackLog>();
            character = stilt::CharacterTemplate().GetBuilder()();
            if (extra) extra(*character);
            manager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
            manager->players.emplace_back(character->GetComponentInChildren<Player>(true));
        });
        engine::Runtime::LoadScene(0);
        Frames(1);
    }

    // A chain of rows at (0, y, z) for each (z, y), linked in order.
    static std::vector<Stair*> Chain(std::initializer_list<engine::Vector2> zy) {
        std::vector<Stair*> rows;
        for (const engine::Vector2& at : zy) {
            engine::GameObject* row = engine::GameObject::Create("Row");
            row->transform()->SetPosition({0, at.y, at.x});
            Stair* stair = row->AddComponent<Stair>();
            if (!rows.empty()) rows.back()->stairNext = stair;
            rows.push_back(stair);
        }
        return rows;
    }

    // A length given as the builder gives a level's start height, without feedback.
    void SetLength(float length) { character->SetStartLength(length); }

    CharacterSideManager& Side(int i) const { return *character->sideBase[static_cast<std::size_t>(i)]; }
    engine::Vector3 Position() const { return character->transform()->position(); }
    static void Step(int count = 1) { Frames(count, engine::Time::fixedDeltaTime); }
};

inline bool Near(float a, float b, float tolerance = 1e-4f) {
    return std::fabs(a - b) <= tolerance;
}
inline bool Near(const engine::Vector3& a, const engine::Vector3& b, float tolerance = 1e-3f) {
    return engine::Vector3::Distance(a, b) <= tolerance;
}

} // namespace testing
