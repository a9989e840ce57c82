#include "content/SceneCatalogue.h"

#include "content/BootScene.h"
#include "engine/scene/SceneManager.h"

namespace gillwick::content {

void SceneCatalogue::Register(engine::SceneManager& scenes) {
    scenes.AddToBuild("splash", BootScene::Build);
}

}  // namespace gillwick::content
