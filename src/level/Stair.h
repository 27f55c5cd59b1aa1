#pragma once
// One link of the chain of rows the character walks along: every row's floor frame carries one.
// The template links the four rows of a module; the level builder links row 3 of one module to
// row 0 of the next. It has no behaviour of its own.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

class LevelModuleRow;

class Stair : public engine::Behaviour {
public:
    // The row was raised by a positive step; set by the builder and never cleared.
    bool isUp = false;
    // The next row's marker; empty only after the last row of the last bonus module.
    engine::Ref<Stair> stairNext;
    // The row this marker belongs to.
    engine::Ref<LevelModuleRow> levelModuleRow;
};
