#pragma once
// A value between minValue and maxValue set by pressing or dragging along the slider's track
// (the parent rect of the handle, else of the fill, else the slider's own rect). Values are
// clamped to the range and, with wholeNumbers, rounded. onValueChanged runs only on a real
// change. fillRect and handleRect, when set, are re-anchored to show the value.
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class RectTransform;

class Slider : public Selectable, public IPointerDownHandler, public IDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    UiEvent<float> onValueChanged;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;

    void Awake() override { UpdateVisuals(); }
    void OnPointerDown(const PointerEventData& eventData) override;
    void OnDrag(const PointerEventData& eventData) override;
    // A slider follows the finger from the first pixel.
    bool UsesDragThreshold() const override { return false; }

    float minValue() const { return min; }
    float maxValue() const { return max; }
    bool wholeNumbers() const { return whole; }
    Direction direction() const { return dir; }
    float value() const { return current; }
    // Where the value lies in the range, 0 to 1 (0 when the range is empty).
    float normalizedValue() const;

    // Changing the range or the rounding re-clamps the value, which may notify.
    void SetMinValue(float value);
    void SetMaxValue(float value);
    void SetWholeNumbers(bool value);
    void SetDirection(Direction value);
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    void SetNormalizedValue(float value);

private:
    void Set(float value, bool notify);
    float Clamp(float value) const;
    void SetFromPointer(Vector2 screenPoint);
    RectTransform* trackRect() const;
    void UpdateVisuals();
    int axis() const { return dir == Direction::LeftToRight || dir == Direction::RightToLeft ? 0 : 1; }
    bool reversed() const { return dir == Direction::RightToLeft || dir == Direction::TopToBottom; }

    float min = 0;
    float max = 1;
    float current = 0;
    bool whole = false;
    Direction dir = Direction::LeftToRight;
};

} // namespace engine
