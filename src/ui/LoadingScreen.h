#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Weak.h"
#include "ui/UIBase.h"

namespace engine {
class AsyncOperation;
class GameObject;
class TextMesh;
}  // namespace engine

namespace gillwick {

class ItemsItem;
class LoadingIndicator;
class QuestManager;
class SoundManager;

// The window every scene change after the splash goes through. Back to the menu it only
// covers the switch; into a level it loads the level behind the missions and a small shop of
// power-ups, and the level starts when the player taps once it is ready.
class LoadingScreen : public UIBase {
  public:
    // The load holds at this progress until the loaded scene may activate.
    static constexpr float HELD_PROGRESS = 0.9f;
    // Frames between the held load and the ready sign, so the sign never flashes up at once.
    static constexpr int READY_DELAY_FRAMES = 10;

    // Nobody can tap in a run without a player: the level then starts as soon as it is ready.
    static bool autoStart;

    LoadingIndicator* indicator = nullptr;
    engine::GameObject* ready = nullptr;
    engine::GameObject* buffs = nullptr;
    QuestManager* qManager = nullptr;
    // Names the level about to be played, "Level 1-2"; empty on the way to the menu.
    engine::TextMesh* levelTitle = nullptr;
    std::vector<ItemsItem*> items;
    bool isReady = false;
    std::shared_ptr<engine::AsyncOperation> async;
    engine::Weak<SoundManager> sm;

    ~LoadingScreen() override;

    void Load(std::string_view level);
    // A power-up row's buy button: the row is the ItemsItem among the control's parents.
    void Buy(engine::GameObject& control);
    void ScreenClick();
    void UpdatePrice();
    void UpdateCount();

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

  private:
    engine::Routine LoadMenu(std::string scene);
    engine::Routine LoadCor(std::string scene);
};

}  // namespace gillwick
