#pragma once

#include "ui/UIBase.h"

namespace gillwick {

// Asks for a review in the store. Every answer is final: the window does not open again.
class RateWindow : public UIBase {
  public:
    ~RateWindow() override;

    // Rated; raises "CloseRateWindow".
    void CloseWindow();
    // Not now: rated, closed, and "NotNowClick".
    void CloseRateWindow();
    // Rated, closed, the "rate" event, and "GoToMarket" for the store's review prompt.
    void GoodReview();

    void Start() override;
};

}  // namespace gillwick
