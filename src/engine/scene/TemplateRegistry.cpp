/*
 * Owns the templates and finds them by path.
 */
#include "engine/scene/TemplateRegistry.h"

namespace engine {

void TemplateRegistry::Register(std::string path, Template::Builder builder) {
    // The path is copied here because it is moved into the map as the key afterwards.
    auto made = std::make_unique<Template>(path, std::move(builder));
    // Replacing a path destroys its old template, so pointers that Find returned for it become
    // invalid.
    templates_.insert_or_assign(std::move(path), std::move(made));
}

const Template* TemplateRegistry::Find(std::string_view path) const {
    auto found = templates_.find(path);
    return found != templates_.end() ? found->second.get() : nullptr;
}

}  // namespace engine
