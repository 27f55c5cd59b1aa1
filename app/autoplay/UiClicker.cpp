/*
 * Forwards a click by object name to whichever UI event system is current.
 */
#include "app/autoplay/UiClicker.h"

#include "engine/ui/EventSystem.h"

bool UiClicker::Click(std::string_view objectName, std::string& error) {
    engine::EventSystem* events = engine::EventSystem::Current();
    // Not fatal: ScreenNavigator retries a failed button 0.25 seconds later.
    if (!events) {
        error = "no UI event system";
        return false;
    }
    return events->ClickByName(objectName, error);
}
