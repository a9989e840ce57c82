#pragma once

#include "level/Quest.h"

namespace platform {
class Level;
class RecordGate;
}  // namespace platform

namespace gillwick {

// Finish the level within a number of seconds of play time.
class TimeQuest : public Quest {
  public:
    TimeQuest(platform::RecordMission& mission, platform::Score& score);

    // The level's play time so far, in seconds.
    static double GetTime(const platform::Level& level);
    // Takes the level's play time into `sec` and the run value.
    void RefreshTime(const platform::Level& level);
    // Within the time, the run value becomes the target plus the play time, which reaches the
    // target and so completes the mission; slower, it becomes 0.
    void AfterScore() override;

    // The mission's record gate.
    platform::RecordGate* rg;
    // The play time in seconds at the last refresh.
    double sec = 0.0;
};

}  // namespace gillwick
