#pragma once

namespace engine {
class GameObject;
}

namespace gillwick::content {

// The pre-level loading window ("Prefabs/Menu/LoadingWindow"), a screen over a dark veil:
//   LoadingWindow      LoadingScreen
//   ├─ TapArea         the whole view; a tap starts a level that is ready
//   ├─ Ribbon          "Loading…"
//   ├─ Missions/QuestList   the level's three missions
//   ├─ Spinner         turns while the scene loads
//   ├─ Ready           "Tap to play", hidden until the level is ready
//   └─ Buffs           the power-up rows, hidden with the ready sign
//      └─ BigItem, GhostItem, TimeItem, BuffItem   ItemsItem: Name, Count, Price, Buy, BuyAds
class LoadingWindowTemplate {
  public:
    static void Build(engine::GameObject& root);
};

}  // namespace gillwick::content
