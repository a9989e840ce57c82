/*
 * Shows a hint and checks the fish's growth level every frame; a fish already at the limit
 * completes the part without waiting a frame.
 */
#include "ui/FinishPart.h"

#include "level/GameController.h"
#include "level/MainFish.h"

namespace gillwick {

FinishPart::~FinishPart() = default;

void FinishPart::Start() {
    gc = Level();
    ShowHint(hint, true);
    StartRoutine(WatchGrowth());
}

void FinishPart::DeleteAll() {
    ShowHint(hint, false);
}

engine::Routine FinishPart::WatchGrowth() {
    while (!gc || gc->mainFish == nullptr || gc->mainFish->currentLevel < limit) {
        co_await engine::NextFrame{};
    }
    Complete();
}

}  // namespace gillwick
