/*
 * Apply raises the score only when the running count exceeds it, so a shorter later combo adds
 * nothing.
 */
#include "level/ComboQuest.h"

#include "platform/Score.h"

namespace gillwick {

ComboQuest::ComboQuest(platform::RecordMission& mission, platform::Score& score)
    : Quest(mission, score, "get combo") {}

void ComboQuest::Apply() {
    count += 1;
    if (score->GetTempScore() < count) {
        score->Inc(1.0);
    }
}

}  // namespace gillwick
