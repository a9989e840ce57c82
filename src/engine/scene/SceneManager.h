#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/AsyncOperation.h"
#include "engine/scene/Scene.h"

namespace engine {

class GameObject;

// The build list of scenes and the one scene that is loaded at a time, plus the scene that
// holds the objects kept across loads. Loads take effect at the start of the next frame: the
// old scene's objects are destroyed (all but the kept ones), the new scene is built, then the
// scene-loaded listeners hear the build index.
class SceneManager {
  public:
    using Builder = std::function<void(Scene&)>;
    using LoadedListener = std::function<void(int buildIndex)>;

    SceneManager();
    ~SceneManager();

    // Appends a scene to the build list; its build index is its place in the list.
    int AddToBuild(std::string name, Builder builder);
    int buildCount() const { return static_cast<int>(build_.size()); }
    int BuildIndexOf(std::string_view name) const;

    // Unknown indexes and names log an error and change nothing.
    void LoadScene(int buildIndex);
    void LoadScene(std::string_view name);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);

    Scene& activeScene() { return *active_; }
    Scene& keptScene() { return *kept_; }
    void DontDestroyOnLoad(GameObject* object);
    // Returns an id for RemoveSceneLoaded.
    int AddSceneLoaded(LoadedListener listener);
    void RemoveSceneLoaded(int id);

    GameObject* FindActive(std::string_view name) const;
    static const std::vector<std::unique_ptr<GameObject>>& ChildrenOf(const GameObject& object);

    // The scene phase of a frame: advances background loads and activates a requested scene.
    void Process();
    // Destroys every object of every scene at once (shutdown).
    void DestroyAll();

  private:
    struct BuildEntry {
        std::string name;
        Builder builder;
    };
    void Activate(int buildIndex);

    std::vector<BuildEntry> build_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> kept_;
    int requested_ = -1;
    std::shared_ptr<AsyncOperation> pendingAsync_;
    int pendingAsyncIndex_ = -1;
    std::vector<std::pair<int, LoadedListener>> loadedListeners_;
    int nextListenerId_ = 1;
};

}  // namespace engine
