/*
 * Moves a danger towards newPosition and reports how its trip ended through events. ToRespPosition
 * places it and picks its speed, ToFinishPosition sets go, and Update then steps it until arrival.
 * Stop, Die and OnFinish clear go, so it rests until given another target.
 */
#include "level/Danger.h"

#include "core/GameEvents.h"
#include "engine/core/GameObject.h"
#include "engine/events/Events.h"
#include "engine/math/Mat4.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"
#include "level/Fish.h"
#include "level/MainFish.h"
#include "services/MyAnalytics.h"

namespace gillwick {

Danger::~Danger() = default;

void Danger::Awake() {
    myTransform = transform();
}

void Danger::ToRespPosition(const engine::Vec3& position) {
    myTransform->SetPosition(position);
    // A danger entering during a slow-down starts at the imposed speed instead of its own.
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
    // Cleared before the event, so a listener that sends the danger off again is not undone.
    go = false;
    engine::Events::Raise(GameEvents::ON_DANGER_FINISH, this);
}

void Danger::SetInactiveLayer() {
    gameObject()->SetLayer(INACTIVE_LAYER);
}

engine::Bounds Danger::FirstRendererBounds(const engine::GameObject& object) {
    const auto* picture = object.GetComponentInChildren<engine::SpriteRenderer>(true);
    // With no sprite to measure, the result is an empty box at the object's position.
    if (picture == nullptr) {
        return {object.transform().position(), {}};
    }
    return picture->bounds();
}

bool Danger::Kill(Fish& fish, std::string_view killer) {
    if (!fish.canEat) {
        return false;
    }
    if (dynamic_cast<MainFish*>(&fish) != nullptr) {
        MyAnalytics::EventLevels({{std::string(MyAnalytics::DIE_BY), std::string(killer)}});
        engine::Events::Raise(GameEvents::DIE_ANALYTIC);
    }
    // The routine is started on the fish, not on this danger, which is only passed along as the
    // killer.
    fish.StartRoutine(fish.Die(gameObject()));
    return true;
}

}  // namespace gillwick
