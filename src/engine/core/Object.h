#pragma once

#include <memory>
#include <string>

namespace engine {

class GameObject;
class Component;
class Transform;
class Template;

// Base of everything that lives in a scene. Each object carries a life token so that weak
// references (engine::Weak) can tell whether it still exists after destruction.
class Object {
  public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Destruction is deferred to the end of the frame: the object keeps working until then,
    // and receives OnDisable/OnDestroy just before it is freed.
    static void Destroy(GameObject* object);
    static void Destroy(Component* component);
    // Keeps a root object (and its children) alive across scene loads.
    static void DontDestroyOnLoad(GameObject* object);
    // Builds the template's object tree under parent (or as a root of the active scene) and
    // names the instance after the template. A null template logs an error and gives null.
    static GameObject* Instantiate(const Template* source, Transform* parent = nullptr);

    const std::weak_ptr<void>& LifeToken() const { return weakLife_; }

  private:
    std::shared_ptr<void> life_;
    std::weak_ptr<void> weakLife_;
};

}  // namespace engine
