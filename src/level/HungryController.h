#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Weak.h"
#include "engine/routine/Routine.h"

namespace engine {
class ProgressBar;
class Transform;
}  // namespace engine

namespace gillwick {

class ComboController;
class Fish;
class GameController;
class HungryRules;
class MainFish;
class ScoreController;

// Turns the player's meals into growth. Each enemy fish eaten is worth its row's score (1.5
// times during a combo frenzy) toward the current growth level's target; a full target raises
// the fish one level, and the third one wins the level. The growth bar on the level display
// shows the three levels as three equal thirds and fills smoothly, in interface time. Sits on
// the level object "Controller", beside the level controller.
class HungryController : public engine::Behaviour {
  public:
    // Each growth level fills a little under a third of the bar, so three full levels leave
    // it at 0.999.
    static constexpr float LEVEL_SHARE = 0.333f;
    // The growth level whose full target wins the level.
    static constexpr int LAST_LEVEL = 2;
    // The object of the level display that carries the growth bar.
    static constexpr std::string_view HUNGRY = "Hungry";

    ~HungryController() override;

    // Multiplier of meals during the combo frenzy.
    float comboModifier = 1.5f;
    ComboController* cc = nullptr;
    HungryRules* hr = nullptr;
    // The player's fish, taken from the level controller when the level starts.
    MainFish* fish = nullptr;
    GameController* gc = nullptr;
    // Points toward the current growth level's target.
    float currentScore = 0.0f;
    engine::Weak<engine::ProgressBar> progressBar;
    // While set, meals count nothing (the tutorial).
    bool pause = false;
    ScoreController* sc = nullptr;
    // The level's coin bonus.
    int summ = 0;
    // Seconds the bar takes to travel its whole length.
    float time = 0.5f;

    void Awake() override;
    void Start() override;

    // Counts one meal of an enemy fish.
    void Inc(Fish* target);
    // Moves the bar on by v points of the current growth level.
    void IncProgressBar(float v);
    engine::Routine FillToValue(float val);
    void CreateText(float value, engine::Transform* target);
    // The coin bonus for finishing the level.
    int GetAllRules() const { return summ; }

  private:
    // The current growth level's target, or 0 after saying what is wrong with it.
    float CurrentTarget() const;
    engine::ProgressBar* Bar();

    // The multiplier of the meal being counted.
    float currentModifier = 1.0f;
    // Time elapsed in the running fill; every new fill starts it again.
    float tempTime = 0.0f;
    // The fill the bar is heading for.
    float currentValue = 0.0f;
    engine::RoutineHandle fill;
};

}  // namespace gillwick
