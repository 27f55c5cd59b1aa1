#pragma once
// What the UI draws through, once per frame after every camera: screen-space quads and text in
// pixels, counted in the frame's statistics as the draw calls the backend says they add.
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderStats.h"

namespace engine {

class UiDrawContext {
public:
    UiDrawContext(RenderBackend& backend, RenderStats& stats, int screenWidth, int screenHeight)
        : target(backend), counters(stats), width(screenWidth), height(screenHeight) {}

    void DrawQuad(const UiQuad& quad);
    void DrawText(const UiText& text);
    int screenWidth() const { return width; }
    int screenHeight() const { return height; }

private:
    RenderBackend& target;
    RenderStats& counters;
    int width;
    int height;
};

} // namespace engine
