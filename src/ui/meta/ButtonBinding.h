#pragma once
// Binds a member of a behaviour to a Button's click through a handle, so a click that comes after
// the behaviour is gone does nothing.
//
//   ButtonBinding::Bind<&ClearPrefsButton::OnClick>(this);          // the Button on its object
//   ButtonBinding::Bind<&RatePanel::Submit>(this, rateSubmitButton); // a designer-set Button
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"

class ButtonBinding {
public:
    // False, with an error naming the object, when the object has no Button.
    template <auto Method, class T> static bool Bind(T* owner) {
        engine::Button* button = owner->template GetComponent<engine::Button>();
        if (!button) {
            engine::Log::Error(owner->ClassName(), owner->gameObject()->name + " has no Button to listen to");
            return false;
        }
        return Bind<Method>(owner, button);
    }
    // False when no button is given.
    template <auto Method, class T> static bool Bind(T* owner, engine::Button* button) {
        if (!button) return false;
        engine::Ref<T> self = owner;
        button->onClick.AddListener([self] {
            if (T* bound = self.get()) (bound->*Method)();
        });
        return true;
    }
};
