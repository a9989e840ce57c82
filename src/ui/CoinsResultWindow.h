#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Weak.h"

namespace gillwick {

class GoogleAdsHelper;

// The box on the result window that offers extra coins for a rewarded advert; it goes away on
// its own once the advert has paid, so the offer is taken once per result window.
class CoinsResultWindow : public engine::Behaviour {
  public:
    engine::Weak<GoogleAdsHelper> helper;

    ~CoinsResultWindow() override;

    void showForCoins();
    void RemoveCoinsResultWindow();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace gillwick
