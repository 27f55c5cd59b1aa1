#include "src/ui/meta/FeedbackMessage.h"

#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "src/core/localization/LocalizationManager.h"

engine::Text* FeedbackMessage::Show(std::string_view key, const engine::Vector3& worldPosition) {
    const std::vector<std::string> texts = LocalizationManager::LocalizeArray(key);
    // LocalizeArray never answers with an empty list; an empty JSON array still must not crash.
    if (texts.empty()) return ShowRaw(key, worldPosition);
    const int pick = engine::Random::Range(0, static_cast<int>(texts.size()));
    return ShowRaw(texts[static_cast<std::size_t>(pick)], worldPosition);
}

engine::Text* FeedbackMessage::ShowRaw(std::string_view text, const engine::Vector3& worldPosition) {
    engine::Text* label = FeedbackGraphic<engine::Text>::Show(worldPosition);
    if (label) label->text.assign(text);
    return label;
}
