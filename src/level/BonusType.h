#pragma once

#include <cstdint>

namespace gillwick {

// Which icon a bonus's pop-up shows beside its amount.
enum class BonusType : std::int32_t {
    GOLD = 0,
    DIAMOND = 1,
    SPELL = 2,
};

}  // namespace gillwick
