#pragma once
// The base of every screen: it owns one content group and shows or hides it with a short fade and
// scale, never touching its own object, so a hidden panel still hears its events. Panels show and
// hide themselves in answer to events; they never call each other.
//
// Show and Hide may come at any time, also mid-animation: the running animation is completed
// first, so the hooks of every started animation run exactly once and in order. OnShow and OnHide
// run from the tween update (the next one, even without animation), never inside Show or Hide.
// Until the show animation has ended the content takes no pointer hits.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"

class EscapeClicked;
namespace engine {
class CanvasGroup;
}

class Panel : public engine::Behaviour {
public:
    static constexpr float DefaultAnimationDuration = 0.25f;

    Panel();
    ~Panel() override;

    // Designer data: the content group whose object the panel activates and deactivates.
    engine::Ref<engine::CanvasGroup> content;
    float animationDuration = DefaultAnimationDuration;
    bool useFadeAnimation = true;
    bool useScaleAnimation = true;
    float scaleOvershoot = 1;

    void Start() override;
    void OnDestroy() override;

    virtual void Show(bool shouldAnimate);
    virtual void Hide(bool shouldAnimate);

    bool wasShown() const { return shown; }
    // From the moment Show is called until Hide is called, whatever the animation does.
    bool isShown() const { return showing; }

    // Every panel that exists, in creation order: tools ask it which screens are up.
    static const std::vector<Panel*>& All() { return all; }

protected:
    // Raises BackToHomeRequested while shown. Subclasses that want the back key subscribe it.
    virtual void OnEscapeClicked(const EscapeClicked& e);
    // Subclasses that override these call the base first.
    virtual void OnShow();
    virtual void OnHide();

    // Subscribes OnEscapeClicked (its override); the subscription ends with the panel.
    void ListenToEscape();

private:
    void Animate(float alpha, float scale, engine::Ease ease, bool shouldAnimate, bool showing);
    void CompleteRunningAnimation();
    void HandleEscape(const EscapeClicked& e) { OnEscapeClicked(e); }

    engine::Sequence animationSequence;
    bool shown = false;
    bool showing = false;
    bool escapeSubscribed = false;
    static inline std::vector<Panel*> all;
};
