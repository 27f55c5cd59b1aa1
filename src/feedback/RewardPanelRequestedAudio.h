#pragma once
// Plays when the reward panel is asked for.
#include "src/core/events/RewardPanelRequested.h"
#include "src/feedback/EventAudio.h"

class RewardPanelRequestedAudio final : public EventAudio<RewardPanelRequested> {};
