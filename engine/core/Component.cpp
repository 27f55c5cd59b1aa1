/*
 * Forwards to the owning GameObject, so a component must be attached before either call.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"

namespace engine {

Transform* Component::transform() const {
    return owner->transform();
}
bool Component::CompareTag(const char* tag) const {
    return owner->CompareTag(tag);
}

} // namespace engine
