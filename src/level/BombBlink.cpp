/*
 * Tints a bomb's sprite each frame by how near the player's fish is. Start finds the bomb and the
 * level controller; when either is missing, LateUpdate still runs and leaves the sprite white.
 */
#include "level/BombBlink.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UITime.h"
#include "level/Bomb.h"
#include "level/GameController.h"
#include "level/MainFish.h"

namespace gillwick {
namespace {

constexpr engine::Color FLASH{1.0f, 0.35f, 0.3f, 1.0f};

}  // namespace

BombBlink::~BombBlink() = default;

void BombBlink::Start() {
    bomb = gameObject()->GetComponent<Bomb>();
    if (engine::GameObject* level = engine::GameObject::Find("Controller")) {
        game = level->GetComponent<GameController>();
    }
}

void BombBlink::LateUpdate() {
    if (body == nullptr) {
        return;
    }
    clock += engine::UITime::deltaTime();
    const MainFish* fish = game != nullptr ? game->mainFish : nullptr;
    bool near = false;
    if (bomb != nullptr && bomb->isActive && fish != nullptr && fish->canEat) {
        const engine::Vec3 gap = fish->transform()->position() - transform()->position();
        // Compared as squares, which saves a root: within 2.5 units means a sum below 6.25. Depth
        // is ignored.
        near = gap.x * gap.x + gap.y * gap.y < WARN_DISTANCE * WARN_DISTANCE;
    }
    // The sine is mapped to 0 to 1: at 5 flashes a second it peaks 0.05 s into each 0.2 s cycle,
    // where green falls to 0.35. Out of range, 0 restores white.
    const float flash =
        near ? 0.5f * (1.0f + std::sin(clock * FLASHES * 2.0f * engine::Mathf::PI)) : 0.0f;
    body->color = engine::Color{engine::Mathf::Lerp(1.0f, FLASH.r, flash),
                                engine::Mathf::Lerp(1.0f, FLASH.g, flash),
                                engine::Mathf::Lerp(1.0f, FLASH.b, flash), body->color.a};
}

}  // namespace gillwick
