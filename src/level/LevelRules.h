#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "level/LevelRule.h"

namespace engine {
class Component;
}

namespace gillwick {

class Fish;
class MyObject;

// A level's rule table (the fish rules, or the danger rules). Rows are read in order: the first
// row of a class decides for that class, and the spawner fills rows in this order.
class LevelRules : public engine::Behaviour {
  public:
    ~LevelRules() override;

    std::vector<LevelRule> rules;

    // The first row whose representative has exactly the class of fish, or null.
    const LevelRule* GetLevelRuleByFish(const MyObject* fish) const;
    // The representatives of the rows at this level that are plain enemies (tagged Enemy), in
    // row order.
    std::vector<Fish*> GetFishesForNewLevel(int level) const;
    // The plain enemies that are edible from the start and actually swim at growth level 0.
    std::vector<Fish*> GetFishesForStart() const;

    // Two level objects are of one kind when their most derived classes are the same.
    static bool IsSameKind(const engine::Component& a, const engine::Component& b);

  private:
    // The row's representative when it is a fish tagged Enemy, else null.
    static Fish* EnemyOf(const LevelRule& rule);
};

}  // namespace gillwick
