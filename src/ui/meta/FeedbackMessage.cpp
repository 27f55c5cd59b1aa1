/*
 * Chooses the words for a floating label and hands them to the pool. Show gets the key's texts
 * from TextsOf, draws one and passes it to ShowRaw, which can also be called directly with
 * finished text.
 */
#include "src/ui/meta/FeedbackMessage.h"

#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "src/core/localization/LocalizationManager.h"

engine::Text* FeedbackMessage::Show(std::string_view key, const engine::Vector3& worldPosition) {
    const std::vector<std::string>& choices = TextsOf(key);
    // LocalizeArray never answers with an empty list; an empty JSON array still must not crash.
    if (choices.empty()) return ShowRaw(key, worldPosition);
    const int pick = engine::Random::Range(0, static_cast<int>(choices.size()));
    return ShowRaw(choices[static_cast<std::size_t>(pick)], worldPosition);
}

// The result refers to the member list, so its contents last until a call with another key or
// language. Only one key is held: alternating between two reads the translation every time.
const std::vector<std::string>& FeedbackMessage::TextsOf(std::string_view key) {
    const std::string& language = LocalizationManager::GetCurrentLanguage();
    if (key == textsKey && language == textsLanguage) return texts;
    texts = LocalizationManager::LocalizeArray(key);
    textsKey.assign(key);
    textsLanguage = language;
    return texts;
}

engine::Text* FeedbackMessage::ShowRaw(std::string_view text, const engine::Vector3& worldPosition) {
    engine::Text* label = FeedbackGraphic<engine::Text>::Show(worldPosition);
    if (label) label->text.assign(text);
    return label;
}
