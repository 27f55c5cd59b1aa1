#include "engine/tween/PathTween.h"

namespace engine {

void PathTween::Renew() {
    std::vector<Vector3> keptWaypoints = std::move(waypoints);
    CatmullRomPath keptPath = std::move(path);
    keptWaypoints.clear();
    keptPath.Clear();
    RenewKeepingStorage(*this);
    waypoints = std::move(keptWaypoints);
    path = std::move(keptPath);
}

void PathTween::Render(std::int64_t loopIndex, double, float fraction, bool) {
    float e = EasedProgress(loopIndex, fraction);
    setter(path.PointAt(e));
    if (!orient) return;
    Vector3 direction = path.DirectionAt(e);
    // Backward loops travel the other way, so they face the other way too.
    if (PlaysBackward(loopIndex)) direction = -direction;
    if (direction.SqrMagnitude() > 0.0f) orient(Quaternion::LookRotation(direction));
}

} // namespace engine
