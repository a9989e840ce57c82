#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Weak.h"
#include "engine/routine/Routine.h"

namespace engine {
class TouchItem;
}

namespace gillwick {

class Spell;

// The power-up buttons of the level display: shows each button's balance, spends one on a
// press and runs the power-up's duration and recharge.
class SpellController : public engine::Behaviour {
  public:
    // The display object that holds the buttons.
    static constexpr std::string_view OBJECT_NAME = "SpellButtons";

    ~SpellController() override;

    std::vector<Spell*> spells;

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    // Bound to the click of every power-up button; item is the clicked one.
    void SpellClick(engine::TouchItem& item);
    // Every button takes its balance from the cache; one that is not in use also its state.
    void UpdateCount();

    // Runs the effect while the duration bar empties, then the recharge sweep.
    engine::Routine UseSpell(engine::Weak<Spell> spell);
};

}  // namespace gillwick
