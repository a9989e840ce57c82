/*
 * Drives the frame loop and the life cycle of behaviours from a few shared lists. GameObject and
 * Behaviour report activity changes; Enable appends a behaviour to live_ and, before its first
 * Start, to pendingStart_, while Disable leaves a hole in live_ instead of shifting entries. Frame
 * drains pendingStart_, then walks live_ for each hook, and the list is compacted only when no
 * walk is running. Destroy merely queues weak references, which FlushDestroyed works off after
 * drawing and again at shutdown. Callbacks can re-enter much of this, so flags are set before they
 * run.
 */
#include "engine/core/Runtime.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Behaviour.h"
#include "engine/core/FrameHooks.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/scene/Template.h"

namespace engine {

Runtime* Runtime::current_ = nullptr;

Runtime::Runtime() {
    if (current_ != nullptr) {
        std::fputs("Only one engine runtime may exist at a time\n", stderr);
        std::abort();
    }
    current_ = this;
}

Runtime::~Runtime() {
    routines_.Clear();
    scenes_.DestroyAll();
    FlushDestroyed();
    // Callbacks run during the teardown above may have started routines, so they are cleared a
    // second time.
    routines_.Clear();
    events_.Clear();
    // Services go in the reverse order of their making: later ones may use earlier ones.
    for (auto it = serviceOrder_.rbegin(); it != serviceOrder_.rend(); ++it) {
        services_.erase(*it);
    }
    // Cleared last, because teardown callbacks still reach this runtime through Current().
    current_ = nullptr;
}

Runtime& Runtime::Current() {
    if (current_ == nullptr) {
        std::fputs("The engine runtime was used before it was created\n", stderr);
        std::abort();
    }
    return *current_;
}

bool Runtime::Exists() {
    return current_ != nullptr;
}

void Runtime::Frame(double realSeconds) {
    realSeconds = std::max(0.0, realSeconds);
    time_.frameCount += 1;
    time_.realtimeSinceStartup += realSeconds;
    // Clocks add up in double precision; the float deltas are what game code reads.
    double unscaled = std::min(realSeconds, static_cast<double>(time_.maximumDeltaTime));
    double scaled = unscaled * time_.timeScale;
    time_.unscaledDeltaTime = static_cast<float>(unscaled);
    time_.unscaledTime += unscaled;
    time_.deltaTime = static_cast<float>(scaled);
    time_.time += scaled;
    time_.scaledDelta = scaled;

    if (hooks_ != nullptr) {
        hooks_->ReadInput();
    }
    scenes_.Process();
    RunStarts();
    RunFixedSteps();
    ForEachLive(Behaviour::SKIP_UPDATE, [](Behaviour& b) { b.Update(); });
    routines_.ResumeDue();
    ForEachLive(Behaviour::SKIP_LATE_UPDATE, [](Behaviour& b) { b.LateUpdate(); });
    if (hooks_ != nullptr) {
        hooks_->Render();
    }
    ForEachLive(Behaviour::SKIP_POST_RENDER, [](Behaviour& b) { b.OnPostRender(); });
    FlushDestroyed();
    CompactLive();
}

void Runtime::RunStarts() {
    // Starts may enable further behaviours; those start in this same pass.
    for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
        Behaviour* behaviour = pendingStart_[i].Get();
        // A behaviour disabled and enabled again before its Start is listed twice; started_ makes
        // the second entry do nothing. One that is disabled now is dropped and listed again by its
        // next Enable.
        if (behaviour != nullptr && !behaviour->started_ && behaviour->liveEnabled_) {
            behaviour->started_ = true;
            behaviour->Start();
        }
    }
    pendingStart_.clear();
}

void Runtime::RunFixedSteps() {
    time_.fixedAccumulator += time_.scaledDelta;
    // A hair of slack keeps 1/60 s frames from drifting into an extra or a missing step.
    const double step = time_.fixedDeltaTime;
    // With a step of 0.02, an accumulated 0.05 runs two steps and carries 0.01 into the next
    // frame.
    while (time_.fixedAccumulator + 1e-7 >= step) {
        time_.fixedAccumulator -= step;
        time_.fixedTime += step;
        time_.inFixedStep = true;
        ForEachLive(Behaviour::SKIP_FIXED_UPDATE, [](Behaviour& b) { b.FixedUpdate(); });
        physics_.Step();
        time_.inFixedStep = false;
    }
    // The slack can let a step run slightly early and leave a tiny negative remainder, which is
    // dropped here.
    time_.fixedAccumulator = std::max(0.0, time_.fixedAccumulator);
}

