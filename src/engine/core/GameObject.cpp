/*
 * Builds the object tree and spreads activity through it. Parents and scenes own their objects
 * through unique pointers, so creation links an object into its owner first and only then calls
 * RefreshActivation, which compares the cached activeInHierarchy_ with what it should be and
 * reports each change to the Runtime. SetActive and Create go through that same walk, while Attach
 * wakes a single late component.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"

namespace engine {

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() {
    // Children first, so that each child is freed while its parent still exists.
    transform_.children_.clear();
    components_.clear();
}

std::unique_ptr<GameObject> GameObject::MakeDetached(std::string name) {
    return std::unique_ptr<GameObject>(new GameObject(std::move(name)));
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    auto object = MakeDetached(std::move(name));
    GameObject* created = object.get();
    if (parent != nullptr) {
        // The parent link must stand before RefreshActivation below, which reads the parent's
        // state through it.
        created->transform_.parent_ = parent;
        parent->children_.push_back(std::move(object));
    } else {
        Scene& scene = Runtime::Current().scenes().activeScene();
        created->scene_ = &scene;
        scene.roots_.push_back(std::move(object));
    }
    // The object has no components yet, so this only settles its active flag; components added
    // later wake in Attach.
    created->RefreshActivation();
    return created;
}

GameObject* GameObject::Find(std::string_view name) {
    return Runtime::Current().scenes().FindActive(name);
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Error("Layer " + std::to_string(layer) + " of '" + name_ +
                   "' is outside 0..31; kept " + std::to_string(layer_));
        return;
    }
    layer_ = layer;
}

Scene* GameObject::scene() const {
    // Only a root's scene_ is read, so the walk climbs to the top; a detached tree gives null.
    const Transform* at = &transform_;
    while (at->parent() != nullptr) {
        at = at->parent();
    }
    return at->gameObject()->scene_;
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) {
        return;
    }
    activeSelf_ = value;
    RefreshActivation();
}

bool GameObject::ParentActive() const {
    if (transform_.parent_ != nullptr) {
        return transform_.parent_->gameObject()->activeInHierarchy_;
    }
    // A root counts as active only inside a scene, which keeps a detached tree asleep while it is
    // being built.
    return scene_ != nullptr;
}

void GameObject::RefreshActivation() {
    bool shouldBeActive = activeSelf_ && ParentActive();
    // No change here means no change below either, since children depend on this object only
    // through activeInHierarchy_.
    if (shouldBeActive == activeInHierarchy_) {
        return;
    }
    // Set before the callbacks, so they read the new state. If an Awake calls SetActive(false),
    // the nested walk flips this back and the loops below end at their next check.
    activeInHierarchy_ = shouldBeActive;
    Runtime& runtime = Runtime::Current();
    // Callbacks may add components, change this object's state or move children: walk by
    // index and stop as soon as the state this walk is applying no longer holds.
    for (std::size_t i = 0; i < components_.size() && activeInHierarchy_ == shouldBeActive; ++i) {
        if (auto* behaviour = dynamic_cast<Behaviour*>(components_[i].get())) {
            if (shouldBeActive) {
                runtime.OnActivated(*behaviour);
            } else {
                runtime.OnDeactivated(*behaviour);
            }
        }
    }
    for (std::size_t i = 0; i < transform_.children_.size() && activeInHierarchy_ == shouldBeActive;
         ++i) {
        transform_.children_[i]->RefreshActivation();
    }
}

Component& GameObject::Attach(std::unique_ptr<Component> component) {
    component->gameObject_ = this;
    Component& attached = *component;
    components_.push_back(std::move(component));
    // On an inactive object nothing runs now; the component wakes when RefreshActivation next
    // turns the object active.
    if (activeInHierarchy_) {
        if (auto* behaviour = dynamic_cast<Behaviour*>(&attached)) {
            Runtime::Current().OnActivated(*behaviour);
        }
    }
    return attached;
}

}  // namespace engine
