/*
 * Copies a text setting from the page's window object into a std::string; the script allocates the
 * buffer, or answers null for an unusable value, and the caller frees it.
 */
#include "engine/platform/web/PageAnalyticsSetting.h"

#include <emscripten.h>

#include <cstdlib>

// clang-format off
EM_JS(char*, stilt_page_analytics_url, (), {
    var value = typeof window !== 'undefined' ? window.stiltAnalyticsUrl : undefined;
    if (typeof value !== 'string' || value.length === 0) return 0;
    var size = lengthBytesUTF8(value) + 1;
    var buffer = _malloc(size);
    stringToUTF8(value, buffer, size);
    return buffer;
});
// clang-format on

namespace engine {

// Asks the page afresh on each call; nothing is cached.
std::string PageAnalyticsSetting::CollectorUrl() {
    char* text = stilt_page_analytics_url();
    if (!text) return {};
    std::string value(text);
    std::free(text);
    return value;
}

} // namespace engine
