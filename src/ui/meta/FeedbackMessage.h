#pragma once
// Floating texts: a localized message (one of the texts of its translation, drawn at random each
// time) or a literal one.
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Text.h"
#include "src/ui/meta/FeedbackGraphic.h"

class FeedbackMessage : public FeedbackGraphic<engine::Text> {
public:
    // The key's translation is read as a list of texts; a translation that is not one shows the key.
    engine::Text* Show(std::string_view key, const engine::Vector3& worldPosition);
    engine::Text* ShowRaw(std::string_view text, const engine::Vector3& worldPosition);

private:
    // The texts of the last key shown, read again only when the key or the language changes: a
    // message shown in play parses no translation and allocates nothing.
    const std::vector<std::string>& TextsOf(std::string_view key);

    std::string textsKey;
    std::string textsLanguage;
    std::vector<std::string> texts;
};
