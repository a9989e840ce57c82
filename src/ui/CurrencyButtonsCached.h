#pragma once

#include "ui/CurrencyButtons.h"

namespace gillwick {

// The balances as a level sees them: the in-memory cache that play changes freely.
class CurrencyButtonsCached : public CurrencyButtons {
  public:
    ~CurrencyButtonsCached() override;

  protected:
    void Listen(bool on) override;
    int CoinBalance() const override;
    int GemBalance() const override;
};

}  // namespace gillwick
