/*
 * Drives started routines through records held in start order. Start takes over the coroutine
 * frame and runs it to its first wait; ResumeDue later resumes those whose wait is over. Both go
 * through Resume, which calls Finish once the root is done or a stop was asked for. Finish
 * destroys the frame but leaves the record in the list, so loops keep their places until Compact
 * moves finished records to the spares.
 */
#include "engine/core/RoutineScheduler.h"

#include <exception>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

RoutineId RoutineScheduler::Start(Behaviour* owner, Routine routine) {
    if (!routine.Valid()) return 0;
    if (!owner->gameObject()->activeInHierarchy() || owner->IsDestroyPending()) {
        Log::Warning(owner->ClassName(), "a routine cannot start while the object is inactive");
        return 0;
    }
    std::unique_ptr<RoutineTask> task;
    if (!spareRoutines.empty()) {
        task = std::move(spareRoutines.back());
        spareRoutines.pop_back();
        *task = RoutineTask{};
    } else {
        task = std::make_unique<RoutineTask>();
    }
    task->root = routine.Release();
    task->current = task->root;
    task->owner = owner;
    task->id = nextId++;
    task->root.promise().task = task.get();
    // The record has its own heap block, so this reference survives the move below and growth of
    // the list during Resume.
    RoutineTask& started = *task;
    routines.push_back(std::move(task));
    // Counted before the first run, since a routine without a wait finishes, and is counted down,
    // inside Resume.
    ++Behaviour::RoutineAccess::Count(*owner);
    Resume(started); // runs up to its first wait, like a plain call
    return started.id;
}

void RoutineScheduler::StopAll(Behaviour* owner) {
    if (Behaviour::RoutineAccess::Count(*owner) == 0) return;
    for (auto& task : routines)
        if (task->owner == owner && !task->finished) End(*task);
}

void RoutineScheduler::End(RoutineTask& task) {
    if (task.running)
        task.stopRequested = true;
    else
        Finish(task);
}

void RoutineScheduler::ResumeDue() {
    // Walks by index because a resumed routine may start others and grow the list; those began
    // their wait in this frame, so WaitOver holds them back.
    for (std::size_t i = 0; i < routines.size(); ++i) {
        RoutineTask& task = *routines[i];
        if (task.finished || task.stopRequested || !WaitOver(task)) continue;
        Resume(task);
    }
    Compact();
}

void RoutineScheduler::Compact() {
    if (!someFinished) return;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < routines.size(); ++i) {
        if (routines[i]->finished)
            spareRoutines.push_back(std::move(routines[i]));
        else
            routines[kept++] = std::move(routines[i]);
    }
    routines.resize(kept);
    someFinished = false;
}

void RoutineScheduler::FinishAll() {
    for (auto& task : routines)
        Finish(*task);
    routines.clear();
    someFinished = false;
}

bool RoutineScheduler::WaitOver(const RoutineTask& task) {
    if (Time::frameCount < task.notBeforeFrame) return false;
    switch (task.wait) {
    case WaitKind::GameTime:
        // The margin absorbs rounding: 0.1 added ten times gives 0.9999999999999999, which still
        // ends a wait due at 1.0.
        return Time::timeAsDouble + 1e-9 >= task.resumeAt;
    case WaitKind::Realtime:
        return Time::unscaledTimeAsDouble + 1e-9 >= task.resumeAt;
    default:
        return true;
    }
}

void RoutineScheduler::Finish(RoutineTask& task) {
    if (task.finished) return;
    task.finished = true;
    if (task.root) task.root.destroy();
    task.root = {};
    task.current = {};
    if (task.owner) --Behaviour::RoutineAccess::Count(*task.owner);
    someFinished = true;
}

void RoutineScheduler::Resume(RoutineTask& task) {
    task.wait = WaitKind::None;
    task.running = true;
    // This may be a nested routine; when it ends, its parent carries on within the same call.
    task.current.resume();
    task.running = false;
    if (task.root.done()) {
        if (task.root.promise().error) {
            try {
                std::rethrow_exception(task.root.promise().error);
            } catch (const std::exception& e) {
                Log::Error(task.owner->ClassName(), std::string("routine failed: ") + e.what());
            } catch (...) {
                Log::Error(task.owner->ClassName(), "routine failed with an unknown exception");
            }
        }
        Finish(task);
    } else if (task.stopRequested) {
        // A stop asked for during the run is carried out only now, with the frame suspended.
        Finish(task);
    }
}

} // namespace engine
