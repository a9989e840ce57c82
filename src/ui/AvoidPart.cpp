/*
 * Shows the tip window, then the hint, and polls the fish's growth until the lesson is complete.
 * App::onTutor is shared state: Start raises it, and both ways out, completion and DeleteAll,
 * lower it.
 */
#include "ui/AvoidPart.h"

#include "core/App.h"
#include "core/GameEvents.h"
#include "engine/events/Events.h"
#include "level/GameController.h"
#include "level/MainFish.h"
#include "ui/MenuController.h"

namespace gillwick {

AvoidPart::~AvoidPart() = default;

void AvoidPart::Start() {
    // If no window opens, no close event will follow, so the hint is shown at once instead of in
    // OnDestroyAttention.
    if (!OpenAttention(MenuController::ATTENTION_GOLD_FISH)) {
        ShowHint(hint, true);
    }
    GameController* level = Level();
    mf = level != nullptr ? level->mainFish : nullptr;
    // A death from now on is the tutorial's to handle, not the game over's.
    App::onTutor = true;
    StartRoutine(WatchGrowth());
}

void AvoidPart::OnEnable() {
    engine::Events::Add(GameEvents::ON_DESTROY_ATTENTION, this, &AvoidPart::OnDestroyAttention);
}

void AvoidPart::OnDisable() {
    engine::Events::Remove(GameEvents::ON_DESTROY_ATTENTION, this, &AvoidPart::OnDestroyAttention);
}

void AvoidPart::DeleteAll() {
    App::onTutor = false;
    ShowHint(hint, false);
    CloseAttention();
}

void AvoidPart::OnDestroyAttention() {
    Unfreeze();
    ShowHint(hint, true);
}

engine::Routine AvoidPart::WatchGrowth() {
    while (true) {
        // Level 1 keeps waiting and level 2 completes; a missing fish also just waits for the next
        // look.
        if (mf && mf->currentLevel > 1) {
            App::onTutor = false;
            Complete();
            co_return;
        }
        co_await engine::Seconds{LOOK_SECONDS};
    }
}

}  // namespace gillwick
