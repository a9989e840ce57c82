#pragma once

#include <string_view>

#include "engine/core/Weak.h"
#include "engine/routine/Routine.h"
#include "ui/UIBase.h"

namespace engine {
class GameObject;
class ProgressBar;
class TextMesh;
}  // namespace engine

namespace gillwick {

class GameController;
class GoogleAdsHelper;

// Offered when the player's fish dies: pay gems to play on, watch an advert to play on, or
// give up. A bar runs down in
// interface time (play is frozen behind the window); when it is empty and the player has not
// chosen, the window gives up for them.
class GameOverScreen : public UIBase {
  public:
    static constexpr std::string_view GEMS = "currency_diamond";

    engine::ProgressBar* progressBar = nullptr;
    // The second chance's price in gems, shown once, on the pay button.
    engine::TextMesh* price = nullptr;
    float lifeTime = 4.0f;
    // Any choice of the player stops the countdown for good.
    bool autoCall = true;
    float tempTime = 0.0f;
    engine::GameObject* buttonsPaid = nullptr;
    engine::GameObject* buttonsAll = nullptr;
    engine::Weak<GameController> gc;
    engine::Weak<GoogleAdsHelper> helper;

    ~GameOverScreen() override;

    void SetPrice(std::string_view p);
    // Pays as many gems as the fish has died in this run; without them the need-money window
    // opens above and this window waits.
    void OnSaveMe();
    // The second chance for an advert watched to the end; a skipped one leaves this window
    // waiting, its countdown stopped.
    void OnAds();
    void OnSkip();

    void Start() override;

  private:
    engine::Routine StartLifeTime();
    float Fill() const;
    void SetFill(float value);

    // The countdown's fill when the template has no bar.
    float fill_ = 1.0f;
};

}  // namespace gillwick
