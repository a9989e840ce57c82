#pragma once

#include <string>

namespace platform {
class RecordMission;
class Score;
}  // namespace platform

namespace gillwick {

// One mission of a level: counts progress into its score's run value while the level is
// played; the progression store turns the run value into a record at a won end, which
// completes the mission once the record reaches the mission's target.
class Quest {
  public:
    virtual ~Quest();
    Quest(const Quest&) = delete;
    Quest& operator=(const Quest&) = delete;

    // Runs once when the level is won, after `current` was taken.
    virtual void AfterScore() {}

    platform::RecordMission* mission;
    platform::Score* score;
    // The localisation term of the mission's text.
    std::string description;
    // The localisation term of the unit shown after the target in the progress text; empty for
    // a count.
    std::string unit;
    // The progress shown in the mission list, copied from the score at pause and at the end.
    double current = 0.0;

  protected:
    Quest(platform::RecordMission& mission, platform::Score& score, std::string description);
};

}  // namespace gillwick
