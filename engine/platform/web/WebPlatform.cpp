#include "engine/platform/web/WebPlatform.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <span>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/HapticPattern.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SystemLanguage.h"
#include "engine/platform/Url.h"
#include "engine/platform/UserDataPath.h"
#include "engine/platform/web/WebPage.h"

// Emscripten switches a context's extensions on once, at creation; a restored context starts
// without them.
// clang-format off
EM_JS(void, stilt_enable_extensions_again, (int handle), {
    var context = GL.contexts[handle];
    if (!context) return;
    context.initExtensionsDone = false;
    GL.initExtensions(context);
});
// clang-format on

namespace engine {
namespace {

constexpr const char* ClassName = "WebPlatform";
const char* const Window = EMSCRIPTEN_EVENT_TARGET_WINDOW;
// The page's in-memory file system: what lands here is gone with the page (the saves are not here).
constexpr const char* PageDataDirectory = "/home/web_user/StiltRunner";
// A CSS pixel is laid out for about this density on phones; the ratio scales it.
constexpr float CssPixelDpi = 160.0f;

// "pt-BR" as the locale names the language table knows ("pt_BR").
std::string LocaleOf(std::string language) {
    for (char& c : language)
        if (c == '-') c = '_';
    return language;
}

} // namespace

WebPlatform::~WebPlatform() {
    Release();
    ReleaseCurrent();
}

bool WebPlatform::Fail(std::string reason) {
    Release();
    lastError = std::move(reason);
    return false;
}

bool WebPlatform::Initialize(const PlatformConfig& config) {
    Release();
    ReleaseCurrent();
    lastError.clear();
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_TRUE;
    attributes.antialias = EM_FALSE;
    attributes.premultipliedAlpha = EM_FALSE;
    attributes.enableExtensionsByDefault = EM_TRUE;
    attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
    context = emscripten_webgl_create_context(CanvasSelector, &attributes);
    if (context <= 0) return Fail("this browser cannot draw WebGL 2 on the page's canvas");
    if (emscripten_webgl_make_context_current(context) != EMSCRIPTEN_RESULT_SUCCESS)
        return Fail("the WebGL 2 context cannot be made current");

    dataDirectory = config.dataDirectory.empty() ? PageDataDirectory : config.dataDirectory;
    dataDirectoryReady = false;
    quitRequested = false;
    EmscriptenVisibilityChangeEvent visibility{};
    hidden = emscripten_get_visibility_status(&visibility) == EMSCRIPTEN_RESULT_SUCCESS && visibility.hidden;
    focused = true;
    lost = false;
    restores = 0;
    cssW = cssH = pixelRatio = 0;
    startMilliseconds = emscripten_get_now();

    if (std::string language = WebPage::Language(); !language.empty())
        Application::SetSystemLanguage(SystemLanguage::FromLocale(LocaleOf(language)));
    UpdateScreen();
    ListenToThePage();
    WebPage::GuardHistoryBack();
    Application::SetPlatform(RuntimePlatform::Web);
    Application::SetTargetFrameRate(config.targetFrameRate);
    MakeCurrent(this);
    Log::Info(ClassName, "WebGL 2 canvas " + std::to_string(drawableW) + "x" + std::to_string(drawableH));
    return true;
}

void WebPlatform::ListenToThePage() {
    emscripten_set_touchstart_callback(CanvasSelector, this, EM_TRUE, &WebPlatform::OnTouch);
    emscripten_set_touchmove_callback(CanvasSelector, this, EM_TRUE, &WebPlatform::OnTouch);
    emscripten_set_touchend_callback(CanvasSelector, this, EM_TRUE, &WebPlatform::OnTouch);
    emscripten_set_touchcancel_callback(CanvasSelector, this, EM_TRUE, &WebPlatform::OnTouch);
    emscripten_set_mousedown_callback(CanvasSelector, this, EM_TRUE, &WebPlatform::OnMouse);
    // Moves and the release are heard on the window, so a drag that leaves the canvas still ends.
    emscripten_set_mousemove_callback(Window, this, EM_TRUE, &WebPlatform::OnMouse);
    emscripten_set_mouseup_callback(Window, this, EM_TRUE, &WebPlatform::OnMouse);
    emscripten_set_keydown_callback(Window, this, EM_TRUE, &WebPlatform::OnKey);
    emscripten_set_visibilitychange_callback(this, EM_TRUE, &WebPlatform::OnVisibility);
    emscripten_set_focus_callback(Window, this, EM_TRUE, &WebPlatform::OnFocus);
    emscripten_set_blur_callback(Window, this, EM_TRUE, &WebPlatform::OnFocus);
    emscripten_set_webglcontextlost_callback(CanvasSelector, this, EM_TRUE, &WebPlatform::OnContextLost);
    emscripten_set_webglcontextrestored_callback(CanvasSelector, this, EM_TRUE,
                                                 &WebPlatform::OnContextRestored);
}

void WebPlatform::Release() {
    emscripten_html5_remove_all_event_listeners();
    if (context > 0) emscripten_webgl_destroy_context(context);
    context = 0;
}

void WebPlatform::Shutdown() {
    Release();
    ReleaseCurrent();
}

void WebPlatform::UpdateScreen() {
    double width = 0, height = 0;
    emscripten_get_element_css_size(CanvasSelector, &width, &height);
    double ratio = emscripten_get_device_pixel_ratio();
    if (width == cssW && height == cssH && ratio == pixelRatio) return;
    cssW = width;
    cssH = height;
    pixelRatio = ratio > 0 ? ratio : 1;
    drawableW = std::max(1, static_cast<int>(std::lround(width * pixelRatio)));
    drawableH = std::max(1, static_cast<int>(std::lround(height * pixelRatio)));
    emscripten_set_canvas_element_size(CanvasSelector, drawableW, drawableH);
    Screen::SetSize(drawableW, drawableH);
    Screen::SetDpi(CssPixelDpi * static_cast<float>(pixelRatio));
    // The insets are CSS pixels from the edges; the safe area is pixels, y up from the bottom.
    SafeAreaInsets insets = WebPage::SafeAreaCssInsets();
    auto scale = static_cast<float>(pixelRatio);
    float left = insets.left * scale, right = insets.right * scale;
    float top = insets.top * scale, bottom = insets.bottom * scale;
    auto w = static_cast<float>(drawableW), h = static_cast<float>(drawableH);
    Screen::SetSafeArea({left, bottom, std::max(0.0f, w - left - right), std::max(0.0f, h - top - bottom)});
}

void WebPlatform::PollEvents() {
    if (context <= 0) return;
    // Polled rather than heard: a zoom changes the pixel ratio without a resize event.
    UpdateScreen();
    for (int backs = WebPage::TakeHistoryBacks(); backs > 0; --backs)
        Input::FeedBack();
}

Vector2 WebPlatform::FromCss(double x, double y) const {
    double scaleX = cssW > 0 ? drawableW / cssW : 1, scaleY = cssH > 0 ? drawableH / cssH : 1;
    auto px = static_cast<float>(std::clamp(x * scaleX, 0.0, drawableW - 1.0));
    auto py = static_cast<float>(std::clamp(y * scaleY, 0.0, drawableH - 1.0));
    return {px, static_cast<float>(drawableH - 1) - py};
}

int WebPlatform::OnTouch(int type, const EmscriptenTouchEvent* event, void* self) {
    auto& platform = *static_cast<WebPlatform*>(self);
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& touch = event->touches[i];
        if (!touch.isChanged) continue;
        Vector2 at = platform.FromCss(touch.targetX, touch.targetY);
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART)
            platform.pointer.Press(touch.identifier, at);
        else if (type == EMSCRIPTEN_EVENT_TOUCHMOVE)
            platform.pointer.Move(touch.identifier, at);
        else
            platform.pointer.Release(touch.identifier, at);
    }
    // Handled: no scrolling, zooming or emulated mouse events from these touches.
    return EM_TRUE;
}

