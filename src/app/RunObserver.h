#pragma once

#include <cstdint>

namespace gillwick {
class MovableObject;
}

namespace gillwick::app {

class RunReport;

// Follows a run through the game's events and, at the end, reads the level's state into the
// report: the player's meals, deaths, growth level, the outcome and the coins. Meals, deaths and
// the outcome are those of the level played last.
class RunObserver {
  public:
    explicit RunObserver(RunReport& report);
    ~RunObserver();
    RunObserver(const RunObserver&) = delete;
    RunObserver& operator=(const RunObserver&) = delete;

    // Copies what the running level shows now into the report.
    void Finish();
    // Between frames: notes what the level display shows before the display goes.
    void Watch();
    // The level was won or lost: a headless run without a limit can end.
    bool Decided();

  private:
    void StartRound();
    void OnPostKill(MovableObject* eater, MovableObject* eaten);
    void OnMainFishDie(int deaths);
    void OnLevelFinished();
    void ReportMissions();
    // What the level display's mission list shows now.
    void WatchMissionList();

    RunReport& report_;
    bool decided_ = false;
    // The coin balance when the run first saw it loaded; -1 until then.
    std::int64_t startCoins_ = -1;
    int sceneListener_ = 0;
};

}  // namespace gillwick::app
