#pragma once
// A blank world with an in-memory save, a feedback recorder and the track templates at hand.
#include <vector>

#include "engine/core/EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "game/save/SaveFixture.h"
#include "src/character/CharacterSideModule.h"
#include "src/feedback/FeedbackEventManager.h"
#include "src/level/LevelModule.h"
#include "src/level/LevelModuleRow.h"
#include "src/scene/TrackTemplates.h"

namespace testing {

// Records the feedback events played.
class FeedbackRecorder : public FeedbackEventManager {
public:
    std::vector<FeedbackEventData::FeedbackEventType> played;
    void PlayFeedback(FeedbackEventData::FeedbackEventType feedbackEvent) override {
        played.push_back(feedbackEvent);
    }
    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }
};

struct TrackFixture : EngineFixture, SaveFixture {
    FeedbackRecorder* feedback = engine::GameObject::Create("Feedback")->AddComponent<FeedbackRecorder>();

    static LevelModule* NewModule() { return engine::Instantiate(stilt::LevelModuleTemplate()); }
    // A module built from definition on top of startHeight.
    static LevelModule* Built(const LevelModuleDefinition& definition, float startHeight = 0) {
        LevelModule* module = NewModule();
        module->Init(definition, startHeight);
        return module;
    }
    // Child index path below a transform, e.g. At(row->floor, {2, 0}) = lane 2, left tile.
    static engine::Transform* At(engine::Transform* t, std::initializer_list<int> path) {
        for (int i : path)
            t = t->GetChild(static_cast<std::size_t>(i));
        return t;
    }
    static engine::Transform* At(const engine::Ref<engine::Transform>& t, std::initializer_list<int> path) {
        return At(t.get(), path);
    }
    static bool Active(engine::Transform* t) { return t->gameObject()->activeSelf(); }

    // A side module touching the track: a foot when last.
    static CharacterSideModule* SideModule(bool isLast) {
        engine::GameObject* object = engine::GameObject::Create("SideModule");
        auto* module = object->AddComponent<CharacterSideModule>();
        module->isLast = isLast;
        object->AddComponent<engine::BoxCollider>(engine::Vector3{0.4f, 0.4f, 0.4f});
        return module;
    }
};

} // namespace testing
