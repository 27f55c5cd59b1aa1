/*
 * Builds an offscreen GL context in fixed steps: open a display, start it, choose a configuration,
 * create the context and the pbuffer, then make them current. Later steps need the handles of
 * earlier ones, and the object holds them once the display has started, so an early return lets
 * the destructor release the surface and context made so far. Resize swaps the pbuffer and keeps
 * the context. In browser builds Create, MakeCurrent and Resize just fail.
 */
#include "engine/render/egl/EglOffscreenContext.h"

#ifndef __EMSCRIPTEN__
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES3/gl3.h>
#endif

#include <string_view>
#include <vector>

namespace engine {

#ifdef __EMSCRIPTEN__

std::unique_ptr<EglOffscreenContext> EglOffscreenContext::Create(const Options&, std::string& error) {
    error = "offscreen GL context: not available in the browser";
    return nullptr;
}
EglOffscreenContext::~EglOffscreenContext() = default;
bool EglOffscreenContext::MakeCurrent() {
    return false;
}
void EglOffscreenContext::ReleaseCurrent() {}
bool EglOffscreenContext::Resize(int, int, std::string& error) {
    error = "offscreen GL context: not available in the browser";
    return false;
}

#else

namespace {

const char* EglErrorName(EGLint code) {
    switch (code) {
    case EGL_SUCCESS:
        return "EGL_SUCCESS";
    case EGL_NOT_INITIALIZED:
        return "EGL_NOT_INITIALIZED";
    case EGL_BAD_ACCESS:
        return "EGL_BAD_ACCESS";
    case EGL_BAD_ALLOC:
        return "EGL_BAD_ALLOC";
    case EGL_BAD_ATTRIBUTE:
        return "EGL_BAD_ATTRIBUTE";
    case EGL_BAD_CONFIG:
        return "EGL_BAD_CONFIG";
    case EGL_BAD_CONTEXT:
        return "EGL_BAD_CONTEXT";
    case EGL_BAD_CURRENT_SURFACE:
        return "EGL_BAD_CURRENT_SURFACE";
    case EGL_BAD_DISPLAY:
        return "EGL_BAD_DISPLAY";
    case EGL_BAD_MATCH:
        return "EGL_BAD_MATCH";
    case EGL_BAD_NATIVE_PIXMAP:
        return "EGL_BAD_NATIVE_PIXMAP";
    case EGL_BAD_NATIVE_WINDOW:
        return "EGL_BAD_NATIVE_WINDOW";
    case EGL_BAD_PARAMETER:
        return "EGL_BAD_PARAMETER";
    case EGL_BAD_SURFACE:
        return "EGL_BAD_SURFACE";
    case EGL_CONTEXT_LOST:
        return "EGL_CONTEXT_LOST";
    default:
        return "unknown EGL error";
    }
}

// eglGetError returns the result of this thread's latest EGL call and resets it, so this has to
// run straight after the failing call, before any cleanup.
std::string Failure(std::string_view what) {
    return "offscreen GL context: " + std::string(what) + " (" + EglErrorName(eglGetError()) + ")";
}

// Matches whole names in a space-separated list: EGL_EXT_platform must not be found inside
// EGL_EXT_platform_device. A null list has no extensions.
bool HasExtension(const char* list, std::string_view name) {
    if (!list) return false;
    std::string_view all(list);
    for (std::size_t pos = 0; (pos = all.find(name, pos)) != std::string_view::npos; pos += name.size()) {
        bool startOk = pos == 0 || all[pos - 1] == ' ';
        bool endOk = pos + name.size() == all.size() || all[pos + name.size()] == ' ';
        if (startOk && endOk) return true;
    }
    return false;
}

EGLDisplay OpenDisplay(int device, std::string& error) {
    // Asked without a display, EGL lists its client extensions, which tell what kinds of display
    // can be opened; it returns null where that query is unsupported.
    const char* client = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!client || !getPlatformDisplay) {
        error = Failure("EGL has no platform displays (is Mesa's libEGL installed?)");
        return EGL_NO_DISPLAY;
    }
    if (device < 0) {
        if (!HasExtension(client, "EGL_MESA_platform_surfaceless")) {
            error =
                "offscreen GL context: EGL lacks the surfaceless platform (EGL_MESA_platform_surfaceless)";
            return EGL_NO_DISPLAY;
        }
        EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (display == EGL_NO_DISPLAY) error = Failure("no surfaceless display");
        return display;
    }
    auto queryDevices = reinterpret_cast<PFNEGLQUERYDEVICESEXTPROC>(eglGetProcAddress("eglQueryDevicesEXT"));
    if (!HasExtension(client, "EGL_EXT_platform_device") || !queryDevices) {
        error = "offscreen GL context: EGL cannot list devices (EGL_EXT_platform_device)";
        return EGL_NO_DISPLAY;
    }
    // The first query only counts. Valid indices are 0 to count - 1, so with two devices index 2
    // is refused, and a failed query counts as none.
    EGLint count = 0;
    if (!queryDevices(0, nullptr, &count)) count = 0;
    if (device >= count) {
        error = "offscreen GL context: EGL device " + std::to_string(device) + " does not exist (" +
                std::to_string(count) + " found)";
        return EGL_NO_DISPLAY;
    }
    std::vector<EGLDeviceEXT> devices(static_cast<std::size_t>(count));
    queryDevices(count, devices.data(), &count);
    EGLDisplay display =
        getPlatformDisplay(EGL_PLATFORM_DEVICE_EXT, devices[static_cast<std::size_t>(device)], nullptr);
    if (display == EGL_NO_DISPLAY) error = Failure("no display for EGL device " + std::to_string(device));
    return display;
}

// The attributes are name and value pairs closed by EGL_NONE. Failure gives EGL_NO_SURFACE, and
// the caller reads the error code; on success the caller owns the surface.
EGLSurface MakeSurface(EGLDisplay display, EGLConfig config, int width, int height) {
    const EGLint attributes[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    return eglCreatePbufferSurface(display, config, attributes);
}

} // namespace

std::unique_ptr<EglOffscreenContext> EglOffscreenContext::Create(const Options& options, std::string& error) {
    if (options.width < 1 || options.height < 1 || options.width > MaxSide || options.height > MaxSide) {
        error = "offscreen GL context: size " + std::to_string(options.width) + "x" +
                std::to_string(options.height) + " is outside 1.." + std::to_string(MaxSide);
        return nullptr;
    }
    EGLDisplay display = OpenDisplay(options.device, error);
    if (display == EGL_NO_DISPLAY) return nullptr;
    EGLint major = 0, minor = 0;
    if (!eglInitialize(display, &major, &minor)) {
        error = Failure("EGL would not start");
        return nullptr;
    }
    // The constructor is private, so make_unique cannot call it. The failure paths below build
    // their message before result is destroyed, so cleanup cannot replace the error code.
    auto result = std::unique_ptr<EglOffscreenContext>(new EglOffscreenContext());
    result->display = display;
    // From here on the destructor tidies up whatever was made.

    if (!eglBindAPI(EGL_OPENGL_ES_API)) {
        error = Failure("EGL cannot drive OpenGL ES");
        return nullptr;
    }
    // The colour and depth sizes are minimums, not exact values. The pbuffer bit is needed because
    // the surface made below is one.
    const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE,
                                       EGL_OPENGL_ES3_BIT,
                                       EGL_SURFACE_TYPE,
                                       EGL_PBUFFER_BIT,
                                       EGL_RED_SIZE,
                                       8,
                                       EGL_GREEN_SIZE,
                                       8,
                                       EGL_BLUE_SIZE,
                                       8,
                                       EGL_ALPHA_SIZE,
                                       8,
                                       EGL_DEPTH_SIZE,
                                       24,
                                       EGL_NONE};
    EGLConfig config = nullptr;
    EGLint found = 0;
    // eglChooseConfig can succeed and still match nothing, hence the test on found.
    if (!eglChooseConfig(display, configAttributes, &config, 1, &found) || found < 1) {
        error = Failure("no RGBA8 + depth pbuffer configuration for OpenGL ES 3");
        return nullptr;
    }
    // Kept because Resize must create its surface with the configuration the context was made for.
    result->config = config;
    // A driver may return a later compatible version, which description() then shows.
    const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    result->context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    if (result->context == EGL_NO_CONTEXT) {
        error = Failure("cannot create an OpenGL ES 3.0 context");
        return nullptr;
    }
    result->surface = MakeSurface(display, config, options.width, options.height);
    if (result->surface == EGL_NO_SURFACE) {
        error = Failure("cannot create a " + std::to_string(options.width) + "x" +
                        std::to_string(options.height) + " pbuffer");
        return nullptr;
    }
    result->surfaceWidth = options.width;
    result->surfaceHeight = options.height;
    // glGetString needs a current context, so this comes before the renderer and version are read.
    if (!result->MakeCurrent()) {
        error = Failure("cannot make the context current");
        return nullptr;
    }
    auto text = [](GLenum name) {
        const GLubyte* s = glGetString(name);
        return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
    };
    result->info = text(GL_RENDERER) + ", " + text(GL_VERSION);
    return result;
}

