#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Weak.h"
#include "ui/UIBase.h"

namespace engine {
class TouchCollider;
}

namespace gillwick {

class ShopItem;

// The shop: three tabs, of which exactly one shows its rows. The coin tab sells coin packs for
// gems, the gem tab tells how gems are earned, the free tab pays coins and gems for adverts.
class Shop : public UIBase {
  public:
    enum class Currency : std::int32_t { GOLD = 0, GEM = 1, FREE = 2 };

    // In display order.
    std::vector<engine::Weak<ShopItem>> items;

    ~Shop() override;

    // Chooses the first tab of that currency; nothing when there is none.
    void SetFocusTo(Currency cur);
    // Chooses the tab whose button this is.
    void OnButtonClick(engine::TouchCollider& button);
    void CloseShop();
    // Buys a coin pack; without the gems for it the gem tab shows how to earn them.
    void BuyCoinsPack(std::string_view packId);

    // A shop opened without a tab shows its first one.
    void Awake() override;
    void Start() override;
};

}  // namespace gillwick
