/*
 * Keeps one active scene and one scene of kept objects, and swaps the active one when Process
 * runs. LoadScene and LoadSceneAsync only note a request and drop one of the other kind, so the
 * last valid call wins. Activate then destroys the old roots, builds the new scene and calls the
 * listeners. A background load is only a progress value that rises with each Process call; the
 * building itself happens in one go at activation.
 */
#include "engine/scene/SceneManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

// How far a background load gets per frame before it holds at 0.9.
constexpr float ASYNC_PROGRESS_PER_FRAME = 0.3f;
constexpr float ASYNC_HOLD = 0.9f;

// Depth first, parents before their children, in child order.
GameObject* FindIn(const std::vector<std::unique_ptr<GameObject>>& objects, std::string_view name) {
    for (const auto& object : objects) {
        // An inactive object is passed over together with everything below it.
        if (!object->activeInHierarchy()) {
            continue;
        }
        if (object->name() == name) {
            return object.get();
        }
        if (GameObject* found = FindIn(SceneManager::ChildrenOf(*object), name)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace

// Both scenes exist from the start, so the active scene can be searched and emptied before any
// load.
SceneManager::SceneManager()
    : active_(std::make_unique<Scene>("", -1)),
      kept_(std::make_unique<Scene>("DontDestroyOnLoad", -1)) {}

SceneManager::~SceneManager() = default;

const std::vector<std::unique_ptr<GameObject>>& SceneManager::ChildrenOf(const GameObject& object) {
    return object.transform().children_;
}

int SceneManager::AddToBuild(std::string name, Builder builder) {
    build_.push_back({std::move(name), std::move(builder)});
    return static_cast<int>(build_.size()) - 1;
}

int SceneManager::BuildIndexOf(std::string_view name) const {
    for (std::size_t i = 0; i < build_.size(); ++i) {
        // If a name was added twice, the first entry is found; the later one can be loaded only by
        // index.
        if (build_[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void SceneManager::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= buildCount()) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) +
                   " is not in the build list");
        return;
    }
    requested_ = buildIndex;
    // A caller may still hold the dropped operation: its progress stays where it was and isDone
    // remains false.
    pendingAsync_.reset();
}

void SceneManager::LoadScene(std::string_view name) {
    int index = BuildIndexOf(name);
    if (index < 0) {
        Log::Error("Scene '" + std::string(name) + "' is not in the build list");
        return;
    }
    LoadScene(index);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    int index = BuildIndexOf(name);
    if (index < 0) {
        Log::Error("Scene '" + std::string(name) + "' is not in the build list");
        return nullptr;
    }
    pendingAsync_ = std::make_shared<AsyncOperation>();
    pendingAsyncIndex_ = index;
    // Cancels a plain load requested earlier but not yet processed.
    requested_ = -1;
    return pendingAsync_;
}

void SceneManager::DontDestroyOnLoad(GameObject* object) {
    if (object == nullptr) {
        return;
    }
    // Only roots stand in a scene's list, so the whole tree moves by moving its root.
    Transform* root = object->transform().root();
    if (root != &object->transform()) {
        Log::Warning("'" + object->name() + "' is not a root object; its root '" +
                     root->gameObject()->name() + "' is kept across loads instead");
    }
    GameObject* rootObject = root->gameObject();
    // Nothing to move when the root is already kept or belongs to no scene.
    if (rootObject->scene_ == kept_.get() || rootObject->scene_ == nullptr) {
        return;
    }
    auto& from = rootObject->scene_->roots_;
    // Relies on a root's scene_ naming the scene whose list owns it.
    auto it = std::find_if(from.begin(), from.end(),
                           [&](const auto& owned) { return owned.get() == rootObject; });
    // Ownership is taken out before the erase, which would otherwise destroy the object.
    std::unique_ptr<GameObject> owned = std::move(*it);
    from.erase(it);
    rootObject->scene_ = kept_.get();
    kept_->roots_.push_back(std::move(owned));
}

int SceneManager::AddSceneLoaded(LoadedListener listener) {
    int id = nextListenerId_++;
    loadedListeners_.emplace_back(id, std::move(listener));
    return id;
}

void SceneManager::RemoveSceneLoaded(int id) {
    std::erase_if(loadedListeners_, [id](const auto& entry) { return entry.first == id; });
}

GameObject* SceneManager::FindActive(std::string_view name) const {
    if (GameObject* found = FindIn(active_->roots_, name)) {
        return found;
    }
    return FindIn(kept_->roots_, name);
}

void SceneManager::Process() {
    if (pendingAsync_) {
        AsyncOperation& operation = *pendingAsync_;
        // Progress goes 0.3, 0.6, 0.9 over three calls, with min stopping it at exactly
        // ASYNC_HOLD. The fourth call is the first that can activate the scene.
        if (operation.progress_ < ASYNC_HOLD) {
            operation.progress_ =
                std::min(ASYNC_HOLD, operation.progress_ + ASYNC_PROGRESS_PER_FRAME);
        } else if (operation.allowSceneActivation_) {
            // Taken out of the member before activation, so a builder or listener can start
            // another background load without it being cleared here, and this operation lives on
            // until it is marked done.
            std::shared_ptr<AsyncOperation> finished = std::move(pendingAsync_);
            Activate(pendingAsyncIndex_);
            finished->progress_ = 1.0f;
            finished->done_ = true;
        }
    }
    // Checked after the background load, so a LoadScene call made by a builder or listener during
    // that activation is carried out in the same Process.
    if (requested_ >= 0) {
        int index = requested_;
        // Reset first, so that a request made during Activate is kept for the next Process call.
        requested_ = -1;
        Activate(index);
    }
}

void SceneManager::Activate(int buildIndex) {
    Runtime& runtime = Runtime::Current();
    // Roots are taken out one by one: a destroyed object's callbacks may create or destroy
    // others.
    while (!active_->roots_.empty()) {
        runtime.DestroyNow(*active_->roots_.back());
    }
    runtime.FlushDestroyed();
    active_ =
        std::make_unique<Scene>(build_[static_cast<std::size_t>(buildIndex)].name, buildIndex);
    // The new scene is already the active one while its builder runs.
    build_[static_cast<std::size_t>(buildIndex)].builder(*active_);
    // Works on a copy, so listeners may add or remove listeners while being called. One removed
    // during this round is still called in it, and one added is first called at the next load.
    auto listeners = loadedListeners_;
    for (auto& [id, listener] : listeners) {
        listener(buildIndex);
    }
}

void SceneManager::DestroyAll() {
    Runtime& runtime = Runtime::Current();
    // Both loops end only because DestroyNow takes the object out of its scene's list. The kept
    // objects go last.
    while (!active_->roots_.empty()) {
        runtime.DestroyNow(*active_->roots_.back());
    }
    while (!kept_->roots_.empty()) {
        runtime.DestroyNow(*kept_->roots_.back());
    }
}

}  // namespace engine
