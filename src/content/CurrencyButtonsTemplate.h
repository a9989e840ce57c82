#pragma once

namespace engine {
class GameObject;
}

namespace gillwick {
class CurrencyButtons;
}

namespace gillwick::content {

// The coin and gem balances in the upper right corner of a menu screen, following the view
// that shows them: each balance (Coin, Gem) opens the shop on its tab, the gift (Free) opens
// the shop's free tab.
class CurrencyButtonsTemplate {
  public:
    static CurrencyButtons& Build(engine::GameObject& parent);
};

}  // namespace gillwick::content
