#pragma once

#include <string>

namespace gillwick {

// One balance of the inventory mirrored in memory, so that level play can change it freely and
// write it back at fixed points.
class CachedCurrency {
  public:
    // The value of an entry that has not been loaded from the inventory yet.
    static constexpr int NOT_LOADED = -1;

    CachedCurrency(std::string newId, int newValue);

    // The inventory item it mirrors.
    std::string id;
    int value;
};

}  // namespace gillwick
