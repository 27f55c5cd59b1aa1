/*
 * Writing and checking share one walk over both savable sets, with the overloads of the visitor's
 * call operator picking the rule by value type. Apply sends a Writer through that walk to store
 * values derived from n. Sequence takes n from the currency value, then sends a Checker through
 * the same walk to see whether the other savables agree with it.
 */
#include "tools/save-churn/ChurnCommit.h"

#include "src/core/save/AudioSettingSavable.h"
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
#include "src/core/save/SavableSet.h"
#include "src/core/save/VibrationsSettingSavable.h"

namespace {

std::string Text(int n) {
    return "seq-" + std::to_string(n);
}

// The same list of savables for writing and for checking, so neither can forget one.
template <class Visit> void VisitAll(SavableSet& state, SavableSet& settings, Visit&& visit) {
    visit("CurrencySavable", *state.Get<CurrencySavable>());
    visit("LevelIndexSavable", *state.Get<LevelIndexSavable>());
    visit("RewardProgressSavable", *state.Get<RewardProgressSavable>());
    visit("HighScoreSavable", *state.Get<HighScoreSavable>());
    visit("PlayerSkeenSavable", *state.Get<PlayerSkeenSavable>());
    visit("ItemFeaturedSavable", *state.Get<ItemFeaturedSavable>());
    visit("LastUnlockedCollectibleSavable", *state.Get<LastUnlockedCollectibleSavable>());
    visit("AudioSettingSavable", *settings.Get<AudioSettingSavable>(), false);
    visit("MusicSettingSavable", *settings.Get<MusicSettingSavable>(), true);
    visit("VibrationsSettingSavable", *settings.Get<VibrationsSettingSavable>(), false);
    visit("PolicyAcceptedSavable", *settings.Get<PolicyAcceptedSavable>(), true);
    visit("DeveloperModeSavable", *settings.Get<DeveloperModeSavable>(), false);
    visit("FakeAdsSavable", *settings.Get<FakeAdsSavable>(), true);
}

struct Writer {
    int n;
    void operator()(const char*, SingleValueSavable<int>& savable) const { savable.SetValue(n); }
    void operator()(const char*, SingleValueSavable<std::string>& savable) const {
        savable.SetValue(Text(n));
    }
    // For n = 7 a plain switch becomes true and an inverted one false; n = 8 swaps them. Both
    // values thus occur in every commit, so switches that all fell back to one value would not
    // match.
    void operator()(const char*, SingleValueSavable<bool>& savable, bool inverted) const {
        savable.SetValue((n % 2 != 0) != inverted);
    }
};

// Collects every differing name in the caller's string instead of stopping at the first. An empty
// string means agreement, so it must be empty before the walk.
struct Checker {
    int n;
    std::string& mismatch;
    void Differs(const char* name) const {
        if (!mismatch.empty()) mismatch += ", ";
        mismatch += name;
    }
    void operator()(const char* name, SingleValueSavable<int>& savable) const {
        if (savable.value() != n) Differs(name);
    }
    void operator()(const char* name, SingleValueSavable<std::string>& savable) const {
        // A null text counts as a difference, tested before its value is read.
        if (savable.isNull() || savable.value() != Text(n)) Differs(name);
    }
    void operator()(const char* name, SingleValueSavable<bool>& savable, bool inverted) const {
        if (savable.value() != ((n % 2 != 0) != inverted)) Differs(name);
    }
};

} // namespace

void ChurnCommit::Apply(SavableSet& state, SavableSet& settings, int n) {
    VisitAll(state, settings, Writer{n});
}

int ChurnCommit::Sequence(SavableSet& state, SavableSet& settings, std::string& mismatch) {
    mismatch.clear();
    // Currency is the reference, so its own check passes; if it alone is stale, the other savables
    // get listed instead.
    const int n = state.Get<CurrencySavable>()->value();
    VisitAll(state, settings, Checker{n, mismatch});
    if (!mismatch.empty()) {
        mismatch = "CurrencySavable holds " + std::to_string(n) + " but " + mismatch + " do not";
        return -1;
    }
    return n;
}
