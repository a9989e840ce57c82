/*
 * Checks the level's startEndLevelBonus flag every frame from Start on and completes the part once
 * it is set.
 */
#include "ui/FinishPartLast.h"

#include "level/GameController.h"

namespace gillwick {

FinishPartLast::~FinishPartLast() = default;

void FinishPartLast::Start() {
    gc = Level();
    StartRoutine(WatchLevelEnd());
}

engine::Routine FinishPartLast::WatchLevelEnd() {
    while (!gc || !gc->startEndLevelBonus) {
        co_await engine::NextFrame{};
    }
    Complete();
}

}  // namespace gillwick
