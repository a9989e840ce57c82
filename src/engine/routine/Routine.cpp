/*
 * Connects coroutines to the scheduler of the current runtime. A co_await inside a routine goes
 * through one of the await_transform overloads, which stores on the routine's entry what it waits
 * for before the coroutine suspends; awaiting another Routine starts that one as a child instead.
 * All of them use the promise's entry pointer, which the scheduler sets before it first resumes
 * the coroutine.
 */
#include "engine/routine/Routine.h"

#include <exception>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "engine/routine/RoutineScheduler.h"

namespace engine {
namespace {

RoutineScheduler& Scheduler() {
    return Runtime::Current().routines();
}

}  // namespace

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        // A coroutine handle frees nothing by itself, so the frame held so far would leak if it
        // were just overwritten.
        if (handle_) {
            handle_.destroy();
        }
        handle_ = other.handle_;
        other.handle_ = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) {
        handle_.destroy();
    }
}

// The error goes no further than the log: the coroutine then reaches its final suspend and counts
// as done, so a parent awaiting it resumes as after a normal end.
void Routine::promise_type::unhandled_exception() noexcept {
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& error) {
        Log::Error(std::string("A routine stopped on an error: ") + error.what());
    } catch (...) {
        Log::Error("A routine stopped on an unknown error");
    }
}

Routine::WaitAwaiter Routine::promise_type::await_transform(NextFrame) noexcept {
    Scheduler().SetWait(*entry, {RoutineWait::Kind::Frame, 0.0, {}, 0});
    return {};
}

Routine::WaitAwaiter Routine::promise_type::await_transform(Seconds wait) noexcept {
    // The deadline is absolute: a wait of 0.15 s begun at time 10.0 is stored as 10.15.
    double until = Runtime::Current().time().time + wait.seconds;
    Scheduler().SetWait(*entry, {RoutineWait::Kind::GameTime, until, {}, 0});
    return {};
}

Routine::WaitAwaiter Routine::promise_type::await_transform(RealSeconds wait) noexcept {
    double until = Runtime::Current().time().realtimeSinceStartup + wait.seconds;
    Scheduler().SetWait(*entry, {RoutineWait::Kind::RealTime, until, {}, 0});
    return {};
}

Routine::WaitAwaiter Routine::promise_type::await_transform(Until wait) noexcept {
    Scheduler().SetWait(*entry, {RoutineWait::Kind::Predicate, 0.0, std::move(wait.predicate), 0});
    return {};
}

Routine::WaitAwaiter Routine::promise_type::await_transform(RoutineHandle wait) noexcept {
    Scheduler().SetWait(*entry, {RoutineWait::Kind::Routine, 0.0, {}, wait.id()});
    return {};
}

Routine::ChildAwaiter Routine::promise_type::await_transform(Routine&& child) noexcept {
    // Release keeps the awaited Routine's destructor from destroying the frame, which now belongs
    // to the scheduler.
    return {*this, child.Release()};
}

bool Routine::ChildAwaiter::await_suspend(std::coroutine_handle<>) noexcept {
    // True leaves the parent suspended; false makes it carry on at once, without waiting for a
    // frame.
    return Scheduler().StartChild(child, *parent.entry);
}

}  // namespace engine
