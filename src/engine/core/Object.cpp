/*
 * Forwards the static calls to the current Runtime, and gives each object a life token.
 */
#include "engine/core/Object.h"

#include "engine/core/Runtime.h"

namespace engine {

// The object holds the strong reference, so weak copies expire once it is freed.
Object::Object() : life_(std::make_shared<char>(0)), weakLife_(life_) {}

Object::~Object() = default;

void Object::Destroy(GameObject* object) {
    Runtime::Current().Destroy(object);
}

void Object::Destroy(Component* component) {
    Runtime::Current().Destroy(component);
}

void Object::DontDestroyOnLoad(GameObject* object) {
    Runtime::Current().scenes().DontDestroyOnLoad(object);
}

GameObject* Object::Instantiate(const Template* source, Transform* parent) {
    return Runtime::Current().Instantiate(source, parent);
}

}  // namespace engine
