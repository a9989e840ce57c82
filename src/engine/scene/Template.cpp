/*
 * Derives a template's name from its path: "Prefabs/Menu/Settings" gives "Settings", and a path
 * without a slash is its own name.
 */
#include "engine/scene/Template.h"

namespace engine {

Template::Template(std::string path, Builder builder)
    : path_(std::move(path)), builder_(std::move(builder)) {
    std::size_t slash = path_.rfind('/');
    name_ = slash == std::string::npos ? path_ : path_.substr(slash + 1);
}

}  // namespace engine
