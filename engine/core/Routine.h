#pragma once
// Routines: C++20 coroutines that a component runs over several frames.
//
//   Routine Blink() {
//       co_await WaitForSeconds{0.5f};      // game time: follows Time::timeScale
//       co_await WaitForSecondsRealtime{1};  // unscaled time
//       co_await NextFrame{};
//       co_await Other();                    // runs another routine to its end
//   }
//   StartRoutine(Blink());
#include <cstddef>
#include <cstdint>
#include <exception>
#include <utility>

#include "engine/core/Coroutine.h"

namespace engine {

using RoutineId = std::uint64_t;
struct RoutineTask;

enum class WaitKind : std::uint8_t { None, NextFrame, GameTime, Realtime };

class Routine {
public:
    struct promise_type;
    using Handle = coro::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        coro::coroutine_handle<> await_suspend(Handle finished) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        coro::coroutine_handle<> continuation;
        RoutineTask* task = nullptr;
        std::exception_ptr error;

        // Routine frames are recycled by size, so a routine started in steady play allocates
        // nothing once one of its size has run before.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };

    Routine() = default;
    explicit Routine(Handle h) : handle(h) {}
    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle = std::exchange(other.handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    Handle Release() { return std::exchange(handle, {}); }
    bool Valid() const { return static_cast<bool>(handle); }

    // Awaiting a routine from another runs it inside the same task until it ends.
    bool await_ready() const noexcept { return !handle || handle.done(); }
    template <class P> coro::coroutine_handle<> await_suspend(coro::coroutine_handle<P> parent) noexcept {
        return Enter(parent, parent.promise().task);
    }
    void await_resume() {
        if (handle && handle.promise().error) std::rethrow_exception(handle.promise().error);
    }

private:
    coro::coroutine_handle<> Enter(coro::coroutine_handle<> parent, RoutineTask* task) noexcept;
    void Reset() {
        if (handle) handle.destroy();
        handle = {};
    }
    Handle handle;
};

// The scheduler's record of one started routine: the innermost frame to resume and what it waits for.
struct RoutineTask {
    Routine::Handle root;
    coro::coroutine_handle<> current;
    class Behaviour* owner = nullptr;
    RoutineId id = 0;
    WaitKind wait = WaitKind::None;
    double resumeAt = 0;             // in game or real time, by wait kind
    std::int64_t notBeforeFrame = 0; // a wait never ends in the frame it began
    bool running = false;
    bool stopRequested = false;
    bool finished = false;
};

namespace detail {
// Records the wait on the task of the suspending routine. Returns false when there is no task
// (a routine awaited outside the scheduler), in which case the awaiter does not suspend.
bool BeginWait(RoutineTask* task, WaitKind kind, double seconds);
} // namespace detail

template <WaitKind Kind> struct TimedWait {
    float seconds = 0;
    bool await_ready() const noexcept { return false; }
    template <class P> bool await_suspend(coro::coroutine_handle<P> h) const noexcept {
        return detail::BeginWait(h.promise().task, Kind, seconds);
    }
    void await_resume() const noexcept {}
};

struct WaitForSeconds : TimedWait<WaitKind::GameTime> {};
struct WaitForSecondsRealtime : TimedWait<WaitKind::Realtime> {};
struct NextFrame : TimedWait<WaitKind::NextFrame> {};

} // namespace engine
