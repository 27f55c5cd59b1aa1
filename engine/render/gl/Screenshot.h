#pragma once
// Writes what the current GL context shows on its screen (framebuffer 0) to a PNG file. Call it
// after the frame has been rendered and before a window presents it (after a swap the back
// buffer's contents are undefined). Works with any current ES 3.0 context, offscreen or not.
#include <string>

namespace engine {

class Screenshot {
public:
    // The bottom-left width x height pixels, as RGB. False with `error` set (one line) when there
    // is no current context, the size is empty, reading fails or the file cannot be written.
    static bool Write(const std::string& path, int width, int height, std::string& error);
};

} // namespace engine
