#pragma once
// Something the UI draws in its rect: the base of Image and Text. Enabled graphics on active
// objects are kept in one list (joined on enable, left on disable) that the pointer hit test
// walks, so it never searches the scene. raycastTarget decides whether the graphic takes hits.
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"

namespace engine {

class Canvas;
class RectTransform;

class Graphic : public Behaviour {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    ~Graphic() override;
    // A subclass that overrides these must call them: they keep the list of hit candidates.
    void OnEnable() override;
    void OnDisable() override;

    RectTransform* rectTransform() const;
    // The colour's alpha times the canvas groups' alpha above.
    float EffectiveAlpha() const;
    // The screen rect the masks above leave visible; false when nothing clips this graphic.
    bool ClipRect(Rect& out) const;

    // Enabled graphics on active objects, in no particular order.
    static const std::vector<Graphic*>& ActiveGraphics() { return active; }

protected:
    Graphic() = default;

private:
    void Join();
    void Leave();

    mutable Ref<RectTransform> rectCache;
    std::int32_t activeSlot = -1;
    static inline std::vector<Graphic*> active;
};

} // namespace engine
