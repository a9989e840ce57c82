/*
 * Arms a bomb, sets it off and retires it. ToRespPosition puts it on the danger layer and lights
 * the fuse; a touch that counts takes it off that layer, starts Explode and calls Die. Explode
 * plays the blast apart from the bomb and holds isReady false until the blast is over.
 */
#include "level/Bomb.h"

#include <string_view>

#include "content/LayerTable.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/ParticleSystem.h"
#include "level/CameraShake.h"
#include "level/Fish.h"
#include "level/Shark.h"
#include "level/TypeDefinition.h"
#include "services/SoundManager.h"

namespace gillwick {
namespace {

using ObjectTypes = TypeDefinition::ObjectTypes;

constexpr std::string_view KILLER_NAME = "Bomb";

}  // namespace

Bomb::~Bomb() = default;

void Bomb::Start() {
    if (vibration == nullptr) {
        if (engine::GameObject* camera = engine::GameObject::Find("GameCamera")) {
            vibration = camera->GetComponent<CameraShake>();
        }
    }
}

void Bomb::ToRespPosition(const engine::Vec3& position) {
    gameObject()->SetLayer(content::LayerTable::DANGER);
    Danger::ToRespPosition(position);
    if (fuse != nullptr) {
        fuse->Play();
    }
}

void Bomb::Stop() {
    Danger::Stop();
    if (fuse != nullptr) {
        fuse->Stop();
    }
}

void Bomb::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!isActive) {
        return;
    }
    engine::GameObject* touched = other.gameObject();
    const auto* tag = touched->GetComponent<TypeDefinition>();
    if (tag == nullptr) {
        return;
    }
    // In these cases return leaves the bomb armed, while break goes on to the explosion below.
    switch (tag->typeOfThisObject) {
        case ObjectTypes::Enemy:
        case ObjectTypes::MainFish:
        case ObjectTypes::EnemyWithDebuff: {
            // What cannot be eaten (a ghost, a dying fish) does not set the bomb off.
            Fish* fish = touched->GetComponent<Fish>();
            if (fish == nullptr || !Kill(*fish, KILLER_NAME)) {
                return;
            }
            break;
        }
        case ObjectTypes::Danger:
            // A shark shrugs the blast off; any other danger goes with the bomb.
            if (touched->GetComponent<Shark>() == nullptr) {
                if (auto* danger = touched->GetComponent<Danger>()) {
                    danger->Die();
                }
            }
            break;
        case ObjectTypes::Bonus:
        case ObjectTypes::School:
            break;
    }
    // Off the danger layer until ToRespPosition puts it back for the next entry.
    gameObject()->SetLayer(INACTIVE_LAYER);
    StartRoutine(Explode());
    Die();
}

engine::Routine Bomb::Explode() {
    isReady = false;
    if (SoundManager* manager = sm.Get()) {
        manager->OnSound(manager->bombSound);
    }
    // With no effect to wait for, the bomb is ready again at once and the screen does not shake.
    if (explosion == nullptr) {
        isReady = true;
        co_return;
    }
    engine::Transform& blast = *explosion->transform();
    // Detached so that the blast stays where the bomb went off, even when the bomb is moved
    // meanwhile.
    blast.SetParent(nullptr);
    explosion->Play();
    if (vibration != nullptr) {
        vibration->Shake();
    }
    co_await engine::Seconds{explosion->duration};
    explosion->Stop();
    // Back under the bomb, at wherever the bomb is by now, ready for the next explosion.
    blast.SetParent(myTransform);
    blast.SetPosition(myTransform->position());
    isReady = true;
}

}  // namespace gillwick
