#pragma once
// Put beside a UI text label: the label's text is a key, shown translated. It translates when
// enabled and again whenever the language changes.
//
// The key is kept, so a later language change translates from the key rather than from the text
// of the earlier language. Text that something else writes into the label afterwards (anything
// other than the last translation) counts as the new key.
#include <string>

#include "engine/core/Behaviour.h"

class LocalizationChanged;

class LocalizeText : public engine::Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;
    void OnLocalizationChanged(const LocalizationChanged& event);

    // An empty label stays empty and looks nothing up.
    void Localize();
    const std::string& key() const { return currentKey; }

private:
    std::string currentKey;
    std::string lastShown;
};
