#pragma once

#include <string>
#include <vector>

namespace platform {

// Equippable goods of which only one is equipped at a time.
struct StoreCategory {
    std::string id;
    std::string name;
    std::vector<std::string> goodIds;
};

}  // namespace platform
