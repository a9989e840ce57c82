/*
 * Moves the sprite's alpha towards 0 or 1 each frame and turns round on arrival, with visible as
 * the direction.
 */
#include "level/SpriteAlpha.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UITime.h"

namespace gillwick {

SpriteAlpha::~SpriteAlpha() = default;

void SpriteAlpha::Start() {
    if (text == nullptr) {
        engine::Log::Error("SpriteAlpha on '" + gameObject()->name() +
                           "': field text names no sprite to pulse");
    }
}

void SpriteAlpha::Update() {
    if (text == nullptr) {
        return;
    }
    float goal = visible ? 0.0f : 1.0f;
    float alpha =
        engine::Mathf::MoveTowards(text->color.a, goal, speed * engine::UITime::deltaTime());
    text->color = text->color.WithAlpha(alpha);
    // The exact comparison relies on MoveTowards landing on the goal instead of passing it. At
    // speed 1.2 one way takes about 0.83 seconds.
    if (alpha == goal) {
        visible = !visible;
    }
}

}  // namespace gillwick
