#pragma once
// A designer-set text shared by its readers: links and addresses.
#include <string>

#include "src/core/assets/VariableAsset.h"

class StringVariable : public VariableAsset<std::string> {};
