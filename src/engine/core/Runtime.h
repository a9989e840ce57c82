#pragma once

#include <cstddef>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Weak.h"
#include "engine/events/EventTable.h"
#include "engine/physics/Physics2D.h"
#include "engine/random/RandomGenerator.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/time/TimeState.h"

namespace engine {

class Behaviour;
class FrameHooks;
class GameObject;
class Component;
class Template;
class Transform;

// The running engine: clocks, scenes, templates, routines, events, randomness and the frame
// loop. Exactly one exists at a time; the static facades (Time, Events, Random, Resources,
// GameObject::Find...) reach it through Current().
//
// One frame: input, scene activation and scene-loaded callbacks, Start of new behaviours,
// fixed steps (FixedUpdate, then trigger contacts) for the scaled time accumulated, Update,
// routines, LateUpdate, drawing, and last the destruction of what was destroyed.
class Runtime {
  public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current();
    static bool Exists();

    TimeState& time() { return time_; }
    RoutineScheduler& routines() { return routines_; }
    SceneManager& scenes() { return scenes_; }
    EventTable& events() { return events_; }
    TemplateRegistry& templates() { return templates_; }
    RandomGenerator& random() { return random_; }
    Physics2D& physics() { return physics_; }

    // An engine service of this runtime (audio, drawing, input...), made on first use and
    // destroyed with the runtime, after the scenes.
    template <class T>
    T& Service();

    void SetFrameHooks(FrameHooks* hooks) { hooks_ = hooks; }
    // Runs one frame that took realSeconds of the clock.
    void Frame(double realSeconds);

    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);

    void Destroy(GameObject* object);
    void Destroy(Component* component);
    // Destroys at once (scene unload, shutdown): OnDisable, OnDestroy, then freed.
    void DestroyNow(GameObject& object);
    void FlushDestroyed();
    GameObject* Instantiate(const Template* source, Transform* parent);

    // Life-cycle bookkeeping called by GameObject and Behaviour.
    void OnActivated(Behaviour& behaviour);
    void OnDeactivated(Behaviour& behaviour);
    void RefreshEnabled(Behaviour& behaviour);

  private:
    void Enable(Behaviour& behaviour);
    void Disable(Behaviour& behaviour);
    void RunStarts();
    void RunFixedSteps();
    template <class Hook>
    void ForEachLive(std::uint8_t skipFlag, Hook hook);
    void CompactLive();
    void CallOnDestroy(GameObject& object);
    void DestroyComponentNow(Component& component);

    static Runtime* current_;

    std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
    std::vector<std::type_index> serviceOrder_;

    TimeState time_;
    EventTable events_;
    TemplateRegistry templates_;
    RandomGenerator random_;
    Physics2D physics_;
    RoutineScheduler routines_;
    SceneManager scenes_;
    FrameHooks* hooks_ = nullptr;

    // Behaviours that are enabled on active objects, in the order they were enabled.
    std::vector<Behaviour*> live_;
    bool liveHasHoles_ = false;
    int iterating_ = 0;
    std::vector<Weak<Behaviour>> pendingStart_;
    std::vector<Weak<GameObject>> destroyQueue_;
    std::vector<Weak<Component>> destroyComponentQueue_;
};

template <class T>
T& Runtime::Service() {
    auto found = services_.find(typeid(T));
    if (found == services_.end()) {
        found = services_.emplace(typeid(T), std::make_shared<T>()).first;
        serviceOrder_.push_back(typeid(T));
    }
    return *static_cast<T*>(found->second.get());
}

}  // namespace engine
