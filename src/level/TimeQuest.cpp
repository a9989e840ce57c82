/*
 * Keeps the play time in `sec` and in the run value, which AfterScore then replaces with the final
 * score. RefreshTime has to run before AfterScore, which compares `sec` with the target.
 */
#include "level/TimeQuest.h"

#include "platform/Level.h"
#include "platform/RecordMission.h"
#include "platform/Score.h"

namespace gillwick {

TimeQuest::TimeQuest(platform::RecordMission& mission, platform::Score& score)
    : Quest(mission, score, "pass stage in time"), rg(&mission.recordGate()) {
    // A term: each language writes its own short word for seconds.
    unit = "s";
}

double TimeQuest::GetTime(const platform::Level& level) {
    return static_cast<double>(level.GetPlayDurationMillis()) / 1000.0;
}

void TimeQuest::RefreshTime(const platform::Level& level) {
    sec = GetTime(level);
    score->SetTempScore(sec);
}

void TimeQuest::AfterScore() {
    if (sec > rg->DesiredRecord()) {
        score->SetTempScore(0.0);
    } else {
        // With a target of 60 and 45 seconds played, the run value becomes 105.
        score->SetTempScore(rg->DesiredRecord() + score->GetTempScore());
    }
}

}  // namespace gillwick
