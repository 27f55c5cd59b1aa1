#pragma once
// A named set of savables, stored as one document under its key in the preference store.
//
//   auto currency = GameState::Default().Get<CurrencySavable>();
//   currency->SetValue(currency->value() + 10); // written by itself
//
// Every set rewrites its whole document whenever any SavableChanged is delivered, and reloads it
// when PrefsChanged is delivered (keys were deleted). After a reload, savables handed out before
// are detached: they stay alive for whoever holds them, but their changes are no longer stored.
#include <cstddef>
#include <memory>
#include <string>
#include <type_traits>

#include "src/core/events/PrefsChanged.h"
#include "src/core/events/SavableChanged.h"
#include "src/core/save/SavableSetSerializer.h"
#include "src/core/save/SavableTypeRegistry.h"

class SavableSet {
public:
    explicit SavableSet(std::string key);
    ~SavableSet();
    SavableSet(const SavableSet&) = delete;
    SavableSet& operator=(const SavableSet&) = delete;

    // The set's savable of class T (or of a class derived from it). Made with its default and
    // written at once when the set has none.
    template <class T> std::shared_ptr<T> Get();

    const std::string& key() const { return serializer.key(); }
    std::size_t count() const { return savables.size(); }

    // Replaces the content with a fresh load of the stored document, as PrefsChanged does.
    // Test hook as well: after swapping the preference store, a test reloads the process-wide sets
    // so they start from that store.
    void Reload();

private:
    void OnSavableChanged(const SavableChanged& e);
    void OnPrefsChanged(const PrefsChanged& e);

    SaveSystem::Internal::SavableSetSerializer serializer;
    SaveSystem::Internal::SavableList savables;
};

template <class T> std::shared_ptr<T> SavableSet::Get() {
    const SaveSystem::Internal::SavableType& type = SaveSystem::Internal::SavableTypeRegistry::Of<T>();
    for (const auto& stored : savables) {
        if (stored.type == &type) return std::static_pointer_cast<T>(stored.savable);
        if constexpr (!std::is_final_v<T>) {
            if (auto derived = std::dynamic_pointer_cast<T>(stored.savable)) return derived;
        }
    }
    auto created = std::make_shared<T>();
    savables.push_back({created, &type});
    serializer.Serialize(savables);
    return created;
}
