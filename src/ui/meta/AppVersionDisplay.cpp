/*
 * Looks up the label on the same object once and fills it if there is one.
 */
#include "src/ui/meta/AppVersionDisplay.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/ui/Text.h"

void AppVersionDisplay::Awake() {
    text = GetComponent<engine::Text>();
    if (engine::Text* label = text.get()) label->text = engine::Application::version();
}
