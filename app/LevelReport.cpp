#include "LevelReport.h"

#include <cstdio>

#include "engine/core/Time.h"
#include "src/core/events/LevelFinished.h"
#include "src/core/events/LevelStarted.h"
#include "src/level/Coin.h"

LevelReport::LevelReport() {
    LevelStarted::AddListener<&LevelReport::OnLevelStarted>(this);
    LevelFinished::AddListener<&LevelReport::OnLevelFinished>(this);
}

LevelReport::~LevelReport() {
    LevelStarted::RemoveListener<&LevelReport::OnLevelStarted>(this);
    LevelFinished::RemoveListener<&LevelReport::OnLevelFinished>(this);
}

void LevelReport::OnLevelStarted(const LevelStarted&) {
    startedAt = engine::Time::timeAsDouble;
}

void LevelReport::OnLevelFinished(const LevelFinished& e) {
    // A LevelFinished with no level started (a script may raise one) is no level played.
    if (startedAt < 0) return;
    const std::string_view result = ToString(e.LevelResult);
    std::printf("{\"level\":%d,\"result\":\"%.*s\",\"score\":%d,\"seconds\":%.2f}\n", e.DisplayIndex(),
                static_cast<int>(result.size()), result.data(), Coin::scoreTotal,
                engine::Time::timeAsDouble - startedAt);
    // A reader following the run sees each level as it ends, also through a pipe.
    std::fflush(stdout);
    startedAt = -1;
}
