#pragma once
// Stands in the frame for the render pipeline and lets it draw only the frames that reach a game
// time. A screenshot needs the frame at its time and nothing before it: no effect of ours builds up
// over drawn frames, and drawing never feeds back into play, so the frames before play headless
// and a shot at any time costs the headless play plus one drawn frame.
#include "engine/core/FrameSystem.h"

namespace engine {
class RenderPipeline;
}

class RenderFromTime : public engine::FrameSystem {
public:
    RenderFromTime(engine::RenderPipeline& pipeline, double from) : pipeline(pipeline), from(from) {}

    void Render() override;
    void Reset() override;
    bool AnyFrameRendered() const { return rendered; }

private:
    engine::RenderPipeline& pipeline;
    double from;
    bool rendered = false;
};
