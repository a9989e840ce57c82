#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Vec3.h"

namespace gillwick {

class Fish;

// Squash and stretch of the player's fish's visible body, on its "Armature": the snap of a
// meal (shorter and taller for a moment, then back), the swell of growing a level (a little
// past the new size and back), and the stretch through a turn (taller while the body shows
// edge-on, so it turns round instead of flipping flat), and the wobble of a jellyfish's stun.
// The squash is laid on the body's scale
// just before drawing and taken off again once the frame is drawn, so the dying routine, the
// second chance and every contact only ever see the body's own scale.
class BodySquash : public engine::Behaviour {
  public:
    static constexpr float SNAP_SECONDS = 0.18f;
    static constexpr float SWELL_SECONDS = 0.5f;
    // Widest squash of a plain meal; a big meal snaps harder.
    static constexpr float SNAP_DEPTH = 0.14f;
    static constexpr float BIG_SNAP_DEPTH = 0.24f;
    static constexpr float SWELL_DEPTH = 0.18f;
    // Extra height while the body is edge-on in a turn.
    static constexpr float TURN_STRETCH = 0.22f;
    // A stunned fish wobbles: this much either way, this many times a second.
    static constexpr float WOBBLE_DEPTH = 0.08f;
    static constexpr float WOBBLES = 7.0f;

    ~BodySquash() override;

    // The fish whose turns stretch the body.
    Fish* fish = nullptr;

    void Snap(bool big);
    void Swell();
    // The (x, y) factors at these moments: share of the snap and of the swell gone (1 or more:
    // over), and how edge-on the body is in a turn (0 facing a side, 1 edge-on).
    static engine::Vec3 Factors(float snapShare, float snapDepth, float swellShare, float edgeOn);

    void LateUpdate() override;
    void OnPostRender() override;
    void OnDisable() override;

  private:
    void TakeBack();
    float EdgeOn() const;

    float snapElapsed = SNAP_SECONDS;
    float snapDepth = SNAP_DEPTH;
    float swellElapsed = SWELL_SECONDS;
    float wobbleClock = 0.0f;
    bool applied = false;
    engine::Vec3 ownScale;
};

}  // namespace gillwick
