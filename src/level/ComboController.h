#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Weak.h"
#include "engine/routine/Routine.h"
#include "level/Combo.h"

namespace gillwick {

class ComboQuest;
class GameController;

// Meals and bonuses in quick succession build a combo: each one adds to the count and starts
// the combo window again; when the window runs out before the next one, the combo ends. From
// countForModifier on, the player's fish is in a frenzy: a wide outline on its skin, and the
// growth bar counts its meals 1.5 times. Sits on the level object "Controller"; runs in game
// time, so a frozen game never loses its combo.
class ComboController : public engine::Behaviour {
  public:
    // The count shown never goes past this.
    static constexpr int MAX_COMBO = 999;

    ~ComboController() override;

    int comboCount = 0;
    // The counter of the level display; it introduces itself when it starts.
    engine::Weak<Combo> combo;
    // Seconds since the last meal.
    float tempTime = 0.0f;
    // Length of the combo window in seconds, from the level's data.
    float comboCD = 0.0f;
    int countForModifier = 20;
    // The level's combo missions, filed by the level controller.
    std::vector<ComboQuest*> comboQuests;
    // The frenzy is on.
    bool isModifyOn = false;
    GameController* gc = nullptr;
    // The countdown routine is running.
    bool inCD = false;

    void Start() override;

    // One more meal or bonus.
    void Increment();
    void SetModifyer(bool s);
    engine::Routine StartCooldown();

  private:
    // Share of the window left, 0 to 1, which the ring shows.
    void ShowTimeLeft(float share);

    float timeLeft = 1.0f;
};

}  // namespace gillwick
