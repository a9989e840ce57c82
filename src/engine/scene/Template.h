#pragma once

#include <functional>
#include <string>

namespace engine {

class GameObject;

// A window or prefab template: data plus the builder that fills a fresh root object with its
// components and children. Registered under a resource path such as "Prefabs/Menu/Settings".
class Template {
  public:
    using Builder = std::function<void(GameObject& root)>;

    Template(std::string path, Builder builder);

    const std::string& path() const { return path_; }
    // The last part of the path; instances are named after it.
    const std::string& name() const { return name_; }
    void Build(GameObject& root) const { builder_(root); }

  private:
    std::string path_;
    std::string name_;
    Builder builder_;
};

}  // namespace engine
