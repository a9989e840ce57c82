#include "content/SceneCatalogue.h"

#include "engine/scene/SceneManager.h"

namespace gillwick::content {

void SceneCatalogue::Register(engine::SceneManager& scenes) {
    scenes.AddToBuild("splash", [](engine::Scene&) {});
}

}  // namespace gillwick::content
