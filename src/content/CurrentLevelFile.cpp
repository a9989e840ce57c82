/*
 * Turns the active scene's name into a level file path, loads that file and hands back its data,
 * falling back to a default LevelData for a scene of another kind or a failed load.
 */
#include "content/CurrentLevelFile.h"

#include <string>

#include "content/AssetFolders.h"
#include "content/LevelFile.h"
#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"

namespace gillwick::content {

LevelData CurrentLevelFile::Read() {
    const std::string& name = engine::Runtime::Current().scenes().activeScene().name();
    if (!LevelFile::IsSceneName(name)) {
        return {};
    }
    LevelFile::Result read =
        LevelFile::Load(LevelFile::PathOf(AssetFolders::Current().Levels(), name));
    if (!read.level) {
        for (const std::string& error : read.errors) {
            engine::Log::Error(error);
        }
        return {};
    }
    return *read.level;
}

}  // namespace gillwick::content
