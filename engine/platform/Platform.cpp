/*
 * Keeps one process-wide pointer to the current backend without owning it; the destructor clears
 * it if it still names this object, so it does not dangle.
 */
#include "engine/platform/Platform.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {
namespace {
Platform* current = nullptr;
}

Platform::~Platform() {
    ReleaseCurrent();
}

Platform* Platform::Current() {
    return current;
}

void Platform::MakeCurrent(Platform* platform) {
    current = platform;
}

void Platform::ReleaseCurrent() {
    if (current == this) current = nullptr;
}

void Platform::WarnOnce(std::string_view className, std::string_view feature) {
    // Features are matched without the class name, so a second class reporting the same feature
    // stays silent.
    if (std::find(warnedFeatures.begin(), warnedFeatures.end(), feature) != warnedFeatures.end()) return;
    warnedFeatures.emplace_back(feature);
    std::string text(feature);
    text += " is not available on this platform";
    Log::Warning(className, text);
}

} // namespace engine
