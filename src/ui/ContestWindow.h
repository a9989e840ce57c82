#pragma once

#include "engine/core/Weak.h"
#include "ui/UIBase.h"

namespace engine {
class Toggle;
}

namespace gillwick {

// Asks whether adverts may be chosen to suit the player. The switch shows the saved answer;
// closing keeps the answer and raises "CloseConsentWindow" with it, and the menu controller
// hands it to the advert service. The policy button opens the privacy policy.
class ContestWindow : public UIBase {
  public:
    // On: personalised adverts allowed.
    engine::Weak<engine::Toggle> toggle;

    ~ContestWindow() override;

    void closeButton();
    void OpenPolicy();

    void Start() override;
};

}  // namespace gillwick