EglOffscreenContext::~EglOffscreenContext() {
    if (!display) return;
    // EGL puts off destroying a context or surface while it is current, so it is unbound first.
    // The test sees only the calling thread; a context current on another thread stays bound
    // there.
    if (context && eglGetCurrentContext() == context)
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (surface) eglDestroySurface(display, surface);
    if (context) eglDestroyContext(display, context);
    // The display is never terminated: every context of the process shares it (terminating would
    // break the others), and Mesa would unload and reload its driver for the next context.
}

// The pbuffer serves for both drawing and reading. A context can be current on one thread at a
// time, so this fails while another thread holds it.
bool EglOffscreenContext::MakeCurrent() {
    return eglMakeCurrent(display, surface, surface, context) == EGL_TRUE;
}

void EglOffscreenContext::ReleaseCurrent() {
    // Being static, this has no display of its own; it asks for the thread's current one, and
    // without one there is nothing to release.
    EGLDisplay current = eglGetCurrentDisplay();
    if (current != EGL_NO_DISPLAY) eglMakeCurrent(current, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
}

bool EglOffscreenContext::Resize(int width, int height, std::string& error) {
    if (width < 1 || height < 1 || width > MaxSide || height > MaxSide) {
        error = "offscreen GL context: size " + std::to_string(width) + "x" + std::to_string(height) +
                " is outside 1.." + std::to_string(MaxSide);
        return false;
    }
    // An unchanged size keeps the pbuffer and its contents.
    if (width == surfaceWidth && height == surfaceHeight) return true;
    // Made before the old one is given up, so a failure here changes nothing.
    EGLSurface next = MakeSurface(display, config, width, height);
    if (next == EGL_NO_SURFACE) {
        error =
            Failure("cannot create a " + std::to_string(width) + "x" + std::to_string(height) + " pbuffer");
        return false;
    }
    // Only a context current on this thread is rebound; otherwise a later MakeCurrent picks up the
    // new surface.
    bool wasCurrent = eglGetCurrentContext() == context;
    if (wasCurrent && !eglMakeCurrent(display, next, next, context)) {
        // The message is built before the new surface is destroyed, as that call would overwrite
        // the error code.
        error = Failure("cannot switch to the resized pbuffer");
        eglDestroySurface(display, next);
        return false;
    }
    // After the switch this thread no longer has the old surface bound, so it can go.
    eglDestroySurface(display, surface);
    surface = next;
    surfaceWidth = width;
    surfaceHeight = height;
    return true;
}

#endif

} // namespace engine
