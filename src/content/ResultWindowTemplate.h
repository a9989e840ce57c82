#pragma once

namespace engine {
class GameObject;
}

namespace gillwick::content {

// The result window of a level ("Prefabs/Menu/ResultWindow"): one panel for the pause, the
// win and the loss.
//   ResultWindow      ResultScreen, over a veil
//   ├─ Fireworks      behind the panel, a win only
//   ├─ PauseText, EndText, LoseText   the headings on the ribbon
//   ├─ Missions/QuestList             the three missions with their stars
//   ├─ Time           "Time" and TimeCount
//   ├─ LevelBonus     the level's and the missions' coins, and the Buff mark
//   ├─ CoinsResult    CoinsResultWindow, the extra-coins box
//   └─ Menu, Restart, Resume, Next    the buttons
// Everything a state switches on starts hidden.
class ResultWindowTemplate {
  public:
    static void Build(engine::GameObject& root);
};

}  // namespace gillwick::content
