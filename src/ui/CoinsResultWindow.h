#pragma once

#include "engine/core/Behaviour.h"

namespace gillwick {

// The box on the result window that offers extra coins for a rewarded advert; it goes away on
// its own once the advert has paid, so the offer is taken once per result window.
class CoinsResultWindow : public engine::Behaviour {
  public:
    ~CoinsResultWindow() override;

    void RemoveCoinsResultWindow();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace gillwick
