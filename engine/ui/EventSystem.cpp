/*
 * Follows one pointer from press to release and sends the matching events to UI behaviours. Input
 * compares the pointer with the stored state and calls Press, Move and Release. Press hit-tests
 * once and fixes the four targets for the whole gesture, Move and Release send to those targets,
 * and Clear ends it. Every event goes through Send, which contains exceptions so that the
 * gesture's bookkeeping still finishes. ClickByName goes the other way: it checks that a click
 * would land and then feeds a press and release to engine::Input.
 */
#include "engine/ui/EventSystem.h"

#include <cstdio>
#include <exception>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiRaycaster.h"

namespace engine {

namespace {

// The nearest active, enabled behaviour implementing Handler on the object or its parents.
template <class Handler> Behaviour* FindHandler(const GameObject* from) {
    // Disabled handlers are passed over and the climb continues, so a parent can take the event
    // instead. On one object the first match in component order wins.
    for (const Transform* t = from ? from->transform() : nullptr; t; t = t->parent()) {
        const GameObject& object = *t->gameObject();
        for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
            auto* b = dynamic_cast<Behaviour*>(object.ComponentAt(i));
            if (b && b->isActiveAndEnabled() && dynamic_cast<Handler*>(b)) return b;
        }
    }
    return nullptr;
}

// The target must have been found by FindHandler with the same Handler type, because the cast
// below is dereferenced unchecked.
template <class Handler, class Call> void Send(const Ref<Behaviour>& target, const char* hook, Call&& call) {
    Behaviour* b = target.get();
    // Checked anew at every send: a target that was switched off after the press gets nothing
    // more.
    if (!b || !b->isActiveAndEnabled()) return;
    try {
        call(*dynamic_cast<Handler*>(b));
    } catch (const std::exception& e) {
        Log::Error(b->ClassName(), std::string(hook) + " failed: " + e.what());
    } catch (...) {
        Log::Error(b->ClassName(), std::string(hook) + " failed with an unknown exception");
    }
}

std::string PointText(Vector2 p) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "(%.0f, %.0f)", p.x, p.y);
    return buffer;
}

} // namespace

EventSystem::EventSystem() {
    current = this;
}
EventSystem::~EventSystem() {
    if (current == this) current = nullptr;
}

// A tap that starts and ends between two frames arrives as a press and a release in one frame;
// both are handled, in that order.
void EventSystem::Input() {
    Vector2 position = engine::Input::PointerPosition();
    if (engine::Input::GetPointerDown()) {
        // A new press while the old one still counts as held ends the old one first, at its last
        // known position, so its handlers get their release.
        if (pressing) Release(data.position);
        Press(position);
    } else if (pressing && position != data.position) {
        Move(position);
    }
    // Tested after Press has set pressing, which is how a press and release in the same frame both
    // get through.
    if (pressing && !engine::Input::GetPointer()) Release(position);
}

