/*
 * Removes the scene object that holds this component, so use neither afterwards.
 */
#include "src/core/keys/SDKRelatedObject.h"

#include "engine/core/Runtime.h"

void SDKRelatedObject::Destroy() {
    engine::DestroyImmediate(gameObject());
}
