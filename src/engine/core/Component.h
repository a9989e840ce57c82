#pragma once

#include <typeinfo>

#include "engine/core/Object.h"

namespace engine {

// Something attached to a game object. The object owns its components.
class Component : public Object {
  public:
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;

    template <class T>
    T* GetComponent() const;

    // True between Object::Destroy and the end of the frame.
    bool IsBeingDestroyed() const { return beingDestroyed_; }

  private:
    friend class GameObject;
    friend class Runtime;
    GameObject* gameObject_ = nullptr;
    bool beingDestroyed_ = false;
};

// True when the object's most derived class is exactly T (a subclass does not count).
template <class T>
bool IsExactly(const Component* component) {
    return component != nullptr && typeid(*component) == typeid(T);
}

}  // namespace engine
