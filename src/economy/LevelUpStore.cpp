/*
 * Answers lock, star and opening questions by reading the live tree through LevelUpAssets::worlds,
 * keeping no state of its own. Until the tree is built each level reads as LOCKED and no world can
 * be opened.
 */
#include "economy/LevelUpStore.h"

#include <algorithm>
#include <string>

#include "economy/LevelUpAssets.h"
#include "engine/log/Log.h"
#include "platform/Level.h"
#include "platform/World.h"

namespace gillwick {
namespace {

platform::World* WorldAt(int worldIndex) {
    if (worldIndex < 0 || worldIndex >= LevelUpAssets::WORLD_COUNT) {
        return nullptr;
    }
    return LevelUpAssets::worlds[static_cast<std::size_t>(worldIndex)];
}

}  // namespace

LevelUpStore::State LevelUpStore::GetLevelState(int worldIndex, int levelIndex) {
    // Checked first so that a missing world gives LOCKED without the error GetLevelByIndex would
    // log.
    if (WorldAt(worldIndex) == nullptr) {
        return State::LOCKED;
    }
    const platform::Level* level = GetLevelByIndex(worldIndex, levelIndex);
    if (level == nullptr) {
        return State::LOCKED;
    }
    // The level itself was found, so the one before it exists too. Index 0 has no predecessor and
    // skips the test.
    if (levelIndex > 0 && !GetLevelByIndex(worldIndex, levelIndex - 1)->IsCompleted()) {
        return State::LOCKED;
    }
    const auto completed =
        std::count_if(level->missions().begin(), level->missions().end(),
                      [](const auto& mission) { return mission->IsCompleted(); });
    switch (completed) {
        case 0:
            return State::STAR0;
        case 1:
            return State::STAR1;
        case 2:
            return State::STAR2;
        default:
            return State::STAR3;
    }
}

bool LevelUpStore::CanWorldBeOpened(int i) {
    const platform::World* world = WorldAt(i);
    return world != nullptr && world->CanStart();
}

platform::Level* LevelUpStore::GetLevelByIndex(int worldIndex, int levelIndex) {
    const platform::World* world = WorldAt(worldIndex);
    // The cast also gives null when the inner world is missing or is not a level.
    platform::Level* level =
        world != nullptr ? dynamic_cast<platform::Level*>(world->GetInnerWorldAt(levelIndex))
                         : nullptr;
    if (level == nullptr) {
        engine::Log::Error("there is no level " + std::to_string(levelIndex) + " in world " +
                           std::to_string(worldIndex) + " (both counted from 0)");
    }
    return level;
}

}  // namespace gillwick
