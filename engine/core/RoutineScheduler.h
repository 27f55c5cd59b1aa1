#pragma once
// Runs the routines that components start: each runs at once up to its first wait, then resumes
// once a frame (after Update) when its wait is over. A routine belongs to its component and ends
// with it; finished records are kept for the next routine, so steady play allocates nothing here.
#include <memory>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class Behaviour;

class RoutineScheduler {
public:
    // 0 when the routine is empty or its object is inactive (logged).
    RoutineId Start(Behaviour* owner, Routine routine);
    void StopAll(Behaviour* owner);
    // Resumes every routine whose wait is over, in start order.
    void ResumeDue();
    // Moves finished records aside; the rest keep their start order.
    void Compact();
    // Ends every routine (for a reset).
    void FinishAll();

private:
    static bool WaitOver(const RoutineTask& task);
    void Finish(RoutineTask& task);
    void Resume(RoutineTask& task);
    // Finishes the routine, or asks it to end at its next wait when it is the one running now:
    // a routine cannot destroy its own running frame.
    void End(RoutineTask& task);

    std::vector<std::unique_ptr<RoutineTask>> routines;
    std::vector<std::unique_ptr<RoutineTask>> spareRoutines;
    bool someFinished = false;
    RoutineId nextId = 1;
};

} // namespace engine
