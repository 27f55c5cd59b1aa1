/*
 * Turns pointer positions into a value and the value into anchors. A press or drag is converted to
 * a fraction of the track, mapped onto the range and passed to `Set`, which clamps it, moves the
 * visuals and then notifies. Values set from code go through `Set` too, so both paths obey the
 * same range.
 */
#include "engine/ui/Slider.h"

#include "engine/ui/RectTransform.h"

namespace engine {

void Slider::OnPointerDown(const PointerEventData& eventData) {
    if (IsInteractable()) SetFromPointer(eventData.position);
}

void Slider::OnDrag(const PointerEventData& eventData) {
    // Checked on each movement, so a slider disabled during a drag stops following the pointer.
    if (IsInteractable()) SetFromPointer(eventData.position);
}

float Slider::normalizedValue() const {
    return min == max ? 0.0f : Mathf::InverseLerp(min, max, current);
}

void Slider::SetMinValue(float value) {
    min = value;
    Set(current, true);
    // Needed even when the value survives the clamp: 5 in a range of 0 to 10 sits at 0.5, but at 0
    // once the minimum becomes 5.
    UpdateVisuals();
}
void Slider::SetMaxValue(float value) {
    max = value;
    Set(current, true);
    UpdateVisuals();
}
void Slider::SetWholeNumbers(bool value) {
    whole = value;
    Set(current, true);
    UpdateVisuals();
}
void Slider::SetDirection(Direction value) {
    dir = value;
    UpdateVisuals();
}

void Slider::SetNormalizedValue(float value) {
    SetValue(Mathf::Lerp(min, max, value));
}

float Slider::Clamp(float value) const {
    // Ordering the bounds here lets the range run backwards, with min above max.
    float clamped = Mathf::Clamp(value, Mathf::Min(min, max), Mathf::Max(min, max));
    return whole ? Mathf::Round(clamped) : clamped;
}

void Slider::Set(float value, bool notify) {
    float next = Clamp(value);
    if (next == current) return;
    current = next;
    // Value and visuals are updated before listeners run, so a listener that reads the slider sees
    // the new state.
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(current);
}

RectTransform* Slider::trackRect() const {
    for (RectTransform* part : {handleRect.get(), fillRect.get()})
        if (part)
            if (RectTransform* container = part->parentRect()) return container;
    return GetComponent<RectTransform>();
}

void Slider::SetFromPointer(Vector2 screenPoint) {
    RectTransform* track = trackRect();
    Vector2 local;
    if (!track || !track->ScreenPointToLocalPoint(screenPoint, local)) return;
    Rect r = track->rect();
    int a = axis();
    float length = r.size()[a];
    if (length <= 0) return;
    // Point and rect are both relative to the pivot. On a track from -100 to 100, a local 50 gives
    // 150 / 200 = 0.75, or 0.25 when reversed. Pointers beyond the ends are held at 0 or 1.
    float t = Mathf::Clamp01((local[a] - r.min()[a]) / length);
    SetNormalizedValue(reversed() ? 1.0f - t : t);
}

// Anchors along the slider's axis only; the other axis stays as the designer set it.
void Slider::UpdateVisuals() {
    float t = normalizedValue();
    int a = axis();
    if (RectTransform* fill = fillRect.get()) {
        Vector2 low = fill->anchorMin(), high = fill->anchorMax();
        // At 0.3 the fill spans anchors 0 to 0.3, or 0.7 to 1 when reversed.
        low[a] = reversed() ? 1.0f - t : 0.0f;
        high[a] = reversed() ? 1.0f : t;
        fill->SetAnchors(low, high);
    }
    if (RectTransform* handle = handleRect.get()) {
        Vector2 low = handle->anchorMin(), high = handle->anchorMax();
        low[a] = high[a] = reversed() ? 1.0f - t : t;
        handle->SetAnchors(low, high);
    }
}

} // namespace engine
