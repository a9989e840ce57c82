#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/math/Mat4.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

namespace engine {

class GameObject;

// Position, rotation and scale of a game object relative to its parent, and the ordered list
// of its children. A transform owns its children's objects.
class Transform {
  public:
    explicit Transform(GameObject& owner);
    ~Transform();
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject* gameObject() const { return &gameObject_; }

    const Vec3& localPosition() const { return localPosition_; }
    void SetLocalPosition(const Vec3& value) { localPosition_ = value; }
    const Quat& localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quat& value) { localRotation_ = value; }
    const Vec3& localScale() const { return localScale_; }
    void SetLocalScale(const Vec3& value) { localScale_ = value; }
    Vec3 localEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(const Vec3& degrees) { localRotation_ = Quat::Euler(degrees); }

    Vec3 position() const;
    void SetPosition(const Vec3& world);
    Quat rotation() const;
    void SetRotation(const Quat& world);
    Vec3 eulerAngles() const { return rotation().EulerAngles(); }
    void SetEulerAngles(const Vec3& degrees) { SetRotation(Quat::Euler(degrees)); }
    // World scale, ignoring the skew that rotated parents would add.
    Vec3 lossyScale() const;

    Vec3 right() const { return rotation() * Vec3{1, 0, 0}; }
    Vec3 up() const { return rotation() * Vec3{0, 1, 0}; }
    void Translate(const Vec3& worldDelta) { SetPosition(position() + worldDelta); }
    void Rotate(const Vec3& eulerDegrees) {
        localRotation_ = localRotation_ * Quat::Euler(eulerDegrees);
    }

    Mat4 localToWorldMatrix() const;
    Mat4 worldToLocalMatrix() const { return localToWorldMatrix().InverseAffine(); }
    Vec3 TransformPoint(const Vec3& local) const {
        return localToWorldMatrix().MultiplyPoint(local);
    }
    Vec3 InverseTransformPoint(const Vec3& world) const {
        return worldToLocalMatrix().MultiplyPoint(world);
    }

    Transform* parent() const { return parent_; }
    Transform* root();
    // Moves this object under a new parent (null: a root of its scene). With
    // worldPositionStays the object keeps its place in the world; otherwise its local values.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    bool IsChildOf(const Transform& other) const;

    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    // The direct child with this name, or null.
    Transform* Find(std::string_view name) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }

  private:
    friend class GameObject;
    friend class SceneManager;
    friend class Scene;
    friend class Runtime;

    std::vector<std::unique_ptr<GameObject>>* OwnerList() const;

    GameObject& gameObject_;
    Transform* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    Vec3 localPosition_;
    Quat localRotation_;
    Vec3 localScale_ = Vec3::One();
};

}  // namespace engine
