#pragma once

#include <vector>

namespace gillwick {

class MyObject;

// One row of a level's rule table: a kind of fish (or danger), where it stands among the
// growth levels, how many may be on the stage at once and what eating one is worth.
struct LevelRule {
    // A representative of the kind. Only its exact class counts: every level object of that
    // class is governed by this row, whichever instance it is.
    MyObject* ruleObject = nullptr;
    // -1 to 3. The player's fish eats kinds at or below its growth level; an enemy eats what
    // stands strictly below its own. Level 3 is never edible.
    int level = 0;
    // Most of this kind on the stage at once, indexed by the player's growth level 0..2.
    std::vector<int> limit{0, 0, 0};
    // Percent chance per check of the danger spawner; the fish spawner ignores it.
    int prob = 0;
    // Growth points for eating one, before the combo multiplier.
    int score = 0;
};

}  // namespace gillwick
