/*
 * Static access to the template registry of the current runtime; nothing is stored here, so
 * registered paths belong to that runtime. Load logs a missing path as an error, while Exists asks
 * without logging.
 */
#include "engine/scene/Resources.h"

#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "engine/scene/TemplateRegistry.h"

namespace engine {

void Resources::Register(std::string path, Template::Builder builder) {
    Runtime::Current().templates().Register(std::move(path), std::move(builder));
}

const Template* Resources::Load(std::string_view path) {
    const Template* found = Runtime::Current().templates().Find(path);
    if (found == nullptr) {
        Log::Error("No template at resource path '" + std::string(path) + "'");
    }
    return found;
}

bool Resources::Exists(std::string_view path) {
    return Runtime::Current().templates().Find(path) != nullptr;
}

}  // namespace engine
