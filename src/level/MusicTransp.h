#pragma once

#include "engine/core/Behaviour.h"
#include "engine/render/Color.h"
#include "engine/routine/Routine.h"

namespace engine {
class SpriteRenderer;
}

namespace gillwick {

// The note icon of the music bonus: shown and hidden, and faded in and out, by its alpha.
class MusicTransp : public engine::Behaviour {
  public:
    // Alpha gained or lost per second of a fade: a full fade takes a second.
    static constexpr float FADE_PER_SECOND = 1.0f;

    ~MusicTransp() override;

    engine::SpriteRenderer* sprite = nullptr;
    // What the icon shows: white, with the alpha of the fade.
    engine::Color color = engine::Color::White();

    void Awake() override;
    // Shows the icon, transparent, or hides it (its object, not this behaviour); nothing when
    // it already is so.
    void SetEnabled(bool s);
    engine::Routine FadeIn();
    engine::Routine FadeOut();

  private:
    engine::Routine Fade(float alpha);
    void ShowColor();
};

}  // namespace gillwick
