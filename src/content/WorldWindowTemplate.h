#pragma once

namespace engine {
class GameObject;
}

namespace gillwick::content {

// The world screen ("Prefabs/Menu/WorldScreen"), two views one above the other:
//   WorldScreen            WorldScreen
//   ├─ World               the upper view, at height 0
//   │  ├─ Ribbon           "Worlds"
//   │  └─ WorldObjects     LockObjects: what goes inert while the levels are shown
//   │     ├─ Back          to the main screen
//   │     ├─ WorldStrip    SnapScrollArea over Cards: WorldCard1, WorldCard2, WorldCardSoon
//   │     │                (WorldScreenItem: Picture, Title, Shade, Frame, Lock, Unlock)
//   │     ├─ PrevWorld, NextWorld
//   └─ Level               the lower view, placed below the upper one as the window starts;
//                          hidden while the world cards are shown
//      ├─ Ribbon           "Choose a level"
//      ├─ LevelBack        back to the worlds
//      └─ LevelScreen      LevelScreen: Level1 … Level15 (LevelItem: Number, Lock, Star1-3,
//                          StarPlace1-3)
class WorldWindowTemplate {
  public:
    static void Build(engine::GameObject& root);
};

}  // namespace gillwick::content
