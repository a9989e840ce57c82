#pragma once

#include <array>
#include <string_view>

#include "engine/core/Behaviour.h"

namespace engine {
class Camera;
class ParticleSystem;
class SpriteRenderer;
class TextMesh;
class Transform;
}  // namespace engine

namespace gillwick {

class ComboController;
class Localize;
class Slowdown;

// The level display's cues for what happens in play, read at a glance: a banner across the
// stage ("Level up!", "Frenzy!", "Frenzy over"), a glowing rim round the screen for the
// length of a frenzy, a cool tint of the stage's backdrop and the stage's rising bubbles
// nearly held still while time runs slow, a flash over
// the growth bar at every level up, a bump of the combo counter at every meal, and a shark's
// warning at the screen's edge. It only watches play and never changes it. The rim is four
// thin strips and the tint a colour of the backdrop, so neither draws over the whole screen:
// the software renderer pays for every pixel a picture covers, clear or not.
class StageCues : public engine::Behaviour {
  public:
    // The stage's rising bubbles, which slow time holds back.
    static constexpr std::string_view STAGE_BUBBLES = "StageBubbles";
    // Their pace while time runs slow: slower than the fish, so it reads at a glance.
    static constexpr float SLOW_BUBBLES = 0.25f;
    // Banner: pops in, holds, fades (interface time).
    static constexpr float BANNER_POP = 0.15f;
    static constexpr float BANNER_HOLD = 1.1f;
    static constexpr float BANNER_FADE = 0.35f;
    static constexpr float BUMP_SECONDS = 0.2f;
    static constexpr float FLASH_SECONDS = 0.5f;
    // The tint and the rim come and go at this share per second.
    static constexpr float FADE_PER_SECOND = 3.0f;

    ~StageCues() override;

    // The display's camera, whose view the rim and the tint cover.
    engine::Camera* camera = nullptr;
    engine::Transform* bannerHolder = nullptr;
    Localize* banner = nullptr;
    engine::TextMesh* bannerText = nullptr;
    // Top, bottom, left and right; each strip's picture is bright along its screen edge.
    std::array<engine::SpriteRenderer*, 4> rim{};
    // Lights the filled part of the growth bar (barFill) at a level up.
    engine::SpriteRenderer* barFlash = nullptr;
    engine::SpriteRenderer* barFill = nullptr;
    // The combo counter's visible group.
    engine::Transform* comboGroup = nullptr;
    // Stands at the edge of the screen on the side a shark comes from while the stage's own
    // warning sign is out of sight.
    engine::SpriteRenderer* sharkEdge = nullptr;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    void OnLevelUp();
    // Shows a banner of the term in `color`.
    void ShowBanner(const char* term, bool warm);

    // The banner's scale and alpha `elapsed` seconds after it was shown.
    static float BannerScale(float elapsed);
    static float BannerAlpha(float elapsed);

  private:
    void FitToView();
    void WatchFrenzy(float dt);
    void WatchSlowTime(float dt);
    void WatchCombo(float dt);
    void WatchShark();
    void PlayBanner(float dt);
    void PlayFlash(float dt);

    ComboController* combo = nullptr;
    Slowdown* slowdown = nullptr;
    // The stage's backdrop, which slow time tints.
    engine::SpriteRenderer* backdrop = nullptr;
    engine::ParticleSystem* bubbles = nullptr;
    // The stage's shark warning: its resting place, whose first child is the sign.
    engine::Transform* alert = nullptr;
    bool frenzy = false;
    int lastCount = 0;
    float bannerElapsed = BANNER_POP + BANNER_HOLD + BANNER_FADE;
    float bumpElapsed = BUMP_SECONDS;
    float flashElapsed = FLASH_SECONDS;
    float rimShare = 0.0f;
    float tintShare = 0.0f;
    float clock = 0.0f;
};

}  // namespace gillwick
