/*
 * Maps the class names found in documents to entries that can create those classes. The first call
 * to Instance registers the whole list below; SavableTypeRegistry::Of adds further classes later
 * through the same Add. Entries are appended and never removed, so a pointer to one stays valid
 * and serves as the class's identity, which SavableSet::Get relies on when it compares addresses.
 */
#include "src/core/save/SavableTypeRegistry.h"

#include "src/core/save/AudioSettingSavable.h"
#include "src/core/save/CollectionSavable.h"
#include "src/core/save/CurrencySavable.h"
#include "src/core/save/DeveloperModeSavable.h"
#include "src/core/save/FakeAdsSavable.h"
#include "src/core/save/HighScoreSavable.h"
#include "src/core/save/ItemFeaturedSavable.h"
#include "src/core/save/LastUnlockedCollectibleSavable.h"
#include "src/core/save/LevelIndexSavable.h"
#include "src/core/save/MusicSettingSavable.h"
#include "src/core/save/PlayerSkeenSavable.h"
#include "src/core/save/PolicyAcceptedSavable.h"
#include "src/core/save/RewardProgressSavable.h"
#include "src/core/save/VibrationsSettingSavable.h"

namespace SaveSystem::Internal {
namespace {

// Strips spaces only; a tab or line break stays and makes the name fail to match.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

} // namespace

SavableTypeRegistry& SavableTypeRegistry::Instance() {
    // Never destroyed: sets and their savables point into it until the process ends.
    static SavableTypeRegistry* registry = [] {
        auto* r = new SavableTypeRegistry();
        // The whole catalogue, so that documents written by any part of the game load before that
        // part has asked for its savable.
        r->Add<CurrencySavable>();
        r->Add<LevelIndexSavable>();
        r->Add<RewardProgressSavable>();
        r->Add<CollectionSavable>();
        r->Add<LastUnlockedCollectibleSavable>();
        r->Add<ItemFeaturedSavable>();
        r->Add<AudioSettingSavable>();
        r->Add<MusicSettingSavable>();
        r->Add<VibrationsSettingSavable>();
        r->Add<PolicyAcceptedSavable>();
        r->Add<DeveloperModeSavable>();
        r->Add<FakeAdsSavable>();
        r->Add<HighScoreSavable>();
        r->Add<PlayerSkeenSavable>();
        return r;
    }();
    return *registry;
}

const SavableType& SavableTypeRegistry::Add(std::string_view name, const std::type_info& type,
                                            std::shared_ptr<Savable> (*create)(), SavableContent content) {
    // The same class registered twice gets its first entry back, so one class never has two
    // addresses to compare.
    for (const SavableType& existing : types)
        if (*existing.type == type) return existing;
    // A name clash is reported but not refused: the second class still gets its own entry and can
    // be written, yet loading finds the first, as FindByName searches in order of registration.
    if (FindByName(name))
        engine::Log::Error("SavableTypeRegistry", std::string("two savable classes are named ") +
                                                      std::string(name) + ": documents load the first one");
    std::string typeName;
    typeName.reserve(name.size() + 2 + ModuleName.size());
    typeName.append(name).append(", ").append(ModuleName);
    return types.emplace_back(SavableType{name, &type, create, content, std::move(typeName)});
}

// "RewardProgressSavable, StiltRunner" and "RewardProgressSavable" both find that class;
// "RewardProgressSavable, Other" gives nullptr even though the name is known. The split is at the
// first comma, so a second comma makes the module part fail to match.
const SavableType* SavableTypeRegistry::Resolve(std::string_view typeName) const {
    const std::size_t comma = typeName.find(',');
    if (comma == std::string_view::npos) return FindByName(Trim(typeName));
    if (Trim(typeName.substr(comma + 1)) != ModuleName) return nullptr;
    return FindByName(Trim(typeName.substr(0, comma)));
}

const SavableType* SavableTypeRegistry::FindByName(std::string_view name) const {
    for (const SavableType& type : types)
        if (type.name == name) return &type;
    return nullptr;
}

} // namespace SaveSystem::Internal
