#pragma once

#include <vector>

namespace engine {
class GameObject;
}

namespace gillwick {

class ItemsItem;
class SoundManager;

// The power-ups for sale before a level, in the rows of the loading window and of the fish
// screen's power-up window alike: one way to show them and one way to buy them.
class PowerUps {
  public:
    PowerUps() = delete;

    // Each row's price: the amount of its catalogue price.
    static void ShowPrices(const std::vector<ItemsItem*>& rows);
    // Each row's count: the balance held. The coin doubler is held at most once, so a held
    // one is not offered again.
    static void ShowCounts(const std::vector<ItemsItem*>& rows);
    // Buys one of the power-up of the row the control belongs to; without the coins or gems
    // for it the need-money window opens on top and nothing is bought.
    static void Buy(engine::GameObject& control, SoundManager* sm);
};

}  // namespace gillwick
