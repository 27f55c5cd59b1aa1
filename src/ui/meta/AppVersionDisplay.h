#pragma once
// Shows the application's version in the label on its object, once, when created.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}

class AppVersionDisplay : public engine::Behaviour {
public:
    engine::Ref<engine::Text> text;

    void Awake() override;
};
