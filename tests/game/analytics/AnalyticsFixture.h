/*
 * Builds a small analytics scene on demand and collects what it reports. The constructor
 * subscribes the listener and registers the scene, LoadScene then builds it from the collection
 * set at that moment, and each report heard is added to the records. Both the collection and the
 * records are static, because the scene builder and the listener are functions without an
 * instance; the constructor therefore clears them, so that nothing passes from one test to the
 * next.
 */
#pragma once
// A scene of the analytics objects alone (the dispatcher, the global parameters, the event-log
// adapter) on an in-memory store, and the records they raise, as AnalyticsEventInvoked.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/save/SaveFixture.h"
#include "src/analytics/AnalyticsDispatcher.h"
#include "src/analytics/TemplateAnalyticsParameters.h"
#include "src/core/events/AnalyticsEventInvoked.h"
#include "src/core/types/Collectible.h"

namespace testing {

struct Record {
    std::string id;
    std::map<std::string, std::string> parameters;
    // Compares the id and the whole parameter map, so a parameter too many fails a test just as a
    // missing or wrong one does.
    bool operator==(const Record&) const = default;
};

struct AnalyticsFixture : EngineFixture, SaveFixture {
    struct CollectibleSpec {
        const char* id;
        CollectibleType type;
    };
    // The collection the next scene gives its parameters; nullopt: none.
    static inline std::optional<std::vector<CollectibleSpec>> collection;
    static inline std::vector<Record> records;

    AnalyticsFixture() {
        records.clear();
        collection.reset();
        AnalyticsEventInvoked::AddListener<&AnalyticsFixture::Heard>();
        engine::Runtime::RegisterScene(0, "Analytics", [] {
            engine::GameObject* root = engine::GameObject::Create("Analytics");
            root->AddComponent<AnalyticsDispatcher>();
            auto* parameters = root->AddComponent<TemplateAnalyticsParameters>();
            // Leaves the component's own collection unset, which differs from the empty one made
            // below when a test chose a collection without entries.
            if (!collection) return;
            parameters->collection.emplace();
            for (const CollectibleSpec& spec : *collection) {
                auto* item = engine::GameObject::Create(spec.id)->AddComponent<Collectible>();
                item->id = spec.id;
                item->type = spec.type;
                parameters->collection->emplace_back(item);
            }
        });
    }
    ~AnalyticsFixture() { AnalyticsEventInvoked::RemoveListener<&AnalyticsFixture::Heard>(); }

    void LoadScene() {
        engine::Runtime::LoadScene(0);
        // Runs a frame so that the new components have started before a test raises its events.
        Frames(1);
    }
    static void Heard(const AnalyticsEventInvoked& e) { records.push_back({e.EventId, e.Parameters}); }
};

} // namespace testing
