/*
 * Loads a set's savables from its stored document, then keeps both in step through two listeners:
 * a change event writes the list out, PrefsChanged replaces it with a fresh load. The listeners
 * refer to this object, so the destructor removes them.
 */
#include "src/core/save/SavableSet.h"

#include <utility>

SavableSet::SavableSet(std::string key) : serializer(std::move(key)) {
    savables = serializer.Deserialize();
    SavableChanged::AddListener<&SavableSet::OnSavableChanged>(this);
    PrefsChanged::AddListener<&SavableSet::OnPrefsChanged>(this);
}

SavableSet::~SavableSet() {
    SavableChanged::RemoveListener<&SavableSet::OnSavableChanged>(this);
    PrefsChanged::RemoveListener<&SavableSet::OnPrefsChanged>(this);
}

void SavableSet::Reload() {
    savables = serializer.Deserialize();
}

// Whichever savable changed, and in whichever set: every set writes its own whole document.
void SavableSet::OnSavableChanged(const SavableChanged&) {
    serializer.Serialize(savables);
}

void SavableSet::OnPrefsChanged(const PrefsChanged&) {
    Reload();
}
