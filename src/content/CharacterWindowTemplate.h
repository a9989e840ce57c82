#pragma once

namespace engine {
class GameObject;
}

namespace gillwick::content {

// The fish screen ("Prefabs/Menu/CharacterScreen"): the carousel on the left, the stat rows on
// the right.
//   CharacterScreen        CharacterScreen
//   ├─ Ribbon              "Your fish"
//   ├─ Back                back to the levels
//   ├─ FishStrip           SnapScrollArea over Fishes: Fish1, Fish2, Fish3 (CharacterItem:
//   │                      Name, Description (hidden, holds the term), Preview)
//   ├─ PrevFish, NextFish
//   ├─ SkinPicker          the first fish's colours: Colors (Color1-6) and ColorFrame
//   ├─ FishInfo            FishInfo: the shown fish's description
//   ├─ Unlock              opens the offer of a fish not owned yet
//   ├─ SpeedRow, ComboRow, AbilityRow   StatItem: Title, Description, Pip1-5, and the
//   │                      SpeedUp / ComboUp / AbilityUp button with Coin and Price
//   ├─ Play                plays the level with the shown fish
//   └─ PlayOff             the greyed play button over it while the fish is not owned
class CharacterWindowTemplate {
  public:
    static void Build(engine::GameObject& root);
};

}  // namespace gillwick::content
