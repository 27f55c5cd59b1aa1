/*
 * Asks the browser questions and makes requests of it through small JavaScript functions, each
 * wrapped by a C++ method. Buffers belong to the C++ side and cross as heap addresses, which the
 * scripts read or fill before they return. State that outlives a call sits on the page: a hidden
 * probe element and the history record on Module. GuardHistoryBack has to run before
 * TakeHistoryBacks can report anything but 0.
 */
#include "engine/platform/web/WebPage.h"

#include <emscripten.h>

// clang-format off
EM_JS(void, stilt_safe_area_insets, (float* out), {
    var probe = document.getElementById('stilt-safe-area');
    if (!probe) {
        probe = document.createElement('div');
        probe.id = 'stilt-safe-area';
        // Script cannot read env() directly, so the insets are applied as padding and read back as
        // computed pixels.
        probe.style.cssText = 'position:fixed;visibility:hidden;pointer-events:none;' +
            'padding:env(safe-area-inset-top) env(safe-area-inset-right) env(safe-area-inset-bottom) env(safe-area-inset-left)';
        document.body.appendChild(probe);
    }
    var style = getComputedStyle(probe);
    var sides = ['paddingLeft', 'paddingTop', 'paddingRight', 'paddingBottom'];
    for (var i = 0; i < 4; ++i) HEAPF32[(out >> 2) + i] = parseFloat(style[sides[i]]) || 0;
});

// Returns the full byte length even when the text was cut to fit, so the caller can tell a
// truncated tag.
EM_JS(int, stilt_language, (char* out, int size), {
    var language = (navigator.languages && navigator.languages[0]) || navigator.language || '';
    stringToUTF8(language, out, size);
    return lengthBytesUTF8(language);
});

EM_JS(int, stilt_can_vibrate, (), { return typeof navigator.vibrate === 'function' ? 1 : 0; });

EM_JS(void, stilt_vibrate, (const int* pattern, int count), {
    if (typeof navigator.vibrate !== 'function') return;
    if (navigator.userActivation && !navigator.userActivation.hasBeenActive) return;
    navigator.vibrate(Array.from(HEAP32.subarray(pattern >> 2, (pattern >> 2) + count)));
});

EM_JS(int, stilt_open, (const char* url), {
    try {
        // With noopener the call returns null either way, so 1 means only that it did not throw.
        window.open(UTF8ToString(url), '_blank', 'noopener,noreferrer');
        return 1;
    } catch (e) {
        return 0;
    }
});

EM_JS(void, stilt_guard_history_back, (), {
    if (Module.stiltHistory) return;
    var state = Module.stiltHistory = { backs: 0, guarded: false };
    function guard() {
        if (state.guarded) return;
        state.guarded = true;
        history.pushState({ stiltRunner: true }, '');
    }
    window.addEventListener('popstate', function() {
        // One touch pushes one entry; the back that removes it counts 1 and clears guarded. Until
        // the next gesture, further pops are not counted.
        if (!state.guarded) return;
        state.guarded = false;
        state.backs++;
    });
    ['pointerup', 'keydown', 'touchend'].forEach(function(type) {
        window.addEventListener(type, guard, true);
    });
});

EM_JS(int, stilt_take_history_backs, (), {
    var state = Module.stiltHistory;
    if (!state) return 0;
    var backs = state.backs;
    state.backs = 0;
    return backs;
});

EM_JS(void, stilt_show_message, (const char* text), {
    if (typeof Module.showMessage === 'function') Module.showMessage(text ? UTF8ToString(text) : '');
});

EM_JS(void, stilt_reload, (), { location.reload(); });
// clang-format on

namespace engine {

SafeAreaInsets WebPage::SafeAreaCssInsets() {
    float sides[4] = {};
    stilt_safe_area_insets(sides);
    // This order must match both the script's sides array and the struct's fields.
    return {sides[0], sides[1], sides[2], sides[3]};
}

std::string WebPage::Language() {
    char buffer[64];
    int length = stilt_language(buffer, sizeof buffer);
    // "pt-BR" gives 5 and is kept; a length of 64 or more was cut to 63 bytes, so it counts as
    // unknown.
    return length > 0 && length < static_cast<int>(sizeof buffer) ? std::string(buffer) : std::string();
}

bool WebPage::CanVibrate() {
    return stilt_can_vibrate() != 0;
}

void WebPage::Vibrate(std::span<const int> pattern) {
    // An empty pattern would cancel a vibration already running, so it is not passed on.
    if (!pattern.empty()) stilt_vibrate(pattern.data(), static_cast<int>(pattern.size()));
}

bool WebPage::Open(std::string_view url) {
    // A string_view need not end in a zero, which UTF8ToString looks for; the copy adds one.
    std::string text(url);
    return stilt_open(text.c_str()) != 0;
}

void WebPage::GuardHistoryBack() {
    stilt_guard_history_back();
}

int WebPage::TakeHistoryBacks() {
    return stilt_take_history_backs();
}

void WebPage::ShowMessage(std::string_view text) {
    std::string line(text);
    stilt_show_message(line.c_str());
}

void WebPage::Reload() {
    stilt_reload();
}

} // namespace engine
