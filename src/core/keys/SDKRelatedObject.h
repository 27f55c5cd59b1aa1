#pragma once
// Marks a scene object as belonging to outside services (SdkFlags names them) and carries the
// designer's callbacks for a valid or an invalid service set-up. Nothing at run time evaluates
// the flags or fires the callbacks yet: a build step that checks the keys would; until then the
// object can only be removed with Destroy.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

class SDKRelatedObject : public engine::Behaviour {
public:
    std::vector<std::string> SdkFlags;
    std::function<void()> actionOnInvalidSDK;
    std::function<void()> actionOnValidSDK;

    // Destroys this component's object at once, not at the end of the frame.
    void Destroy();
};
