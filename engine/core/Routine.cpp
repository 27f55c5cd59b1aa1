/*
 * Supplies the memory for routine frames, hands control between nested routines and records their
 * waits. Awaiting a routine goes through Enter, which makes the child the task's current frame;
 * when the child ends, FinalAwaiter makes the parent current again. BeginWait only writes to the
 * task, and the scheduler reads that later to decide when to resume.
 */
#include "engine/core/Routine.h"

#include "engine/core/Time.h"

namespace engine {

namespace {

// Free lists of routine frames in 64-byte steps up to 4 KiB; larger frames go to the heap.
constexpr std::size_t FrameStep = 64;
constexpr std::size_t PooledSteps = 64;

struct FreeFrame {
    FreeFrame* next;
};

FreeFrame*& FreeFrames(std::size_t step) {
    static FreeFrame* lists[PooledSteps] = {};
    return lists[step];
}

// Rounds up to a zero-based step: 64 bytes give 0, 65 give 1, 4096 give 63, and 4097 give 64,
// which is past the pool.
std::size_t StepOf(std::size_t size) {
    return (size + FrameStep - 1) / FrameStep - 1;
}

} // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    std::size_t step = StepOf(size);
    if (step >= PooledSteps) return ::operator new(size);
    if (FreeFrame* frame = FreeFrames(step)) {
        FreeFrames(step) = frame->next;
        return frame;
    }
    // Allocates the whole step, not just size, so a later frame of the same step fits this block.
    return ::operator new((step + 1) * FrameStep);
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    std::size_t step = StepOf(size);
    if (step >= PooledSteps) {
        ::operator delete(frame);
        return;
    }
    auto* free = static_cast<FreeFrame*>(frame);
    free->next = FreeFrames(step);
    FreeFrames(step) = free;
}

coro::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle finished) noexcept {
    promise_type& promise = finished.promise();
    if (promise.continuation) {
        // A nested routine ended: its parent carries on in the same task.
        if (promise.task) promise.task->current = promise.continuation;
        return promise.continuation;
    }
    // With no parent, control goes back to the caller of resume().
    return coro::noop_coroutine();
}

coro::coroutine_handle<> Routine::Enter(coro::coroutine_handle<> parent, RoutineTask* task) noexcept {
    promise_type& promise = handle.promise();
    promise.continuation = parent;
    promise.task = task;
    if (task) task->current = handle;
    // The child is still suspended at its start; returning its handle is what runs it.
    return handle;
}

namespace detail {
bool BeginWait(RoutineTask* task, WaitKind kind, double seconds) {
    if (!task) return false;
    task->wait = kind;
    // A wait of 0 seconds begun in frame 10 ends in frame 11 at the earliest.
    task->notBeforeFrame = Time::frameCount + 1;
    if (kind == WaitKind::GameTime)
        task->resumeAt = Time::timeAsDouble + seconds;
    else if (kind == WaitKind::Realtime)
        task->resumeAt = Time::unscaledTimeAsDouble + seconds;
    return true;
}
} // namespace detail

} // namespace engine
