#pragma once

#include "engine/math/Vec3.h"
#include "level/FishSchool.h"

namespace gillwick {

class MusicBonus;

// A school the music bonus releases: it swims out from where the bonus was collected straight
// to its finish point and then reports "OnPositionMusicFish", so that the bonus controller can
// take it home. Its members are edible from the start.
class FishSchoolMusic : public FishSchool {
  public:
    // Closer than this to its finish point counts as arrived.
    static constexpr float MUSIC_ARRIVAL_DISTANCE = 0.1f;

    ~FishSchoolMusic() override;

    // The bonus that released it.
    MusicBonus* musicBonus = nullptr;

    void AutoMove() override;
    void SetFishParams(Fish* fish) override;
    // Turns every member to face the way from startPos to finishPos.
    void SetRotation(const engine::Vec3& startPos, const engine::Vec3& finishPos);
};

}  // namespace gillwick
