#include "RenderFromTime.h"

#include "engine/core/Time.h"
#include "engine/render/RenderPipeline.h"

void RenderFromTime::Render() {
    // The same test as the screenshot loop's end, so the frame drawn is the frame it stops after.
    if (engine::Time::timeAsDouble + 1e-9 < from) return;
    pipeline.Render();
    rendered = true;
}

void RenderFromTime::Reset() {
    pipeline.Reset();
}
