#pragma once

#include <cstdint>

namespace platform {
class Level;
}

namespace gillwick {

// What the menus ask of the worlds tree: a level's lock and star state, whether a world can be
// opened, and the level object at a world and level index (all zero-based).
class LevelUpStore {
  public:
    enum class State : std::int32_t { LOCKED = 0, STAR0 = 1, STAR1 = 2, STAR2 = 3, STAR3 = 4 };

    LevelUpStore() = delete;

    // LOCKED beyond the last world, or while the previous level of the world is not completed;
    // else STAR0..STAR3 by the completed missions. The first level of a world is never locked
    // here: whether the world itself is open is CanWorldBeOpened.
    static State GetLevelState(int worldIndex, int levelIndex);
    // The first world always; the second once its gate is open; false for any other index.
    static bool CanWorldBeOpened(int i);
    // Null (logged) for indexes outside the tree.
    static platform::Level* GetLevelByIndex(int worldIndex, int levelIndex);
};

}  // namespace gillwick
