#pragma once

#include <memory>

#include "engine/core/Object.h"

namespace engine {

// A reference to a scene object that may be destroyed while the reference is held. Get()
// answers null once the object is gone, so stale references never dangle.
template <class T>
class Weak {
  public:
    Weak() = default;
    Weak(T* target) : target_(target) {  // NOLINT: implicit, like a raw pointer
        if (target != nullptr) {
            life_ = static_cast<const Object*>(target)->LifeToken();
        }
    }

    T* Get() const { return life_.expired() ? nullptr : target_; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Weak& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }
    void Reset() { *this = Weak(); }

  private:
    std::weak_ptr<void> life_;
    T* target_ = nullptr;
};

}  // namespace engine
