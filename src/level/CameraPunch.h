#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class Camera;
}

namespace gillwick {

// A brief zoom of the level camera toward the stage at a big meal: it closes in quickly and
// eases back out. Add it to the camera after the component that moves the camera. The zoom is
// laid on just before drawing (LateUpdate) and taken off once the frame is drawn, so nothing
// in play, nor the input of the next frame, ever sees the punched view.
class CameraPunch : public engine::Behaviour {
  public:
    // Seconds of one punch, in interface time.
    static constexpr float DURATION = 0.22f;
    // Share of the view height the camera closes in at the punch's peak.
    static constexpr float DEPTH = 0.06f;

    ~CameraPunch() override;

    // Leaves the camera alone when set: no punch at all.
    bool reduceMotion = false;

    void Punch();
    bool IsPunching() const { return remaining > 0.0f; }
    // The view's height as a share of the unpunched one at this moment of the punch.
    static float ViewShare(float elapsedShare);

    void Awake() override;
    void LateUpdate() override;
    void OnPostRender() override;
    void OnDisable() override;

  private:
    void TakeBack();

    engine::Camera* camera = nullptr;
    float remaining = 0.0f;
    // The size the camera had before the zoom was laid on; 0 while none is.
    float unpunchedSize = 0.0f;
};

}  // namespace gillwick
