#pragma once

#include <string>
#include <vector>

namespace engine {

// The languages the player's system asks for, most wanted first, as ISO codes with an
// optional country ("ru", "en_GB"). Empty when the system says nothing.
class SdlLocales {
  public:
    SdlLocales() = delete;

    static std::vector<std::string> Preferred();
};

}  // namespace engine
