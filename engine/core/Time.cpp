/*
 * Returns the shared timing fields to their initial values from Time.h; change both together.
 */
#include "engine/core/Time.h"

namespace engine {

void Time::Reset() {
    time = deltaTime = unscaledTime = unscaledDeltaTime = fixedTime = 0;
    fixedDeltaTime = 0.02f;
    timeScale = 1;
    maximumDeltaTime = 1.0f / 3.0f;
    frameCount = 0;
    inFixedStep = false;
    timeAsDouble = unscaledTimeAsDouble = 0;
}

} // namespace engine
