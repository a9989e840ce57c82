#pragma once

namespace engine {
class GameObject;
}

namespace gillwick::content {

// "Prefabs/Menu/NeedMoney": not enough coins or gems, and the ways on: TopUp (the shop's gem
// tab), FreeCoins (an advert for a hundred coins now), Free (the shop's free tab) and Close.
class NeedMoneyWindowTemplate {
  public:
    static void Build(engine::GameObject& root);
};

}  // namespace gillwick::content
