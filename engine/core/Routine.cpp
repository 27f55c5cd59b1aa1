#include "engine/core/Routine.h"

#include "engine/core/Time.h"

namespace engine {

coro::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle finished) noexcept {
    promise_type& promise = finished.promise();
    if (promise.continuation) {
        // A nested routine ended: its parent carries on in the same task.
        if (promise.task) promise.task->current = promise.continuation;
        return promise.continuation;
    }
    return coro::noop_coroutine();
}

coro::coroutine_handle<> Routine::Enter(coro::coroutine_handle<> parent, RoutineTask* task) noexcept {
    promise_type& promise = handle.promise();
    promise.continuation = parent;
    promise.task = task;
    if (task) task->current = handle;
    return handle;
}

namespace detail {
bool BeginWait(RoutineTask* task, WaitKind kind, double seconds) {
    if (!task) return false;
    task->wait = kind;
    task->notBeforeFrame = Time::frameCount + 1;
    if (kind == WaitKind::GameTime)
        task->resumeAt = Time::timeAsDouble + seconds;
    else if (kind == WaitKind::Realtime)
        task->resumeAt = Time::unscaledTimeAsDouble + seconds;
    return true;
}
} // namespace detail

} // namespace engine
