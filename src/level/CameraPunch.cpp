#include "level/CameraPunch.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"

namespace gillwick {
namespace {

// The camera reaches its closest a fifth of the way in, then eases back.
constexpr float PEAK = 0.2f;

}  // namespace

CameraPunch::~CameraPunch() = default;

float CameraPunch::ViewShare(float elapsedShare) {
    const float t = std::clamp(elapsedShare, 0.0f, 1.0f);
    const float strength = t < PEAK ? t / PEAK : 1.0f - (t - PEAK) / (1.0f - PEAK);
    // In hundredths: every picture is drawn at a few sizes through a punch, which the drawing
    // caches keep, instead of at new ones each frame.
    return engine::Mathf::Quantize(1.0f - DEPTH * strength * strength, 0.01f);
}

void CameraPunch::Punch() {
    if (!reduceMotion) {
        remaining = DURATION;
    }
}

void CameraPunch::Awake() {
    camera = gameObject()->GetComponent<engine::Camera>();
}

void CameraPunch::OnPostRender() {
    TakeBack();
}

void CameraPunch::LateUpdate() {
    if (remaining <= 0.0f || camera == nullptr) {
        return;
    }
    remaining = std::max(0.0f, remaining - engine::Time::unscaledDeltaTime());
    unpunchedSize = camera->orthographicSize;
    camera->orthographicSize = unpunchedSize * ViewShare(1.0f - remaining / DURATION);
}

void CameraPunch::OnDisable() {
    TakeBack();
    remaining = 0.0f;
}

void CameraPunch::TakeBack() {
    if (unpunchedSize > 0.0f && camera != nullptr) {
        camera->orthographicSize = unpunchedSize;
    }
    unpunchedSize = 0.0f;
}

}  // namespace gillwick
