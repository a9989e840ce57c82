#include "ui/LoadingIndicator.h"

#include "engine/core/Transform.h"
#include "engine/math/Quat.h"
#include "engine/ui/UITime.h"

namespace gillwick {

LoadingIndicator::~LoadingIndicator() = default;

void LoadingIndicator::Stop() {
    rotate = false;
}

void LoadingIndicator::Awake() {
    rotate = true;
}

void LoadingIndicator::Update() {
    if (!rotate || indicator == nullptr) {
        return;
    }
    // About the axis pointing away from the viewer: a positive angle turns clockwise on screen.
    const float degrees = static_cast<float>(speed) * engine::UITime::deltaTime();
    indicator->SetLocalRotation(indicator->localRotation() *
                                engine::Quat::AngleAxis(degrees, {0.0f, 0.0f, -1.0f}));
}

}  // namespace gillwick
