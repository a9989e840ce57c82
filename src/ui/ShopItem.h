#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Weak.h"
#include "ui/Shop.h"

namespace engine {
class GameObject;
class SpriteRenderer;
class TouchCollider;
}  // namespace engine

namespace gillwick {

class GoogleAdsHelper;

// One tab of the shop: its tab button and the rows it shows while it is the chosen tab.
class ShopItem : public engine::Behaviour {
  public:
    engine::TouchCollider* bc = nullptr;
    // The tab button's look while the tab is not chosen.
    engine::SpriteRenderer* rend = nullptr;
    std::vector<engine::GameObject*> objects;
    engine::Weak<GoogleAdsHelper> helper;
    Shop::Currency currency = Shop::Currency::GOLD;

    ~ShopItem() override;

    // The chosen tab's button takes no taps and shows the chosen look beneath.
    void DisableObjects();
    void EnableObjects();
    // Turns every content object whose shown state is st to the other: true hides them,
    // false shows them.
    void HideItems(bool st);

    void ClickWatchForCoins();
    void ClickWatchForDiamonds();

    void Start() override;

  private:
    GoogleAdsHelper* Helper();
};

}  // namespace gillwick
