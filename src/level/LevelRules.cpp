/*
 * Finds the rule row for a level object's kind and lists the enemies to bring in at the start or
 * at a new growth level. Rows without a representative are passed over. A row pointer handed out
 * points into the table itself, so adding or removing rows can leave it dangling.
 */
#include "level/LevelRules.h"

#include <typeinfo>

#include "engine/core/GameObject.h"
#include "level/Fish.h"
#include "level/MyObject.h"
#include "level/TypeDefinition.h"

namespace gillwick {

LevelRules::~LevelRules() = default;

const LevelRule* LevelRules::GetLevelRuleByFish(const MyObject* fish) const {
    if (fish == nullptr) {
        return nullptr;
    }
    for (const LevelRule& rule : rules) {
        if (rule.ruleObject != nullptr && IsSameKind(*rule.ruleObject, *fish)) {
            return &rule;
        }
    }
    return nullptr;
}

std::vector<Fish*> LevelRules::GetFishesForNewLevel(int level) const {
    std::vector<Fish*> fishes;
    for (const LevelRule& rule : rules) {
        Fish* fish = EnemyOf(rule);
        if (fish != nullptr && rule.level == level) {
            fishes.push_back(fish);
        }
    }
    return fishes;
}

std::vector<Fish*> LevelRules::GetFishesForStart() const {
    std::vector<Fish*> fishes;
    for (const LevelRule& rule : rules) {
        Fish* fish = EnemyOf(rule);
        // Rows at level -1 or 0 qualify if their limit for growth level 0 is above 0; the empty
        // test must come first because limit[0] is read after it.
        if (fish != nullptr && rule.level <= 0 && !rule.limit.empty() && rule.limit[0] > 0) {
            fishes.push_back(fish);
        }
    }
    return fishes;
}

bool LevelRules::IsSameKind(const engine::Component& a, const engine::Component& b) {
    // On a polymorphic reference typeid gives the object's real class, so a subclass does not
    // match its base.
    return typeid(a) == typeid(b);
}

Fish* LevelRules::EnemyOf(const LevelRule& rule) {
    auto* fish = dynamic_cast<Fish*>(rule.ruleObject);
    if (fish == nullptr) {
        return nullptr;
    }
    const auto* tag = fish->gameObject()->GetComponent<TypeDefinition>();
    if (tag == nullptr || tag->typeOfThisObject != TypeDefinition::ObjectTypes::Enemy) {
        return nullptr;
    }
    return fish;
}

}  // namespace gillwick
