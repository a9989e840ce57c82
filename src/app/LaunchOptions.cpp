/*
 * Joins the two numbers unpadded, so world 2, level 7 gives "2-7".
 */
#include "app/LaunchOptions.h"

namespace gillwick::app {

std::string LaunchOptions::Level::SceneName() const {
    return std::to_string(world) + "-" + std::to_string(level);
}

}  // namespace gillwick::app
