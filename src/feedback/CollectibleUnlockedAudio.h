#pragma once
// Plays when a collectible is unlocked.
#include "src/core/events/CollectibleUnlocked.h"
#include "src/feedback/EventAudio.h"

class CollectibleUnlockedAudio final : public EventAudio<CollectibleUnlocked> {};
