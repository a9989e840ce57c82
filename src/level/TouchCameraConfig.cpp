/*
 * Registers the main camera with the gestures on Awake; when `easy` is null it does nothing.
 */
#include "level/TouchCameraConfig.h"

#include "engine/input/Gestures.h"
#include "engine/render/Camera.h"

namespace gillwick {

TouchCameraConfig::~TouchCameraConfig() = default;

void TouchCameraConfig::Awake() {
    if (easy != nullptr) {
        easy->AddGuiCamera(engine::Camera::main());
    }
}

}  // namespace gillwick
