#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Vec3.h"
#include "engine/render/Color.h"
#include "engine/routine/Routine.h"

namespace engine {
class SpriteRenderer;
class TextMesh;
}  // namespace engine

namespace gillwick {

// One floating score text: it rises from where a fish was eaten or a bonus collected and fades
// away, with at most one icon (coin, gem or power-up) beside the number. Pooled by the
// ScoreController.
class ScoreOnEat : public engine::Behaviour {
  public:
    // Fade of the text per second of game time: from full colour it lasts about 1.4 seconds.
    static constexpr float FADE_PER_SECOND = 0.7f;
    // The text pops in: from this many times its size down to its own over POP_SECONDS.
    static constexpr float POP_SCALE = 1.8f;
    static constexpr float POP_SECONDS = 0.18f;

    ~ScoreOnEat() override;

    engine::TextMesh* text = nullptr;
    engine::SpriteRenderer* coin = nullptr;
    engine::SpriteRenderer* diamond = nullptr;
    // Shows any frame of spellFrames.
    engine::SpriteRenderer* spell = nullptr;
    // Art paths of the power-up icons, by frame number.
    std::vector<std::string> spellFrames;

    void Start() override;

    void SetText(const std::string& t);
    // Shows frame id of spellFrames on the spell icon.
    void SetSprite(int id);
    // Rises and fades until the text is invisible, then hides the icon it showed.
    engine::Routine Play();
    // The text's size, times its own, `elapsed` seconds into a play.
    static float PopScale(float elapsed);

  private:
    void TakeBaseColor();
    engine::SpriteRenderer* FirstShownIcon() const;

    // Rise per second, in the text's own axes.
    engine::Vec3 translation{0.0f, 1.5f, 0.0f};
    // The text colour and size as authored.
    engine::Color baseColor;
    engine::Vec3 baseScale{1.0f, 1.0f, 1.0f};
    // Working colour of the fade.
    engine::Color newColor;
    // The icon shown during the current play.
    engine::SpriteRenderer* sprite = nullptr;
    bool baseColorTaken = false;
};

}  // namespace gillwick
