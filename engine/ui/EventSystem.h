#pragma once
// Turns the primary pointer into UI events. Its phase comes after the InputSystem's: in the input
// step of each frame it reads engine::Input, hit-tests the pointer
// (see UiRaycaster) and sends the events to the nearest handler on the hit object or its
// parents: OnPointerDown and OnPointerUp for the press, OnPointerClick when press and release
// land on the same click handler, and OnBeginDrag / OnDrag / OnEndDrag to the drag handler. A
// press that hits nothing still counts as a press (the game reads IsPointerOverUI to tell).
// Handlers that throw are logged and contained. Nothing is allocated per frame.
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/FrameSystem.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class EventSystem : public FrameSystem {
public:
    FramePhase phase() const override { return FramePhase::UiEvents; }
    EventSystem();
    ~EventSystem() override;
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    // The most recently made event system that still exists, or nullptr.
    static EventSystem* Current() { return current; }

    // Pixels the pointer must move from the press before a drag begins.
    float dragThreshold = 10;

    void Input() override;
    void Reset() override { Clear(); }
    void SceneUnloaded() override { Clear(); }

    GameObject* RaycastTop(Vector2 screenPoint) const;
    bool IsPointerOverUI(Vector2 screenPoint) const { return RaycastTop(screenPoint) != nullptr; }
    // For the pointer's current position.
    bool IsPointerOverUI() const;

    // For scripts and tools: feeds Input a press and a release on the screen centre of the active
    // object called `name` that has a click handler (a Button, a Toggle or a custom one). Fails
    // with a message in `error` when there is no such object, when it is not interactable, or
    // when something else would take the hit at its centre.
    bool ClickByName(std::string_view name, std::string& error);
    // Whether a press and release on the centre of `handler`'s rect would click it: it has a rect,
    // is interactable when it is a selectable, and its centre's hit reaches it. Sets `centre`;
    // when not, says why in `problem`. Tools ask it without clicking.
    static bool CanClick(const Behaviour& handler, Vector2& centre, std::string& problem);

    bool isPressing() const { return pressing; }
    const PointerEventData& currentPointer() const { return data; }

private:
    void Press(Vector2 position);
    void Move(Vector2 position);
    void Release(Vector2 position);
    void Clear();
    bool TryClick(Behaviour& handler, std::string& problem);

    static inline EventSystem* current = nullptr;

    PointerEventData data;
    bool pressing = false;
    Ref<Behaviour> downTarget, upTarget, clickTarget, dragTarget;
};

} // namespace engine
