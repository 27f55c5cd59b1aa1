/*
 * Looks the mask's rect up on first use and keeps it, searching again while none is held.
 */
#include "engine/ui/Mask.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Mask::rectTransform() const {
    if (!rectCache) rectCache = GetComponent<RectTransform>();
    return rectCache.get();
}

} // namespace engine
