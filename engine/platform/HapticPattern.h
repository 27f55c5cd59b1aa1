#pragma once
// Each haptic as a plain vibration pattern: milliseconds of vibrating and of pausing, in turn,
// starting and ending with vibrating. Backends without a haptics engine play this instead: the
// browser hands it to navigator.vibrate; the desktop names it in its debug line. None is empty.
#include <span>

#include "engine/platform/PlatformTypes.h"

namespace engine {

class HapticPattern {
public:
    static std::span<const int> Of(HapticKind kind);
};

} // namespace engine
