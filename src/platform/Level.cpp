/*
 * Keeps the state and play clock of a level. elapsed_ holds the seconds of the finished stretches
 * and startedAt_ the moment the running one began; Pause adds the running stretch to elapsed_, and
 * the duration is the sum of both. End stops the clock and leaves the saving to the store.
 */
#include "platform/Level.h"

#include <cmath>
#include <utility>

#include "engine/core/Runtime.h"
#include "engine/events/Events.h"
#include "engine/log/Log.h"
#include "platform/Progression.h"
#include "platform/ProgressionEvents.h"

namespace platform {
namespace {

// The clock Time::realtimeSinceStartup reads, at full precision: long sessions keep
// millisecond accuracy.
double Now() {
    return engine::Runtime::Current().time().realtimeSinceStartup;
}

}  // namespace

Level::Level(std::string id) : World(std::move(id)) {}

bool Level::Start() {
    if (state_ == State::Running) {
        return false;
    }
    if (state_ == State::Paused) {
        // A resumed play keeps elapsed_ and raises no LEVEL_STARTED; the paused time is never
        // added.
        startedAt_ = Now();
        state_ = State::Running;
        return true;
    }
    BeginPlay();
    return true;
}

void Level::StartNewPlay() {
    BeginPlay();
}

void Level::BeginPlay() {
    elapsed_ = 0.0;
    startedAt_ = Now();
    state_ = State::Running;
    engine::Events::Raise(ProgressionEvents::LEVEL_STARTED, *this);
}

void Level::Pause() {
    if (state_ != State::Running) {
        return;
    }
    elapsed_ += Now() - startedAt_;
    state_ = State::Paused;
}

bool Level::End(bool completed) {
    // Must come before the state changes: Pause adds the last stretch only while the level is
    // Running.
    Pause();
    state_ = State::Ended;
    if (store() == nullptr) {
        engine::Log::Error("progression: the level '" + id() +
                           "' cannot end before it is handed to a store");
        return false;
    }
    return store()->EndLevel(*this, completed);
}

std::int64_t Level::GetPlayDurationMillis() const {
    // With 12.5 s in elapsed_ and 3.25 s running, the result is 15750.
    const double running = state_ == State::Running ? Now() - startedAt_ : 0.0;
    return std::llround((elapsed_ + running) * 1000.0);
}

}  // namespace platform
