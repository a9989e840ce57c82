#include "level/ScoreOnEat.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/time/Time.h"

namespace gillwick {

ScoreOnEat::~ScoreOnEat() = default;

void ScoreOnEat::Start() {
    if (text == nullptr) {
        engine::Log::Error("ScoreOnEat on '" + gameObject()->name() +
                           "': field text names no text mesh");
    }
    if (!baseColorTaken) {
        TakeBaseColor();
    }
}

void ScoreOnEat::SetText(const std::string& t) {
    if (text != nullptr) {
        text->text = t;
    }
}

void ScoreOnEat::SetSprite(int id) {
    if (spell == nullptr) {
        engine::Log::Error("ScoreOnEat on '" + gameObject()->name() + "': no spell icon to show");
        return;
    }
    if (id < 0 || id >= static_cast<int>(spellFrames.size())) {
        engine::Log::Error("ScoreOnEat on '" + gameObject()->name() +
                           "': spellFrames has no frame " + std::to_string(id));
        return;
    }
    spell->SetSprite(spellFrames[static_cast<std::size_t>(id)]);
}

float ScoreOnEat::PopScale(float elapsed) {
    if (elapsed >= POP_SECONDS) {
        return 1.0f;
    }
    const float share = std::max(0.0f, elapsed) / POP_SECONDS;
    // Eases out, with a small overshoot below its size before it settles.
    const float eased = 1.0f - (1.0f - share) * (1.0f - share) * (1.0f - 2.2f * share);
    // In tenths, so the text is set at a few sizes that the drawing caches keep.
    return engine::Mathf::Quantize(engine::Mathf::LerpUnclamped(POP_SCALE, 1.0f, eased), 0.1f);
}

engine::Routine ScoreOnEat::Play() {
    // A text made from the template for a play in the same frame has not started yet.
    if (!baseColorTaken) {
        TakeBaseColor();
    }
    sprite = FirstShownIcon();
    newColor = baseColor;
    if (text != nullptr) {
        text->color = newColor;
    }
    if (sprite != nullptr) {
        sprite->color = newColor;
    }
    engine::Transform& own = *transform();
    float elapsed = 0.0f;
    own.SetLocalScale(baseScale * PopScale(elapsed));
    while (newColor.a > 0.0f) {
        float dt = engine::Time::deltaTime();
        elapsed += dt;
        own.SetLocalScale(baseScale * PopScale(elapsed));
        newColor.a = engine::Mathf::MoveTowards(newColor.a, 0.0f, FADE_PER_SECOND * dt);
        if (text != nullptr) {
            text->color = newColor;
        }
        if (sprite != nullptr) {
            sprite->color = newColor;
        }
        own.SetPosition(own.position() + own.rotation() * (translation * dt));
        co_await engine::NextFrame{};
    }
    // The next play of this text may be a growth text, which shows no icon.
    if (sprite != nullptr) {
        sprite->gameObject()->SetActive(false);
        sprite = nullptr;
    }
}

void ScoreOnEat::TakeBaseColor() {
    if (text != nullptr) {
        baseColor = text->color;
        baseScale = transform()->localScale();
        baseColorTaken = true;
    }
}

engine::SpriteRenderer* ScoreOnEat::FirstShownIcon() const {
    for (engine::SpriteRenderer* icon : {coin, diamond, spell}) {
        if (icon != nullptr && icon->gameObject()->activeSelf()) {
            return icon;
        }
    }
    return nullptr;
}

}  // namespace gillwick
