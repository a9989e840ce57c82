/*
 * Keeps a tree of objects whose nodes store local position, rotation and scale, and derives world
 * values by walking up parent_ on every call. Nothing is cached, so a local change shows at once
 * in the whole subtree, and a world read costs more the deeper the node sits. Ownership follows
 * the tree: the parent's children_ or, for a root, the scene's roots_ holds the object, and
 * SetParent and SetSiblingIndex move that owning pointer between or within these lists.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"

namespace engine {

Transform::Transform(GameObject& owner) : gameObject_(owner) {}

// Defined here because destroying children_ needs the full GameObject type, which the header only
// declares.
Transform::~Transform() = default;

Mat4 Transform::localToWorldMatrix() const {
    Mat4 local = Mat4::TRS(localPosition_, localRotation_, localScale_);
    return parent_ != nullptr ? parent_->localToWorldMatrix() * local : local;
}

Vec3 Transform::position() const {
    // An unrotated parent at (10, 0, 0) with scale 2 puts local position (1, 0, 0) at (12, 0, 0);
    // this object's own rotation and scale play no part.
    return parent_ != nullptr ? parent_->localToWorldMatrix().MultiplyPoint(localPosition_)
                              : localPosition_;
}

void Transform::SetPosition(const Vec3& world) {
    localPosition_ =
        parent_ != nullptr ? parent_->worldToLocalMatrix().MultiplyPoint(world) : world;
}

Quat Transform::rotation() const {
    return parent_ != nullptr ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(const Quat& world) {
    localRotation_ = parent_ != nullptr ? parent_->rotation().Inverse() * world : world;
}

Vec3 Transform::lossyScale() const {
    return parent_ != nullptr ? Vec3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

Transform* Transform::root() {
    Transform* at = this;
    while (at->parent_ != nullptr) {
        at = at->parent_;
    }
    return at;
}

// The walk starts at this transform, so it counts as its own child; SetParent thereby also refuses
// to put an object under itself.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* at = this; at != nullptr; at = at->parent_) {
        if (at == &other) {
            return true;
        }
    }
    return false;
}

// The list that owns this object, or null for a root without a scene. Only the parentless case
// reads scene_, because SetParent clears it on objects that get a parent.
std::vector<std::unique_ptr<GameObject>>* Transform::OwnerList() const {
    if (parent_ != nullptr) {
        return &parent_->children_;
    }
    Scene* scene = gameObject_.scene_;
    return scene != nullptr ? &scene->roots_ : nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) {
        return;
    }
    if (newParent != nullptr && newParent->IsChildOf(*this)) {
        Log::Error("Cannot put '" + gameObject_.name() + "' under its own child '" +
                   newParent->gameObject()->name() + "'");
        return;
    }
    Scene* scene = gameObject_.scene();
    std::vector<std::unique_ptr<GameObject>>* from = OwnerList();
    if (from == nullptr || (newParent == nullptr && scene == nullptr)) {
        Log::Error("Cannot move '" + gameObject_.name() + "': it is not part of a scene yet");
        return;
    }
    // The world values must be read before parent_ changes, since they are computed through the
    // old parent.
    Vec3 worldPosition = position();
    Quat worldRotation = rotation();
    Vec3 worldScale = lossyScale();

    auto it = std::find_if(from->begin(), from->end(),
                           [this](const auto& owned) { return owned.get() == &gameObject_; });
    // The pointer is taken out before the erase; erasing it while it still owned the object would
    // destroy the object, and this transform with it.
    std::unique_ptr<GameObject> self = std::move(*it);
    from->erase(it);

    parent_ = newParent;
    if (newParent != nullptr) {
        gameObject_.scene_ = nullptr;
        newParent->children_.push_back(std::move(self));
    } else {
        gameObject_.scene_ = scene;
        scene->roots_.push_back(std::move(self));
    }
    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        Vec3 parentScale = newParent != nullptr ? newParent->lossyScale() : Vec3::One();
        // Undoes the product in lossyScale: world scale 6 under a parent of scale 2 stores 3. On
        // an axis where the parent's scale is 0, the world value is stored unchanged.
        auto divide = [](float a, float b) { return b != 0.0f ? a / b : a; };
        localScale_ = {divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                       divide(worldScale.z, parentScale.z)};
    }
    gameObject_.RefreshActivation();
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) {
        Log::Error("Child index " + std::to_string(index) + " is out of range for '" +
                   gameObject_.name() + "'");
        return nullptr;
    }
    return &children_[static_cast<std::size_t>(index)]->transform();
}

Transform* Transform::Find(std::string_view name) const {
    for (const auto& child : children_) {
        if (child->name() == name) {
            return &child->transform();
        }
    }
    return nullptr;
}

int Transform::GetSiblingIndex() const {
    std::vector<std::unique_ptr<GameObject>>* list = OwnerList();
    if (list == nullptr) {
        return 0;
    }
    for (std::size_t i = 0; i < list->size(); ++i) {
        if ((*list)[i].get() == &gameObject_) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    std::vector<std::unique_ptr<GameObject>>* list = OwnerList();
    if (list == nullptr) {
        return;
    }
    int current = GetSiblingIndex();
    // The target is the index after the move: in A B C D, moving A to 2 leaves B C D after the
    // erase and gives B C A D. Clamping to size - 1 lets SetAsLastSibling pass a huge number.
    int target = std::clamp(index, 0, static_cast<int>(list->size()) - 1);
    std::unique_ptr<GameObject> self = std::move((*list)[static_cast<std::size_t>(current)]);
    list->erase(list->begin() + current);
    list->insert(list->begin() + target, std::move(self));
}

}  // namespace engine