void EventSystem::Press(Vector2 position) {
    Clear();
    pressing = true;
    data.position = data.pressPosition = position;
    GameObject* hit = RaycastTop(position);
    data.pointerCurrentRaycast = hit;
    downTarget = FindHandler<IPointerDownHandler>(hit);
    upTarget = FindHandler<IPointerUpHandler>(hit);
    clickTarget = FindHandler<IPointerClickHandler>(hit);
    dragTarget = FindHandler<IDragHandler>(hit);
    data.eligibleForClick = true;
    // The click handler stands in when nothing takes the press itself, so pointerPress is still
    // set.
    if (Behaviour* pressed = downTarget ? downTarget.get() : clickTarget.get())
        data.pointerPress = pressed->gameObject();
    Send<IPointerDownHandler>(downTarget, "OnPointerDown",
                              [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
}

void EventSystem::Move(Vector2 position) {
    // Position and delta are updated even when there is no drag target, since Release measures its
    // delta from here.
    data.delta = position - data.position;
    data.position = position;
    Behaviour* drag = dragTarget.get();
    if (!drag) return;
    if (!data.dragging) {
        bool threshold = dynamic_cast<IDragHandler*>(drag)->UsesDragThreshold();
        // Squared lengths avoid a root, and the distance is taken from the press point, not the
        // last position. With a threshold of 10, an offset of (6, 7) gives 85 < 100 and waits,
        // while (8, 7) gives 113 and starts the drag.
        if (threshold && (position - data.pressPosition).SqrMagnitude() < dragThreshold * dragThreshold)
            return;
        data.dragging = true;
        data.pointerDrag = drag->gameObject();
        // Dragging something other than what would be clicked (a list under a button) cancels the click.
        if (clickTarget.get() != drag) data.eligibleForClick = false;
        Send<IDragHandler>(dragTarget, "OnBeginDrag", [&](IDragHandler& h) { h.OnBeginDrag(data); });
    }
    // Also reached in the frame the drag begins, so OnBeginDrag is followed at once by a first
    // OnDrag.
    Send<IDragHandler>(dragTarget, "OnDrag", [&](IDragHandler& h) { h.OnDrag(data); });
}

void EventSystem::Release(Vector2 position) {
    data.delta = position - data.position;
    data.position = position;
    GameObject* hit = RaycastTop(position);
    data.pointerCurrentRaycast = hit;
    // Goes to the target fixed at the press, wherever the pointer is now, so a pressed look can be
    // undone after sliding off.
    Send<IPointerUpHandler>(upTarget, "OnPointerUp", [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    // Searched afresh from the object under the release. Pressing a button's label and releasing
    // on its background still clicks, since both climb to the same handler. The null test keeps
    // two misses from counting as a match.
    Behaviour* clicked = FindHandler<IPointerClickHandler>(hit);
    if (data.eligibleForClick && clicked && clicked == clickTarget.get())
        Send<IPointerClickHandler>(clickTarget, "OnPointerClick",
                                   [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    if (data.dragging)
        Send<IDragHandler>(dragTarget, "OnEndDrag", [&](IDragHandler& h) { h.OnEndDrag(data); });
    Clear();
}

// Sends nothing: a gesture dropped by Reset or SceneUnloaded ends without OnPointerUp or
// OnEndDrag.
void EventSystem::Clear() {
    pressing = false;
    data = PointerEventData{};
    downTarget = upTarget = clickTarget = dragTarget = nullptr;
}

GameObject* EventSystem::RaycastTop(Vector2 screenPoint) const {
    return UiRaycaster::RaycastTop(screenPoint);
}

bool EventSystem::IsPointerOverUI() const {
    return IsPointerOverUI(engine::Input::PointerPosition());
}

// Several objects may share the name, so each is tried until one can be clicked; if none can, the
// first one's problem is reported. True means the press and release were fed to engine::Input, not
// that the click handler has run.
bool EventSystem::ClickByName(std::string_view name, std::string& error) {
    std::vector<Behaviour*> behaviours;
    Runtime::FindObjectsOfType<Behaviour>(behaviours);
    std::string firstProblem;
    for (Behaviour* b : behaviours) {
        if (b->gameObject()->name != name || !b->isActiveAndEnabled() ||
            !dynamic_cast<IPointerClickHandler*>(b))
            continue;
        std::string problem;
        if (TryClick(*b, problem)) {
            error.clear();
            return true;
        }
        if (firstProblem.empty()) firstProblem = std::move(problem);
    }
    std::string quoted = "'" + std::string(name) + "'";
    if (!firstProblem.empty())
        error = std::move(firstProblem);
    else if (Runtime::Find(name))
        error = quoted + " is not clickable: it has no button, toggle or click handler";
    else
        error = "no active object named " + quoted;
    return false;
}

bool EventSystem::CanClick(const Behaviour& handler, Vector2& centre, std::string& problem) {
    std::string quoted = "'" + handler.gameObject()->name + "'";
    auto* rt = handler.GetComponent<RectTransform>();
    if (!rt) {
        problem = quoted + " has no RectTransform to click";
        return false;
    }
    if (auto* selectable = dynamic_cast<const Selectable*>(&handler);
        selectable && !selectable->IsInteractable()) {
        problem = quoted + " is not interactable";
        return false;
    }
    centre = rt->GetWorldRect().center();
    GameObject* hit = UiRaycaster::RaycastTop(centre);
    // Runs the same search as a real press, so a hit on a child counts as long as it climbs to
    // this very handler.
    if (FindHandler<IPointerClickHandler>(hit) != &handler) {
        problem = hit ? quoted + " is covered by '" + hit->name + "' at " + PointText(centre)
                      : quoted + " takes no pointer hit at its centre " + PointText(centre);
        return false;
    }
    return true;
}

bool EventSystem::TryClick(Behaviour& handler, std::string& problem) {
    Vector2 centre;
    if (!CanClick(handler, centre, problem)) return false;
    engine::Input::FeedPointerPress(centre);
    engine::Input::FeedPointerRelease(centre);
    return true;
}

} // namespace engine
