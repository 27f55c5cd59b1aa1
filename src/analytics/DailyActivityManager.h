#pragma once
// Reports the first session of each day and the streak of consecutive days (DailyActivityDetected),
// once per run of the game, one frame after the scene's start, when every listener and global
// parameter is in place. The last session and the streak live in the preference store:
//   "LastSession"           local date and time, "MM/dd/yyyy HH:mm:ss"
//   "ConsecutiveDaysCount"  the streak: 0 on a first day, +1 for each following day, back to 0
//                           after a gap or a clock set back to an earlier date
// The date is the WallClock's, which tests and --clock-offset-days move.
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "engine/platform/WallClock.h"

class DailyActivityManager : public engine::Behaviour {
public:
    static constexpr const char* LastSessionKey = "LastSession";
    static constexpr const char* ConsecutiveDaysCountKey = "ConsecutiveDaysCount";

    void Start() override;
    void DetectDailyActivity();

    static std::string FormatSession(const engine::LocalDateTime& time);
    // nullopt for text that is not a real date and time in that form.
    static std::optional<engine::LocalDateTime> ParseSession(std::string_view text);

    // The next start detects again, as a new run would. For tests.
    static void ForgetRun() { detectedThisRun = false; }

private:
    engine::Routine DetectAfterOneFrame();
    // The game scene is loaded again after every level; the day is told once per run.
    static inline bool detectedThisRun = false;
};
