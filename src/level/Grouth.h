#pragma once

#include "engine/core/Weak.h"
#include "level/Spell.h"

namespace gillwick {

class MainFish;

// The growth power-up: the player's fish grows one growth level ahead of its own for the
// power-up's time. Useless at the top growth level, so the button is off there.
class Grouth : public Spell {
  public:
    static constexpr std::string_view ANALYTICS_NAME = "Big";
    // The highest growth level from which the fish can still grow one ahead.
    static constexpr int HIGHEST_USABLE_LEVEL = 1;

    ~Grouth() override;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    void SetState() override;
    void Use() override;
    void Stop() override;

    // "OnLevelChange": the fish reached a new growth level.
    void OnLevelChange();

  private:
    engine::Weak<MainFish> mainFish;
};

}  // namespace gillwick
