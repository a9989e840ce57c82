#pragma once

#include "ui/UIBase.h"

namespace gillwick {

// Opens the second world for gems, whatever the stars.
class UnlockNowScreen : public UIBase {
  public:
    ~UnlockNowScreen() override;

    void CloseBuyUnlockWindow();
    void BuyUnlockWorld();
};

}  // namespace gillwick
