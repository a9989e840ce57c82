#pragma once

#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"

namespace engine {
class ParticleSystem;
class ProgressBar;
class RadialSprite;
class TextMesh;
class TouchItem;
}  // namespace engine

namespace gillwick {

class MainFish;

// One power-up button of the level display. A press spends one of the player's cached goods,
// runs the kind's effect while the duration bar empties, ends it, and then covers the button
// with a sweep that uncovers it again as it recharges. The button is covered and deaf while the
// player holds none.
class Spell : public engine::Behaviour {
  public:
    ~Spell() override;

    // The button may be pressed.
    bool canUse = true;
    // Duration left while the effect runs, 1 to 0; full while idle.
    engine::ProgressBar* progressBar = nullptr;
    // Seconds the effect lasts.
    float time = 0.0f;
    // Seconds the button recharges after the effect; 0 for none.
    float cooldown = 0.0f;
    // The cover over the button while it is used, recharging or disabled.
    engine::RadialSprite* radialSprite = nullptr;
    engine::TouchItem* uiItem = nullptr;
    // Plays when the recharge ends with the button ready.
    engine::ParticleSystem* endCooldownEffect = nullptr;
    // Seconds elapsed in the running timer.
    float tempTime = 0.0f;
    // The cached good the button spends.
    std::string id;
    // The balance shown.
    int count = 0;
    engine::TextMesh* countText = nullptr;
    // From the press to the end of the recharge.
    bool inUse = false;
    // Presses in this level, for analytics.
    int useCount = 0;

    // Enabled while the player holds some, else disabled.
    virtual void SetState();
    // The effect starts; every kind reports its use first and then covers the button.
    virtual void Use();
    // The effect's time is over.
    virtual void Stop();
    virtual void EnableSpell();
    virtual void DisableSpell();

    void SetCount(std::string_view text);
    bool CanUse() const;

  protected:
    // The level object that carries the level, danger and bonus controllers.
    static constexpr std::string_view LEVEL_OBJECT = "Controller";

    // The level analytics event of one use, under the kind's analytics name.
    void ReportUse(std::string_view analyticsName);
    // The level controller's player's fish; null (reported) when there is none.
    MainFish* FindMainFish() const;
};

}  // namespace gillwick
