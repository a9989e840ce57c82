#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>

namespace engine {

class RoutineScheduler;
struct RoutineEntry;

// Waits a routine can co_await. Each resumes at the earliest in the routine phase of the next
// frame (after Update), so a loop of waits never spins within one frame.
struct NextFrame {};
// Seconds of game time: stands still while the time scale is 0.
struct Seconds {
    double seconds;
};
// Seconds of the unscaled clock: runs on while the game is frozen.
struct RealSeconds {
    double seconds;
};
// Resumes in the first routine phase in which the predicate is true.
struct Until {
    std::function<bool()> predicate;
};

// Names a started routine; awaiting a handle waits until that routine has ended.
class RoutineHandle {
  public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::uint64_t id) : id_(id) {}
    std::uint64_t id() const { return id_; }
    bool valid() const { return id_ != 0; }
    bool operator==(const RoutineHandle&) const = default;

  private:
    std::uint64_t id_ = 0;
};

// A timed routine: a coroutine run by the engine's scheduler on behalf of a behaviour.
// Awaiting another Routine runs it as a child and resumes when it ends.
class Routine {
  public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct WaitAwaiter {
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<>) const noexcept {}
        void await_resume() const noexcept {}
    };
    struct ChildAwaiter {
        promise_type& parent;
        Handle child;
        bool await_ready() const noexcept { return false; }
        // Starts the child at once; the parent only suspends when the child has not ended.
        bool await_suspend(std::coroutine_handle<>) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        RoutineEntry* entry = nullptr;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;

        WaitAwaiter await_transform(NextFrame wait) noexcept;
        WaitAwaiter await_transform(Seconds wait) noexcept;
        WaitAwaiter await_transform(RealSeconds wait) noexcept;
        WaitAwaiter await_transform(Until wait) noexcept;
        WaitAwaiter await_transform(RoutineHandle wait) noexcept;
        ChildAwaiter await_transform(Routine&& child) noexcept;
    };

    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Hands the coroutine over to the scheduler.
    Handle Release() {
        Handle released = handle_;
        handle_ = nullptr;
        return released;
    }

  private:
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle handle_;
};

}  // namespace engine
