/*
 * Holds one scene's name, build index and root objects. The root list owns its objects; outside
 * the friend classes it can only be read, as a copied list of pointers or a count.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

// A loaded scene: its build index, name and root objects.
class Scene {
  public:
    Scene(std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    std::vector<GameObject*> GetRootGameObjects() const;
    int rootCount() const { return static_cast<int>(roots_.size()); }

  private:
    friend class GameObject;
    friend class Transform;
    friend class SceneManager;
    friend class Runtime;

    std::string name_;
    // -1 for the two scenes that SceneManager's constructor makes, which are not in the build
    // list.
    int buildIndex_;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace engine
