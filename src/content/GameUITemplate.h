#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
}

namespace gillwick::content {

// The in-level display, "Prefabs/Menu/GameUI": the growth bar with its fish icons, the combo
// counter, the cached coin and gem counters and the pause button, drawn by a camera of its
// own on the UI layer, each part held to a corner or edge of that camera's view so the display
// fits 16:9 and 4:3 alike. The anchored places "Spells", "Ability" and "Quests" hold the
// power-up buttons, the ability bar and the mission list.
//   GameUI
//   ├─ UICamera
//   ├─ Hungry        growth bar (ProgressBar on Fill)
//   │  ├─ FishSprites   Line (the track) and the icon slots Icon0..Icon5
//   │  └─ Fill
//   ├─ Combo         Sprite (Ring, Count)
//   ├─ Currency      CoinIcon, Coins, GemIcon, Gems
//   ├─ Pause
//   ├─ Spells
//   ├─ Ability
//   └─ Quests
class GameUITemplate {
  public:
    static constexpr std::string_view PATH = "Prefabs/Menu/GameUI";
    // Icon slots along the growth bar.
    static constexpr int ICON_SLOTS = 6;

    static void Register();
    static void Build(engine::GameObject& root);
    // The fish-icon collection: the art of each frame, indexed by a fish's spriteId. The
    // growth-bar icons and the thought cloud both show frames of it.
    static const std::vector<std::string>& FishIconFrames();
};

}  // namespace gillwick::content
