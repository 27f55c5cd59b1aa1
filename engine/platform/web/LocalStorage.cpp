/*
 * Stores and fetches whole text documents as items of the browser's localStorage. Small scripts do
 * the access, catch what the browser throws and answer with a number that is cast straight to
 * DocumentStorage::Status, so the numbers and the enum must change together. Text read from the
 * page comes back in a heap buffer that the script allocates and Read frees.
 */
#include "engine/platform/web/LocalStorage.h"

#include <emscripten.h>

#include <cstdlib>
#include <string>

// Answers: 0 ok, 1 missing, 2 full, 3 refused (DocumentStorage::Status in order).
// clang-format off
EM_JS(int, stilt_storage_read, (const char* name, int nameLength, char** text, int* length), {
    var value;
    try {
        // Merely touching window.localStorage can throw, so the access itself sits inside the try.
        value = window.localStorage.getItem(UTF8ToString(name, nameLength));
    } catch (e) {
        return 3;
    }
    if (value === null) return 1;
    var size = lengthBytesUTF8(value) + 1;
    var buffer = _malloc(size);
    stringToUTF8(value, buffer, size);
    HEAP32[text >> 2] = buffer;
    HEAP32[length >> 2] = size - 1;
    return 0;
});

EM_JS(int, stilt_storage_write, (const char* name, int nameLength, const char* text, int length), {
    try {
        // When the quota is exceeded setItem throws and the item keeps its earlier value.
        window.localStorage.setItem(UTF8ToString(name, nameLength), UTF8ToString(text, length));
        return 0;
    } catch (e) {
        // Browsers differ in how they name the quota error, so two names and the old numeric code
        // are checked.
        var full = e && (e.name === 'QuotaExceededError' || e.name === 'NS_ERROR_DOM_QUOTA_REACHED' || e.code === 22);
        return full ? 2 : 3;
    }
});
// clang-format on

namespace engine {

DocumentStorage::Status LocalStorage::Read(std::string_view name, std::string& text) {
    char* buffer = nullptr;
    int length = 0;
    int answer = stilt_storage_read(name.data(), static_cast<int>(name.size()), &buffer, &length);
    // For any other answer no buffer was allocated, and text stays as the caller passed it.
    if (answer == 0) {
        text.assign(buffer, static_cast<std::size_t>(length));
        std::free(buffer);
    }
    return static_cast<Status>(answer);
}

DocumentStorage::Status LocalStorage::Write(std::string_view name, std::string_view text) {
    return static_cast<Status>(stilt_storage_write(name.data(), static_cast<int>(name.size()), text.data(),
                                                   static_cast<int>(text.size())));
}

} // namespace engine
