#pragma once
// The browser backend, on Emscripten's html5.h (no SDL).
// Implements:
//   - a WebGL 2 context (depth, stencil, no antialiasing, opaque) on the page's canvas, which the
//     page stretches over the whole window; its drawing buffer follows the canvas's CSS size times
//     the device pixel ratio whenever either changes (resizes, rotation, zoom);
//   - the primary pointer from the first finger or the left mouse button (PrimaryPointer), in
//     drawing-buffer pixels with y up from the bottom-left; the browser's own handling of those
//     touches (scrolling, zooming, mouse emulation) is prevented over the canvas; Escape and the
//     browser's history back (the phone's back key) as the back key;
//   - pause while the page is hidden, handled inside the browser's event so that the pause
//     listeners' saves are written before a closing page goes; focus from the window's focus; a
//     pointer held when the page goes away is released. Losing focus alone does not pause: a
//     page without focus is still in view;
//   - Now() from performance.now(); the data directory in the page's in-memory file system;
//   - Screen size, density (160 dpi per CSS pixel ratio) and the safe area from
//     env(safe-area-inset-*);
//   - navigator.language as the system language, navigator.vibrate for haptics (HapticPattern),
//     window.open (no opener) for addresses that pass Url::IsAllowed;
//   - a lost WebGL context: the page says so over the game and the game pauses (its saves
//     flushed) as on a hidden page; once the browser gives the context back, its extensions are on
//     again, contextRestores() counts it, and the front end makes its renderer again (the message
//     goes when it has). The player never looks at a frozen picture.
// Lacks: quitting (a page is closed by the player; RequestQuit only stops the frames), a
// vibration motor where navigator.vibrate is missing (one warning); drawing and sound (the GL and
// OpenAL backends), the preference store (LocalStorage, set up by the front end).
#include <cstdint>
#include <string>

#include "engine/input/PrimaryPointer.h"
#include "engine/platform/Platform.h"

struct EmscriptenTouchEvent;
struct EmscriptenMouseEvent;
struct EmscriptenKeyboardEvent;
struct EmscriptenVisibilityChangeEvent;
struct EmscriptenFocusEvent;

namespace engine {

class WebPlatform : public Platform {
public:
    // The canvas the page draws on, as a CSS selector.
    static constexpr const char* CanvasSelector = "#canvas";

    ~WebPlatform() override;

    bool Initialize(const PlatformConfig& config) override;
    void Shutdown() override;
    void PollEvents() override;
    void BeginFrame() override {}
    void EndFrame() override {}
    const std::string& DataDirectory() override;
    double Now() const override;
    void Vibrate(HapticKind kind) override;
    bool OpenAddress(std::string_view url) override;
    RuntimePlatform kind() const override { return RuntimePlatform::Web; }

    // Why the last Initialize failed, as one line for the player; empty after a good one.
    const std::string& LastError() const { return lastError; }
    int drawableWidth() const { return drawableW; }
    int drawableHeight() const { return drawableH; }
    bool contextLost() const { return lost; }
    // How often the browser gave a lost context back; each one needs every GL object made again.
    int contextRestores() const { return restores; }

private:
    bool Fail(std::string reason);
    void Release();
    void ListenToThePage();
    void UpdateScreen();
    void UpdatePause();
    Vector2 FromCss(double x, double y) const;

    static int OnTouch(int type, const EmscriptenTouchEvent* event, void* self);
    static int OnMouse(int type, const EmscriptenMouseEvent* event, void* self);
    static int OnKey(int type, const EmscriptenKeyboardEvent* event, void* self);
    static int OnVisibility(int type, const EmscriptenVisibilityChangeEvent* event, void* self);
    static int OnFocus(int type, const EmscriptenFocusEvent* event, void* self);
    static int OnContextLost(int type, const void* reserved, void* self);
    static int OnContextRestored(int type, const void* reserved, void* self);

    std::string lastError;
    std::string dataDirectory;
    bool dataDirectoryReady = false;
    std::intptr_t context = 0; // EMSCRIPTEN_WEBGL_CONTEXT_HANDLE
    double cssW = 0, cssH = 0, pixelRatio = 0;
    int drawableW = 0, drawableH = 0;
    double startMilliseconds = 0;
    PrimaryPointer pointer;
    bool hidden = false;
    bool focused = true;
    bool lost = false;
    int restores = 0;
};

} // namespace engine
