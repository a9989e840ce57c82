#pragma once

namespace engine {
class GameObject;
}

namespace gillwick::content {

// The two dialogs the fish screen opens over itself.
class FishWindowTemplates {
  public:
    // "Prefabs/Menu/UnlockFishWindow": the fish's name (Name), its price (Coin, Price), Buy
    // and Close.
    static void BuildUnlockFishWindow(engine::GameObject& root);
    // "Prefabs/Menu/StatWindow": the stat's name (Title) and what it does (Description), the
    // price of its next level (Coin, Price), Buy and Close.
    static void BuildStatWindow(engine::GameObject& root);
};

}  // namespace gillwick::content
