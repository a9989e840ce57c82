#pragma once

#include <map>
#include <vector>

#include "economy/LevelUpStore.h"
#include "engine/core/Weak.h"
#include "ui/UIBase.h"

namespace gillwick {

class LevelItem;

// The level grid of the world screen's lower view. The states of a world's levels are read
// from the progression store once per world while the window lives, so paging between worlds
// does not walk the store again.
class LevelScreen : public UIBase {
  public:
    std::map<int, std::vector<LevelUpStore::State>> cachedData;
    // The fifteen buttons, level 1 first.
    std::vector<engine::Weak<LevelItem>> levelItems;

    ~LevelScreen() override;

    void OnLevelClick(const LevelItem& item);
    void ClearCachedLevelStates();
    void SetCachedLevelsStateForWorld(int world);
    void RefreshGUIForWorld(int world);
};

}  // namespace gillwick
