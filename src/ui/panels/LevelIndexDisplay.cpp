/*
 * Writes the saved level index as a number for the player into the label found in Awake. The index
 * is read again at every refresh, while the format is localized once, in Awake, which has to come
 * before the first refresh on enable.
 */
#include "src/ui/panels/LevelIndexDisplay.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "src/core/events/LevelTransitionStarted.h"
#include "src/core/localization/LocalizationManager.h"
#include "src/core/save/GameState.h"
#include "src/core/save/LevelIndexSavable.h"
#include "src/ui/panels/NumberFormat.h"

void LevelIndexDisplay::Awake() {
    label = GetComponentInChildren<engine::Text>();
    format = LocalizationManager::Localize(FormatKey);
    LevelTransitionStarted::AddListener<&LevelIndexDisplay::OnLevelTransitionStarted>(this);
    subscribed = true;
}

void LevelIndexDisplay::OnDestroy() {
    if (subscribed)
        LevelTransitionStarted::RemoveListener<&LevelIndexDisplay::OnLevelTransitionStarted>(this);
    subscribed = false;
}

void LevelIndexDisplay::Refresh() {
    engine::Text* text = label.get();
    if (!text) return;
    const int index = GameState::Default().Get<LevelIndexSavable>()->value();
    // A saved index of 4 reads as 5 with offset 0, and as 6 with offset 1.
    NumberFormat::Write(format, index + offset + 1, text->text);
}

engine::Text* LevelIndexDisplay::text() const {
    return label.get();
}
