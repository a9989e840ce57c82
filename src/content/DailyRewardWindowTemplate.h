#pragma once

namespace engine {
class GameObject;
}

namespace gillwick::content {

// "Prefabs/Menu/DailyReward": the calendar over a veil, held to the middle of whatever camera
// shows the menus (the level grid lies below the world cards).
//   Frame      the veil, the panel, Ribbon, Hint, Day1 ... Day5 (each with Label, Gift, Amount
//              and Taken, the tick), Current (today's marker) and Take
class DailyRewardWindowTemplate {
  public:
    static void Build(engine::GameObject& root);
};

}  // namespace gillwick::content
