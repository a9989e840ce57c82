/*
 * Polls the level's combo counter from a routine and opens the combo tip at the first count above
 * 0. ON_DESTROY_ATTENTION then completes the lesson; ON_LEVEL_END completes it with or without a
 * combo.
 */
#include "ui/ComboPart.h"

#include "core/GameEvents.h"
#include "engine/events/Events.h"
#include "level/ComboController.h"
#include "level/GameController.h"
#include "ui/MenuController.h"

namespace gillwick {

ComboPart::~ComboPart() = default;

void ComboPart::Start() {
    StartRoutine(WatchCombo());
}

void ComboPart::OnEnable() {
    engine::Events::Add(GameEvents::ON_DESTROY_ATTENTION, this, &ComboPart::OnDestroyAttention);
    engine::Events::Add(GameEvents::ON_LEVEL_END, this, &ComboPart::OnLevelEnd);
}

void ComboPart::OnDisable() {
    engine::Events::Remove(GameEvents::ON_DESTROY_ATTENTION, this, &ComboPart::OnDestroyAttention);
    engine::Events::Remove(GameEvents::ON_LEVEL_END, this, &ComboPart::OnLevelEnd);
}

void ComboPart::DeleteAll() {
    CloseAttention();
}

void ComboPart::OnDestroyAttention() {
    // Before a combo was seen the event cannot concern this tip, so it must not complete the
    // lesson.
    if (!show) {
        return;
    }
    Unfreeze();
    Complete();
}

void ComboPart::OnLevelEnd() {
    CloseAttention();
    Complete();
}

engine::Routine ComboPart::WatchCombo() {
    while (true) {
        co_await engine::Seconds{LOOK_SECONDS};
        // Looked up anew at each look; while the level or its combo controller is missing, the
        // routine goes on waiting.
        GameController* level = Level();
        if (level != nullptr && level->comboController != nullptr &&
            level->comboController->comboCount > 0) {
            show = true;
            // Without its window the lesson waits for the level's end.
            OpenAttention(MenuController::ATTENTION_COMBO);
            co_return;
        }
    }
}

}  // namespace gillwick
