#pragma once

namespace engine {
class GameObject;
}

namespace gillwick::content {

// The result window of a level ("Prefabs/Menu/ResultWindow"): one panel for the pause, the
// win and the loss.
//   ResultWindow      ResultScreen, over a veil
//   ├─ Fireworks      on the panel behind the big stars, a win only
//   ├─ PauseText, EndText, LoseText   the headings on the ribbon
//   ├─ Stars          ResultStars: three big stars under the ribbon
//   ├─ Missions/QuestList             the three missions with their stars
//   ├─ Time           "Time" and TimeCount
//   ├─ LevelBonus     the level's coins, the coins per mission met and the counted-up
//   │                 total (TotalCount, CoinCounter); the Buff mark beside them
//   ├─ CoinsResult    CoinsResultWindow, the extra-coins box
//   └─ Menu, Restart, Resume, Next    the buttons
// Everything a state switches on starts hidden; nothing leaves the panel but the ribbon.
class ResultWindowTemplate {
  public:
    static void Build(engine::GameObject& root);
};

}  // namespace gillwick::content
