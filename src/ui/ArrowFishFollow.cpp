/*
 * Copies the target's position plus an offset each late update; without a target, nothing moves.
 */
#include "ui/ArrowFishFollow.h"

#include "engine/core/GameObject.h"

namespace gillwick {

ArrowFishFollow::~ArrowFishFollow() = default;

void ArrowFishFollow::LateUpdate() {
    if (target) {
        transform()->SetLocalPosition(target->transform().position() + vec);
    }
}

}  // namespace gillwick