int WebPlatform::OnMouse(int type, const EmscriptenMouseEvent* event, void* self) {
    auto& platform = *static_cast<WebPlatform*>(self);
    // The canvas fills the window from its top-left corner, so client and canvas positions agree.
    Vector2 at = platform.FromCss(event->clientX, event->clientY);
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
        if (event->button != 0) return EM_FALSE;
        platform.pointer.Press(PrimaryPointer::Mouse, at);
        return EM_TRUE;
    }
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
        platform.pointer.Move(PrimaryPointer::Mouse, at);
        return EM_FALSE;
    }
    if (event->button == 0) platform.pointer.Release(PrimaryPointer::Mouse, at);
    return EM_FALSE;
}

int WebPlatform::OnKey(int type, const EmscriptenKeyboardEvent* event, void* self) {
    if (std::strcmp(event->key, "Escape") != 0 || event->repeat) return EM_FALSE;
    Input::FeedBack();
    return EM_TRUE;
}

int WebPlatform::OnVisibility(int type, const EmscriptenVisibilityChangeEvent* event, void* self) {
    auto& platform = *static_cast<WebPlatform*>(self);
    platform.hidden = event->hidden != 0;
    // Now, not at the next frame: a page that is closing gets no next frame.
    platform.UpdatePause();
    return EM_FALSE;
}

