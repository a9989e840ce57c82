#pragma once

namespace engine {
class GameObject;
}

namespace gillwick::content {

// "Prefabs/Menu/ShopWindow": three tabs (CoinsTab, GemsTab, FreeTab) over one panel of rows.
// Coins: three coin packs sold for gems (CoinPouch/Buy, CoinChest/Buy, CoinTreasure/Buy).
// Gems: how gems are earned, the daily calendar and adverts (GoToFree leads to the free tab).
// Free: adverts that pay coins (WatchCoins) and gems (WatchGems). The balances below, Close.
class ShopWindowTemplate {
  public:
    static void Build(engine::GameObject& root);
};

}  // namespace gillwick::content
