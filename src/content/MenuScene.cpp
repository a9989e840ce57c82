#include "content/MenuScene.h"

#include <optional>
#include <string>

#include "content/MenuStage.h"
#include "content/SoundTable.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "services/SoundManager.h"
#include "ui/MenuController.h"

namespace gillwick::content {
namespace {

// The command line's level, taken by the first menu controller of the run.
std::optional<MenuController::LevelChoice>& LevelAtStart() {
    static std::optional<MenuController::LevelChoice> choice;
    return choice;
}

SoundManager& AddSoundManager() {
    // Made switched off and woken once complete: the manager must not start without clips.
    engine::GameObject* object = engine::GameObject::Create(std::string(SoundManager::OBJECT_NAME));
    object->SetActive(false);
    auto& music = object->AddComponent<engine::AudioSource>();
    music.SetLoop(true);
    auto& effects = object->AddComponent<engine::AudioSource>();
    effects.playOnAwake = false;
    auto& manager = object->AddComponent<SoundManager>();
    manager.music = &music;
    manager.sound = &effects;
    SoundTable::Fill(manager);
    object->SetActive(true);
    return manager;
}

void AddMenuController(SoundManager& sounds) {
    engine::GameObject* object =
        engine::GameObject::Create(std::string(MenuController::OBJECT_NAME));
    object->SetActive(false);
    auto& controller = object->AddComponent<MenuController>();
    controller.sm = &sounds;
    controller.levelAtStart = LevelAtStart();
    object->SetActive(true);
    // Only the run's first controller stays; a later one is already on its way out.
    if (MenuController::instance() == &controller) {
        LevelAtStart().reset();
    }
}

}  // namespace

void MenuScene::ChooseLevelAtStart(int world, int level) {
    LevelAtStart() = MenuController::LevelChoice{world - 1, level - 1};
}

void MenuScene::Build(engine::Scene&) {
    MenuStage::AddCamera();
    MenuStage::AddBackdrop();
    MenuStage::AddLife();
    engine::GameObject::Create(std::string(MenuController::UI_OBJECT));
    // The run's first sound manager and controller stay for good; the copies a later load
    // brings destroy themselves as they wake.
    AddMenuController(AddSoundManager());
}

}  // namespace gillwick::content
