/*
 * Hands the main camera to the anchor once, in Awake; without an anchor nothing happens.
 */
#include "ui/UIAutoAnchor.h"

#include "engine/render/Camera.h"
#include "engine/ui/CameraAnchor.h"

namespace gillwick {

UIAutoAnchor::~UIAutoAnchor() = default;

void UIAutoAnchor::Awake() {
    if (anchor != nullptr) {
        anchor->camera = engine::Camera::main();
    }
}

}  // namespace gillwick
