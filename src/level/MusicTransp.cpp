/*
 * Drives the alpha of one sprite. SetEnabled(true) makes the colour transparent before the object
 * is activated, so the icon never flashes up opaque, and both fades run the same frame-by-frame
 * loop on that shared colour.
 */
#include "level/MusicTransp.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"

namespace gillwick {

MusicTransp::~MusicTransp() = default;

void MusicTransp::Awake() {
    if (sprite == nullptr) {
        sprite = GetComponent<engine::SpriteRenderer>();
    }
}

void MusicTransp::SetEnabled(bool s) {
    engine::GameObject& icon = *gameObject();
    if (icon.activeSelf() == s) {
        return;
    }
    color = engine::Color::White().WithAlpha(s ? 0.0f : 1.0f);
    ShowColor();
    icon.SetActive(s);
}

engine::Routine MusicTransp::FadeIn() {
    return Fade(1.0f);
}

engine::Routine MusicTransp::FadeOut() {
    return Fade(0.0f);
}

engine::Routine MusicTransp::Fade(float alpha) {
    // An icon that is only now being shown starts fading on the next frame.
    if (!gameObject()->activeInHierarchy()) {
        co_await engine::NextFrame{};
    }
    // MoveTowards lands exactly on the target instead of passing it, so this exact comparison does
    // end the loop; fading from alpha 0.5 takes half a second.
    while (color.a != alpha) {
        color.a =
            engine::Mathf::MoveTowards(color.a, alpha, FADE_PER_SECOND * engine::Time::deltaTime());
        ShowColor();
        co_await engine::NextFrame{};
    }
}

void MusicTransp::ShowColor() {
    if (sprite != nullptr) {
        sprite->color = color;
    }
}

}  // namespace gillwick