template <class Hook>
void Runtime::ForEachLive(std::uint8_t skipFlag, Hook hook) {
    // While this count is above zero CompactLive does nothing, so index i stays valid even when a
    // hook disables behaviours or starts a nested walk.
    ++iterating_;
    // Behaviours enabled during the pass are not started yet and wait for the next frame.
    for (std::size_t i = 0; i < live_.size(); ++i) {
        Behaviour* behaviour = live_[i];
        // The base version of a per-frame hook sets its skip flag, so a behaviour without an
        // override is called once and then passed over.
        if (behaviour != nullptr && behaviour->started_ &&
            (behaviour->skippedHooks_ & skipFlag) == 0) {
            hook(*behaviour);
        }
    }
    --iterating_;
    CompactLive();
}

void Runtime::CompactLive() {
    if (!liveHasHoles_ || iterating_ > 0) {
        return;
    }
    std::erase(live_, nullptr);
    // Erasing holes shifts the later entries, and Disable relies on listIndex_ to find the right
    // slot.
    for (std::size_t i = 0; i < live_.size(); ++i) {
        live_[i]->listIndex_ = i;
    }
    liveHasHoles_ = false;
}

void Runtime::SendApplicationPause(bool paused) {
    ++iterating_;
    for (std::size_t i = 0; i < live_.size(); ++i) {
        // Unlike ForEachLive, this does not check started_, so behaviours still waiting for their
        // Start are told too.
        if (live_[i] != nullptr) {
            live_[i]->OnApplicationPause(paused);
        }
    }
    --iterating_;
    CompactLive();
}

void Runtime::SendApplicationFocus(bool focused) {
    ++iterating_;
    for (std::size_t i = 0; i < live_.size(); ++i) {
        if (live_[i] != nullptr) {
            live_[i]->OnApplicationFocus(focused);
        }
    }
    --iterating_;
    CompactLive();
}

void Runtime::OnActivated(Behaviour& behaviour) {
    if (!behaviour.awoken_) {
        // Set before the call, so an Awake that switches its object off and on does not run again.
        behaviour.awoken_ = true;
        behaviour.Awake();
    }
    // Awake may have disabled the behaviour, deactivated the object or already led to Enable, so
    // all three are checked afresh.
    if (behaviour.enabled_ && !behaviour.liveEnabled_ &&
        behaviour.gameObject()->activeInHierarchy()) {
        Enable(behaviour);
    }
}

void Runtime::OnDeactivated(Behaviour& behaviour) {
    if (behaviour.liveEnabled_) {
        Disable(behaviour);
    }
    // Runs for disabled behaviours too, since their routines outlive SetEnabled(false).
    routines_.StopOwnedBy(behaviour);
}

void Runtime::RefreshEnabled(Behaviour& behaviour) {
    // SetEnabled calls this only for an object active in the hierarchy, so the two flags alone
    // decide.
    if (behaviour.enabled_ && !behaviour.liveEnabled_) {
        Enable(behaviour);
    } else if (!behaviour.enabled_ && behaviour.liveEnabled_) {
        Disable(behaviour);
    }
}

void Runtime::Enable(Behaviour& behaviour) {
    // The flag and list entry are in place before OnEnable, so a behaviour that disables itself
    // there is removed correctly.
    behaviour.liveEnabled_ = true;
    behaviour.listIndex_ = live_.size();
    live_.push_back(&behaviour);
    if (!behaviour.started_) {
        pendingStart_.emplace_back(&behaviour);
    }
    behaviour.OnEnable();
}

void Runtime::Disable(Behaviour& behaviour) {
    behaviour.liveEnabled_ = false;
    // A hole rather than an erase keeps the other listIndex_ values right and any running walk
    // undisturbed.
    live_[behaviour.listIndex_] = nullptr;
    liveHasHoles_ = true;
    behaviour.OnDisable();
}

