#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Weak.h"

namespace engine {
class TextMesh;
class TouchItem;
}  // namespace engine

namespace platform {

class RewardedAds;

// One house advert on screen: counts its seconds down on the frame clock and ends itself,
// completed when the time is up, skipped when the player closes it first (its close control
// or the back key). An advert taken away any other way, by a scene change or a quit, counts
// as skipped, so it never pays.
class HouseAdvert : public engine::Behaviour {
  public:
    ~HouseAdvert() override;

    RewardedAds* service = nullptr;
    engine::Weak<engine::TextMesh> countdown;
    engine::Weak<engine::TouchItem> close;
    // On the frame clock (realtimeSinceStartup).
    double endsAt = 0.0;

    void Close();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void End(bool completed);
    void ShowSecondsLeft();

    bool ended_ = false;
};

}  // namespace platform
