#pragma once

#include "engine/core/Weak.h"
#include "ui/UIBase.h"

namespace gillwick {

class GoogleAdsHelper;

// Opens when a purchase lacks coins or gems, and always offers a way on: the shop's gem tab,
// the shop's free tab, or a hundred coins for an advert at once.
class NeedMoneyWindow : public UIBase {
  public:
    engine::Weak<GoogleAdsHelper> helper;

    ~NeedMoneyWindow() override;

    void OnCloseNeedMoneyWindow();
    void TopUpCurrency();
    void TopUpForFree();
    void FreeCoins();

    void Start() override;
};

}  // namespace gillwick
