#include "level/Mouth.h"

#include <vector>

#include "core/GameEvents.h"
#include "engine/core/GameObject.h"
#include "engine/events/Events.h"
#include "engine/physics/Collider2D.h"
#include "level/Fish.h"

namespace gillwick {

Mouth::~Mouth() = default;

void Mouth::Awake() {
    myTransform = transform();
}

void Mouth::Start() {
    engine::Transform* parent = transform()->parent();
    fishParent = parent != nullptr ? parent->gameObject()->GetComponent<Fish>() : nullptr;
}

void Mouth::OnTriggerEnter2D(engine::Collider2D& other) {
    collided = true;
    if (mainFishMouth) {
        engine::Events::Raise(GameEvents::ON_MAIN_FISH_EAT, other.gameObject());
    } else if (shark) {
        engine::Events::Raise(GameEvents::ON_SHARK_EAT, &other);
    } else {
        // An enemy mouth brushing past something that is not a fish (a bonus, a wall) means
        // nothing, and a mouth without its fish has nobody to do the eating.
        Fish* target = other.gameObject()->GetComponent<Fish>();
        if (fishParent != nullptr && target != nullptr) {
            engine::Events::Raise(GameEvents::ON_FISH_EAT, std::vector<Fish*>{fishParent, target});
        }
    }
    collided = false;
}

}  // namespace gillwick
