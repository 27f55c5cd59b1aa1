/*
 * Replaces a label's key with its translation on enabling and on each language change, listening
 * only while enabled.
 */
#include "src/core/localization/LocalizeText.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "src/core/events/LocalizationChanged.h"
#include "src/core/localization/LocalizationManager.h"

void LocalizeText::OnEnable() {
    Localize();
    LocalizationChanged::AddListener<&LocalizeText::OnLocalizationChanged>(this);
}

void LocalizeText::OnDisable() {
    LocalizationChanged::RemoveListener<&LocalizeText::OnLocalizationChanged>(this);
}

void LocalizeText::OnLocalizationChanged(const LocalizationChanged&) {
    Localize();
}

void LocalizeText::Localize() {
    auto* label = GetComponent<engine::Text>();
    if (!label || label->text.empty()) return;
    // With "play" shown as "Jouer", an unchanged label keeps the key "play"; a label since set to
    // "quit" makes that the key.
    if (currentKey.empty() || label->text != lastShown) currentKey = label->text;
    label->text = LocalizationManager::Localize(currentKey);
    lastShown = label->text;
}
