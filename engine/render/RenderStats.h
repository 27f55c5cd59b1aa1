#pragma once
// What one frame cost the backend. Every backend call that draws counts as a draw call; an
// instanced mesh draw counts once however many instances it carries, and text and UI calls count
// the batches the backend draws them in (RenderBackend.h).
namespace engine {

struct RenderStats {
    int cameras = 0;
    int drawCalls = 0;
    int meshDraws = 0;       // instanced mesh draws (batches), particles included
    int instances = 0;       // objects drawn by those batches
    long long triangles = 0; // triangles submitted, instances included
    int textDraws = 0;
    int blits = 0;
    int copies = 0;
    int uiDraws = 0; // UI batches
    int visibleRenderers = 0;
    int culledRenderers = 0;
    int passes = 0;

    void Clear() { *this = RenderStats{}; }
};

} // namespace engine
