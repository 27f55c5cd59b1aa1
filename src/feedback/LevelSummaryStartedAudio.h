#pragma once
// Plays when the level summary shows.
#include "src/core/events/LevelSummaryStarted.h"
#include "src/feedback/EventAudio.h"

class LevelSummaryStartedAudio final : public EventAudio<LevelSummaryStarted> {};
