/*
 * Shows the level states of one world on a fixed set of buttons and reports clicks as events.
 * RefreshGUIForWorld fills the cache for the world if needed, then paints each button from it.
 * Progress made after a world was cached shows only once ClearCachedLevelStates has run and the
 * grid is refreshed.
 */
#include "ui/LevelScreen.h"

#include "core/GameEvents.h"
#include "engine/events/Events.h"
#include "ui/LevelItem.h"

namespace gillwick {

LevelScreen::~LevelScreen() = default;

void LevelScreen::OnLevelClick(const LevelItem& item) {
    engine::Events::Raise(GameEvents::ON_LEVEL_SELECT, static_cast<int>(item.num));
}

void LevelScreen::ClearCachedLevelStates() {
    cachedData.clear();
}

void LevelScreen::SetCachedLevelsStateForWorld(int world) {
    // An existing entry is kept as it is, even an empty one cached while levelItems had no
    // buttons.
    if (cachedData.contains(world)) {
        return;
    }
    std::vector<LevelUpStore::State> states;
    states.reserve(levelItems.size());
    for (int i = 0; i < static_cast<int>(levelItems.size()); ++i) {
        states.push_back(LevelUpStore::GetLevelState(world, i));
    }
    cachedData.emplace(world, std::move(states));
}

void LevelScreen::RefreshGUIForWorld(int world) {
    SetCachedLevelsStateForWorld(world);
    // The call above guarantees an entry for this world, so at() cannot throw.
    const std::vector<LevelUpStore::State>& states = cachedData.at(world);
    // Both bounds are needed: the number of buttons may have changed since the states were cached.
    for (std::size_t i = 0; i < levelItems.size() && i < states.size(); ++i) {
        LevelItem* item = levelItems[i].Get();
        // A button destroyed in the meantime is skipped without shifting the states of the others.
        if (item == nullptr) {
            continue;
        }
        switch (states[i]) {
            case LevelUpStore::State::LOCKED:
                item->SetLock();
                break;
            case LevelUpStore::State::STAR0:
                item->SetStar(0);
                break;
            case LevelUpStore::State::STAR1:
                item->SetStar(1);
                break;
            case LevelUpStore::State::STAR2:
                item->SetStar(2);
                break;
            case LevelUpStore::State::STAR3:
                item->SetStar(3);
                break;
        }
    }
}

}  // namespace gillwick
