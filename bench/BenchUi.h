#pragma once
// Builds the benchmarks' UI: rects placed in canvas units from the parent's lower-left corner.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RectTransform.h"

namespace bench {

inline engine::RectTransform* AddRect(const char* name, engine::Transform* parent, engine::Vector2 corner,
                                      engine::Vector2 size) {
    auto* rt = engine::GameObject::Create(name, parent)->AddComponent<engine::RectTransform>();
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({0, 0});
    rt->SetAnchoredPosition(corner);
    rt->SetSizeDelta(size);
    return rt;
}

} // namespace bench
