#include "level/Danger.h"

#include "core/GameEvents.h"
#include "engine/core/GameObject.h"
#include "engine/events/Events.h"
#include "engine/math/Mat4.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"

namespace gillwick {

Danger::~Danger() = default;

void Danger::Awake() {
    myTransform = transform();
}

void Danger::ToRespPosition(const engine::Vec3& position) {
    myTransform->SetPosition(position);
    speed = slowSpeed != 0.0f ? slowSpeed : baseSpeed;
}

void Danger::ToFinishPosition(const engine::Vec3& position) {
    newPosition = position;
    go = true;
}

void Danger::Stop() {
    go = false;
}

void Danger::Die() {
    go = false;
    engine::Events::Raise(GameEvents::ON_DANGER_DIE, this);
}

void Danger::Update() {
    if (!go) {
        return;
    }
    myTransform->SetPosition(engine::Vec3::MoveTowards(myTransform->position(), newPosition,
                                                       speed * engine::Time::deltaTime()));
    if (engine::Vec3::Distance(myTransform->position(), newPosition) < ARRIVAL_DISTANCE) {
        OnFinish();
    }
}

void Danger::OnFinish() {
    go = false;
    engine::Events::Raise(GameEvents::ON_DANGER_FINISH, this);
}

void Danger::SetInactiveLayer() {
    gameObject()->SetLayer(INACTIVE_LAYER);
}

engine::Bounds Danger::FirstRendererBounds(const engine::GameObject& object) {
    const auto* picture = object.GetComponentInChildren<engine::SpriteRenderer>(true);
    if (picture == nullptr) {
        return {object.transform().position(), {}};
    }
    const engine::Mat4 toWorld = picture->transform()->localToWorldMatrix();
    const float left = -picture->pivot.x * picture->size.x;
    const float bottom = -picture->pivot.y * picture->size.y;
    const float right = left + picture->size.x;
    const float top = bottom + picture->size.y;
    engine::Bounds box{toWorld.MultiplyPoint({left, bottom, 0.0f}), {}};
    box.Encapsulate(toWorld.MultiplyPoint({right, bottom, 0.0f}));
    box.Encapsulate(toWorld.MultiplyPoint({left, top, 0.0f}));
    box.Encapsulate(toWorld.MultiplyPoint({right, top, 0.0f}));
    return box;
}

}  // namespace gillwick
