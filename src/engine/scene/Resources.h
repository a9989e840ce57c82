#pragma once

#include <string>
#include <string_view>

#include "engine/scene/Template.h"

namespace engine {

// Templates by resource path.
class Resources {
  public:
    // Registers (or replaces) the template under its path.
    static void Register(std::string path, Template::Builder builder);
    // The template, or null with a logged error naming the path.
    static const Template* Load(std::string_view path);
    static bool Exists(std::string_view path);
};

}  // namespace engine
