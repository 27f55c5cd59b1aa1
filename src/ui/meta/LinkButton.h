#pragma once
// A button that opens a designer-set address (a StringVariable) with the platform's opener, after
// the click feedback. It binds itself to the Button on its object.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "src/core/assets/StringVariable.h"

class LinkButton : public engine::Behaviour {
public:
    void Awake() override;

    // Plays the click feedback and opens the address; false when there is none or it was refused.
    bool Open();

protected:
    virtual const StringVariable* Address() const = 0;
};
