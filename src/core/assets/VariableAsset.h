#pragma once
// Shared base of the designer variables: a data asset holding one public Value. Components that
// hold a Ref to the same variable share it, so a value assigned at run time is seen by all of them
// until the process ends; nothing is saved.
#include "src/core/assets/DataAsset.h"

template <class TValue> class VariableAsset : public DataAsset {
public:
    TValue Value{};
};
