#pragma once
// An OpenGL ES 3.0 context with no window and no display server: screenshots, tests and benchmarks
// render into its pbuffer, which is the "screen" (framebuffer 0) of the renderer. By default it
// uses Mesa's surfaceless platform; a device index picks an EGL device instead.
//
// Making the context is the only thing this class does; the renderer works with whichever ES 3.0
// context is current, so a windowed platform makes its own and never touches this class.
// Failures come back as one line saying what failed (for the caller to print); nothing aborts.
//
// Not available in browser builds (Create reports that).
#include <memory>
#include <string>

namespace engine {

class EglOffscreenContext {
public:
    struct Options {
        int width = 540;
        int height = 960;
        // -1: Mesa's surfaceless platform. 0 and up: that EGL device (EGL_EXT_platform_device).
        int device = -1;
    };

    // Sizes above this (either side) are refused before EGL is asked.
    static constexpr int MaxSide = 16384;

    // Makes the context and makes it current on this thread; null with `error` set on failure.
    static std::unique_ptr<EglOffscreenContext> Create(const Options& options, std::string& error);
    ~EglOffscreenContext();
    EglOffscreenContext(const EglOffscreenContext&) = delete;
    EglOffscreenContext& operator=(const EglOffscreenContext&) = delete;

    bool MakeCurrent();
    // Leaves this thread with no current context (whoever made it).
    static void ReleaseCurrent();

    // A new pbuffer of this size; the old contents are gone. False with `error` set on failure,
    // in which case the old surface stays.
    bool Resize(int width, int height, std::string& error);

    int width() const { return surfaceWidth; }
    int height() const { return surfaceHeight; }
    // GL_RENDERER and GL_VERSION, e.g. "llvmpipe (LLVM 15.0.6, 256 bits), OpenGL ES 3.2 Mesa 22.3.6".
    const std::string& description() const { return info; }

private:
    EglOffscreenContext() = default;

    void* display = nullptr;
    void* config = nullptr;
    void* context = nullptr;
    void* surface = nullptr;
    int surfaceWidth = 0;
    int surfaceHeight = 0;
    std::string info;
};

} // namespace engine
