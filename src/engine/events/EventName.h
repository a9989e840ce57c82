#pragma once

#include <string_view>

namespace engine {

// A game event's name together with the argument types every raise and listener of it uses.
// The game declares each event once as a constant of this type, so no name is typed twice
// and a wrong argument type fails to compile.
template <class... Args>
struct EventName {
    std::string_view text;
    constexpr explicit EventName(std::string_view name) : text(name) {}
};

}  // namespace engine
