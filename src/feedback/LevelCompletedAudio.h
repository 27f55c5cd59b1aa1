#pragma once
// Plays when the level's progress reaches exactly what it requires; smaller steps play nothing.
#include "src/core/events/LevelProgressAdded.h"
#include "src/feedback/EventAudio.h"

class LevelCompletedAudio final : public EventAudio<LevelProgressAdded> {
protected:
    bool ShouldPlay(const LevelProgressAdded& e) const override {
        return e.TotalProgress == e.RequiredProgress;
    }
};
