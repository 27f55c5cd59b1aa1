/*
 * Looks up the current backend on each call, so a change of platform applies immediately.
 */
#include "engine/platform/Haptics.h"

#include "engine/platform/Platform.h"

namespace engine {

void Haptics::Play(HapticKind kind) {
    if (kind == HapticKind::None) return;
    if (Platform* platform = Platform::Current()) platform->Vibrate(kind);
}

} // namespace engine
