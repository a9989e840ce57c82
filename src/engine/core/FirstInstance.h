#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Weak.h"

namespace engine {

// For a service that its scene brings again every time it loads: the first one stays for the
// rest of the run and the later ones switch off and go. Call it first in Awake; true when
// `self` is the one that stays (and is now kept across scene loads).
template <class T>
bool KeepFirstInstance(T& self, Weak<T>& first) {
    if (first && first.Get() != &self) {
        self.gameObject()->SetActive(false);
        Object::Destroy(self.gameObject());
        return false;
    }
    first = &self;
    Object::DontDestroyOnLoad(self.gameObject());
    return true;
}

}  // namespace engine
