#pragma once
// Keys of the preference store were deleted; the savable sets reload their documents.
#include "src/core/events/Event.h"

class PrefsChanged : public Nimbo::Event<PrefsChanged> {
public:
    static constexpr const char* ClassName = "PrefsChanged";
    PrefsChanged() = default;
};
