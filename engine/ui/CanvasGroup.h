#pragma once
// Settings shared by a whole UI subtree: its alpha multiplies down the tree, a group that does not
// block raycasts lets pointer hits through to what is below, and a non-interactable group stops
// its selectables from reacting (they are still hit, so the pointer still counts as over UI).
// A group with ignoreParentGroups starts afresh: the groups above it no longer apply. A disabled
// group has no effect.
#include "engine/core/Behaviour.h"

namespace engine {

class CanvasGroup : public Behaviour {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

} // namespace engine
