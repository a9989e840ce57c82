/*
 * Registers the templates and then the scenes in build order. Level scenes are only named here;
 * their files are parsed when the scene is built, through a callback that keeps its own paths.
 */
#include "content/SceneCatalogue.h"

#include <filesystem>

#include "content/AssetFolders.h"
#include "content/FishTemplates.h"
#include "content/HouseAdvertTemplate.h"
#include "content/LevelFile.h"
#include "content/LevelSceneBuilder.h"
#include "content/MenuScene.h"
#include "content/ScoreTextTemplate.h"
#include "content/SplashScene.h"
#include "content/WindowCatalogue.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneManager.h"

namespace gillwick::content {
namespace {

// The level file is read when its scene loads; the game checked every file at start.
void BuildLevel(const std::filesystem::path& file, const std::filesystem::path& art,
                engine::Scene& scene) {
    LevelFile::Result read = LevelFile::Load(file, art);
    // A level that fails to load logs each of its errors and adds nothing to the scene.
    if (!read.level) {
        for (const std::string& error : read.errors) {
            engine::Log::Error(error);
        }
        return;
    }
    LevelSceneBuilder::Build(scene, *read.level);
}

}  // namespace

void SceneCatalogue::Register(engine::SceneManager& scenes) {
    FishTemplates::RegisterAll();
    ScoreTextTemplate::Register();
    WindowCatalogue::Register();
    HouseAdvertTemplate::Register();
    scenes.AddToBuild("splash", SplashScene::Build);
    scenes.AddToBuild("menu", MenuScene::Build);
    const AssetFolders& folders = AssetFolders::Current();
    for (int world = 1; world <= LevelFile::WORLDS; ++world) {
        for (int level = 1; level <= LevelFile::LEVELS_PER_WORLD; ++level) {
            std::string name = LevelFile::SceneName(world, level);
            std::filesystem::path file = LevelFile::PathOf(folders.Levels(), name);
            // With an error code the check does not throw; a path that cannot be read counts as no
            // file.
            std::error_code failure;
            if (!std::filesystem::is_regular_file(file, failure)) {
                // Skipped levels leave no gap in the numbering. Without "1-3", scene 3 is "1-2"
                // and scene 4 is "1-4", so find a level by name.
                continue;
            }
            scenes.AddToBuild(name, [file, art = folders.Art()](engine::Scene& scene) {
                BuildLevel(file, art, scene);
            });
        }
    }
}

}  // namespace gillwick::content