int WebPlatform::OnFocus(int type, const EmscriptenFocusEvent* event, void* self) {
    auto& platform = *static_cast<WebPlatform*>(self);
    platform.focused = type == EMSCRIPTEN_EVENT_FOCUS;
    Application::NotifyFocus(platform.focused && !platform.hidden);
    return EM_FALSE;
}

void WebPlatform::UpdatePause() {
    // Away: hidden, or without graphics to show the game with.
    const bool away = hidden || lost;
    // A release that happens while the page is away never arrives.
    if (away) pointer.ReleaseHeld();
    // Going away: focus first, then pause; coming back the other way round, as phones report it.
    if (away) {
        Application::NotifyFocus(false);
        Application::NotifyPause(true);
    } else {
        Application::NotifyPause(false);
        Application::NotifyFocus(focused);
    }
}

int WebPlatform::OnContextLost(int type, const void* reserved, void* self) {
    auto& platform = *static_cast<WebPlatform*>(self);
    platform.lost = true;
    Log::Warning(ClassName, "the WebGL context was lost; the game waits for the browser to give it back");
    WebPage::ShowMessage("The graphics were lost. They come back in a moment; your progress is saved.");
    // Paused like a hidden page: the pause listeners write the saves now.
    platform.UpdatePause();
    // Handled: the browser may then give the context back.
    return EM_TRUE;
}

int WebPlatform::OnContextRestored(int type, const void* reserved, void* self) {
    auto& platform = *static_cast<WebPlatform*>(self);
    // Every GL object went with the old context; the front end makes its renderer again at its
    // next frame (contextRestores), and the extensions are switched on again for it here.
    emscripten_webgl_make_context_current(platform.context);
    stilt_enable_extensions_again(platform.context);
    platform.lost = false;
    ++platform.restores;
    Log::Info(ClassName, "the WebGL context is back");
    platform.UpdatePause();
    return EM_TRUE;
}

const std::string& WebPlatform::DataDirectory() {
    if (!dataDirectoryReady) {
        std::string error;
        dataDirectoryReady = UserDataPath::Ensure(dataDirectory, error);
        if (!dataDirectoryReady) Log::Error(ClassName, "cannot create " + dataDirectory + ": " + error);
    }
    return dataDirectory;
}

double WebPlatform::Now() const {
    return (emscripten_get_now() - startMilliseconds) / 1000.0;
}

void WebPlatform::Vibrate(HapticKind kind) {
    std::span<const int> pattern = HapticPattern::Of(kind);
    if (pattern.empty()) return;
    if (!WebPage::CanVibrate()) {
        WarnOnce(ClassName, "vibration (navigator.vibrate)");
        return;
    }
    WebPage::Vibrate(pattern);
}

bool WebPlatform::OpenAddress(std::string_view url) {
    std::string why;
    if (!Url::IsAllowed(url, &why)) {
        Log::Warning(ClassName, "refused to open an address: " + why);
        return false;
    }
    return WebPage::Open(url);
}

} // namespace engine
