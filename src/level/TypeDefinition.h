#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"

namespace gillwick {

// The tag every level object that can touch a mouth carries; contact handlers branch on it.
class TypeDefinition : public engine::Behaviour {
  public:
    // The values are fixed: scene data stores them as numbers.
    enum class ObjectTypes : std::int32_t {
        Enemy = 0,
        Bonus = 1,
        MainFish = 2,
        Danger = 3,
        EnemyWithDebuff = 4,
        School = 5,
    };

    ~TypeDefinition() override;

    ObjectTypes typeOfThisObject = ObjectTypes::Enemy;
};

}  // namespace gillwick
