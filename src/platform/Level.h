#pragma once

#include <cstdint>
#include <string>

#include "platform/World.h"

namespace platform {

// A world that is played: it starts, pauses and ends, and measures its play time on the
// engine's real-time clock (so a headless run, stepped at a fixed rate, measures the same time
// every time). Pausing stops the clock.
class Level : public World {
  public:
    enum class State { Idle, Running, Paused, Ended };

    explicit Level(std::string id);

    // Starts a play from 0, or resumes a paused one. False, changing nothing, while it runs.
    bool Start();
    // Starts a play from 0 whatever the level was doing, so a paused play that was left
    // without an end does not carry its time into the next one.
    void StartNewPlay();
    void Pause();
    // Ends the play and stops its clock. Completed: the level is marked completed, and each
    // score's run value becomes its record when better (completing the missions that reach
    // their target) and goes back to 0. Not completed: the run values stay for the caller to
    // show and reset. False when saving failed.
    bool End(bool completed);

    // The play time of the current (or last ended) play, pauses left out.
    std::int64_t GetPlayDurationMillis() const;
    State state() const { return state_; }

  private:
    void BeginPlay();

    State state_ = State::Idle;
    double startedAt_ = 0.0;
    double elapsed_ = 0.0;
};

}  // namespace platform
