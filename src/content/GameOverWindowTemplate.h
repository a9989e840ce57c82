#pragma once

namespace engine {
class GameObject;
}

namespace gillwick::content {

// The game-over window ("Prefabs/Menu/GameOver"): the question, the bar that runs down, the
// price in gems and the choice buttons.
//   GameOver          GameOverScreen, over a veil
//   ├─ Question
//   ├─ Countdown      ProgressBar (Frame, Fill)
//   ├─ Price          a gem and the price
//   └─ ButtonsPaid    Pay (with the price again) and Skip
class GameOverWindowTemplate {
  public:
    static void Build(engine::GameObject& root);
};

}  // namespace gillwick::content
