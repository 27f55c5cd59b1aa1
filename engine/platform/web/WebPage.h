#pragma once
// The page around the game, for the web backend: the browser facts and calls that html5.h does not
// cover, each one a small piece of JavaScript. Every call is safe where the browser lacks the
// feature (it answers "no" or does nothing).
#include <span>
#include <string>
#include <string_view>

namespace engine {

struct SafeAreaInsets {
    float left = 0, top = 0, right = 0, bottom = 0;
};

class WebPage {
public:
    // env(safe-area-inset-*) in CSS pixels, all zero where the browser has no notch to report.
    static SafeAreaInsets SafeAreaCssInsets();
    // navigator.language ("pt-BR"), empty when the browser does not say.
    static std::string Language();
    // Whether navigator.vibrate exists.
    static bool CanVibrate();
    // Milliseconds of vibrating and pausing in turn. Browsers drop vibrations before the player has
    // touched the page, and say so; those are skipped here.
    static void Vibrate(std::span<const int> pattern);
    // window.open in a new browsing context that cannot reach back to this page.
    static bool Open(std::string_view url);
    // Keeps one history entry of our own on top, so the browser's back (the phone's back key)
    // arrives as a back key press instead of leaving the game. Entries pushed without a gesture
    // are skipped by browsers, so the entry is put back at the player's next touch or key.
    static void GuardHistoryBack();
    // History backs since the last call.
    static int TakeHistoryBacks();
    // A line over the game (the page's message box), and taking it away again.
    static void ShowMessage(std::string_view text);
    static void Reload();
};

} // namespace engine
