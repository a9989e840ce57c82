#pragma once

namespace engine {
class GameObject;
}

namespace gillwick::content {

// "Prefabs/Menu/ItemsWindow": the four power-ups (BigItem/Buy, GhostItem/Buy, TimeItem/Buy,
// BuffItem/Buy), each with what it does, how many are held and its price; Close.
class ItemsWindowTemplate {
  public:
    static void Build(engine::GameObject& root);
};

}  // namespace gillwick::content
