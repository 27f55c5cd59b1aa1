#pragma once
// Moves a point along a Catmull-Rom curve that starts where the value stands when the tween starts
// and passes through every waypoint, at constant speed along the sampled length.
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/tween/CatmullRomPath.h"
#include "engine/tween/TweenCore.h"

namespace engine {

class PathTween : public TweenCore {
public:
    TweenGetter<Vector3> getter;
    TweenSetter<Vector3> setter;
    // Set to face along the path; empty otherwise.
    TweenSetter<Quaternion> orient;
    std::vector<Vector3> waypoints;
    CatmullRomPath path;

    // Keeps the waypoint and sample storage, so a recycled path tween of the same size allocates nothing.
    void Renew() override;

protected:
    void Startup() override { path.Build(getter(), waypoints); }
    void Render(std::int64_t loopIndex, double inLoop, float fraction, bool callbacks) override;
};

} // namespace engine
