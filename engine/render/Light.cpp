/*
 * Keeps enabled lights in one shared list, in the order they were enabled, so Main returns the
 * earliest still on, or null when none is.
 */
#include "engine/render/Light.h"

#include <algorithm>

#include "engine/core/Transform.h"

namespace engine {
namespace {
std::vector<Light*>& List() {
    static std::vector<Light*> list;
    return list;
}
} // namespace

Vector3 Light::direction() const {
    return transform()->forward();
}

Light* Light::Main() {
    return List().empty() ? nullptr : List().front();
}
const std::vector<Light*>& Light::Enabled() {
    return List();
}

void Light::OnEnable() {
    if (listed) return;
    List().push_back(this);
    listed = true;
}

void Light::OnDisable() {
    if (!listed) return;
    auto& list = List();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    listed = false;
}

// Unlists a light destroyed while enabled, which would otherwise leave a dangling pointer in the
// list.
Light::~Light() {
    if (listed) OnDisable();
}

} // namespace engine