void Runtime::Destroy(GameObject* object) {
    if (object == nullptr || object->beingDestroyed_) {
        return;
    }
    object->beingDestroyed_ = true;
    // The reference is weak because the object may be freed before its turn, for instance as the
    // child of another destroyed object.
    destroyQueue_.emplace_back(object);
}

void Runtime::Destroy(Component* component) {
    if (component == nullptr || component->beingDestroyed_) {
        return;
    }
    component->beingDestroyed_ = true;
    destroyComponentQueue_.emplace_back(component);
}

void Runtime::FlushDestroyed() {
    // OnDestroy may destroy more; keep going until nothing is left.
    while (!destroyQueue_.empty() || !destroyComponentQueue_.empty()) {
        std::vector<Weak<Component>> components;
        // Swapping the queue out first lets callbacks queue more without disturbing this loop; the
        // outer loop picks those up.
        components.swap(destroyComponentQueue_);
        for (auto& component : components) {
            if (Component* alive = component.Get()) {
                DestroyComponentNow(*alive);
            }
        }
        std::vector<Weak<GameObject>> objects;
        objects.swap(destroyQueue_);
        for (auto& object : objects) {
            if (GameObject* alive = object.Get()) {
                DestroyNow(*alive);
            }
        }
    }
    CompactLive();
}

void Runtime::DestroyNow(GameObject& object) {
    // Callbacks below may free this very object, so the guard is checked after each round of them.
    Weak<GameObject> guard(&object);
    object.beingDestroyed_ = true;
    if (object.activeInHierarchy_) {
        // With its own flag off, RefreshActivation finds the object inactive and runs OnDisable
        // through the whole subtree.
        object.activeSelf_ = false;
        object.RefreshActivation();
    }
    if (!guard) {
        return;
    }
    CallOnDestroy(object);
    if (!guard) {
        return;
    }
    std::vector<std::unique_ptr<GameObject>>* owner = object.transform_.OwnerList();
    if (owner == nullptr) {
        return;
    }
    auto it = std::find_if(owner->begin(), owner->end(),
                           [&](const auto& owned) { return owned.get() == &object; });
    if (it != owner->end()) {
        // Taken out of the list before it is freed, so destructors run after the erase has
        // finished.
        std::unique_ptr<GameObject> freed = std::move(*it);
        owner->erase(it);
    }
}

void Runtime::CallOnDestroy(GameObject& object) {
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        if (auto* behaviour = dynamic_cast<Behaviour*>(object.components_[i].get())) {
            routines_.StopOwnedBy(*behaviour);
            // A behaviour that never woke gets no OnDestroy, matching the Awake it never had.
            if (behaviour->awoken_) {
                behaviour->OnDestroy();
            }
        }
    }
    for (std::size_t i = 0; i < object.transform_.children_.size(); ++i) {
        CallOnDestroy(*object.transform_.children_[i]);
    }
}

void Runtime::DestroyComponentNow(Component& component) {
    GameObject* owner = component.gameObject();
    if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) {
        if (behaviour->liveEnabled_) {
            Disable(*behaviour);
        }
        routines_.StopOwnedBy(*behaviour);
        if (behaviour->awoken_) {
            behaviour->OnDestroy();
        }
    }
    // Removal from the owner's list also means that destroying the owner later cannot call
    // OnDestroy on this component again.
    auto& list = owner->components_;
    auto it = std::find_if(list.begin(), list.end(),
                           [&](const auto& owned) { return owned.get() == &component; });
    if (it != list.end()) {
        std::unique_ptr<Component> freed = std::move(*it);
        list.erase(it);
    }
}

GameObject* Runtime::Instantiate(const Template* source, Transform* parent) {
    if (source == nullptr) {
        Log::Error("Instantiate was given no template");
        return nullptr;
    }
    // The tree is built detached, so its behaviours wake only once it is complete.
    std::unique_ptr<GameObject> root = GameObject::MakeDetached(source->name());
    source->Build(*root);
    GameObject* instance = root.get();
    if (parent != nullptr) {
        instance->transform_.parent_ = parent;
        parent->children_.push_back(std::move(root));
    } else {
        Scene& scene = scenes_.activeScene();
        instance->scene_ = &scene;
        scene.roots_.push_back(std::move(root));
    }
    // By now the tree hangs under its parent or scene, which ParentActive needs in order to find
    // it active.
    instance->RefreshActivation();
    return instance;
}

}  // namespace engine
