#include "level/CameraShake.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/time/Time.h"

namespace gillwick {
namespace {

// The vertical swing runs at a slightly different pace from the horizontal one, so the camera
// shudders instead of tracing a line.
constexpr float VERTICAL_PACE = 1.37f;

}  // namespace

CameraShake::~CameraShake() = default;

void CameraShake::Shake() {
    if (reduceMotion) {
        return;
    }
    remaining = duration;
    elapsed = 0.0f;
}

void CameraShake::Update() {
    TakeOffsetBack();
}

void CameraShake::LateUpdate() {
    if (remaining <= 0.0f) {
        return;
    }
    const float dt = engine::Time::deltaTime();
    elapsed += dt;
    remaining = std::max(0.0f, remaining - dt);
    const float strength = duration > 0.0f ? magnitude * remaining / duration : 0.0f;
    const float phase = 2.0f * engine::Mathf::PI * frequency * elapsed;
    applied = {strength * std::sin(phase), strength * std::sin(phase * VERTICAL_PACE), 0.0f};
    transform()->Translate(applied);
}

void CameraShake::OnDisable() {
    TakeOffsetBack();
    remaining = 0.0f;
}

void CameraShake::TakeOffsetBack() {
    if (applied == engine::Vec3{}) {
        return;
    }
    transform()->Translate(-applied);
    applied = {};
}

}  // namespace gillwick
