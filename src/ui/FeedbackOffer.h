#pragma once

#include "ui/UIBase.h"

namespace gillwick {

// Offers to write to the game's makers. Each button closes it; writing opens the feedback
// mail, the others ask again later.
class FeedbackOffer : public UIBase {
  public:
    ~FeedbackOffer() override;

    // Raises "CloseFeedbackOffer".
    void CloseWindow();
    // Closed, and "NotNowClick".
    void NotNowClick();
    void CloseOffer();
    // Closed, and "WriteFeedback".
    void WriteFeedback();
};

}  // namespace gillwick
