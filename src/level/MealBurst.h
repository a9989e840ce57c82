#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Vec3.h"
#include "engine/render/Color.h"
#include "engine/routine/Routine.h"

namespace engine {
class ParticleSystem;
class SpriteRenderer;
}  // namespace engine

namespace gillwick {

class CameraPunch;
class Fish;

// What a meal and a growth look like, on the level object "MealBurst": bubbles and scales in
// the eaten fish's colours fly out where it was eaten (a bigger meal, a bigger burst and a
// punch of the camera), a ring flashes round the player's fish when it grows a level, and the
// growth power-up bursts from the fish in golden sparks with the same ring.
// Only for the eye: its particles draw from the cosmetic random, and nothing in play reads
// anything it moves.
class MealBurst : public engine::Behaviour {
  public:
    static constexpr std::string_view OBJECT_NAME = "MealBurst";
    // Scales and bubbles of a plain meal and of a big one.
    static constexpr int SCALES = 9;
    static constexpr int BIG_SCALES = 20;
    static constexpr int BUBBLES = 6;
    static constexpr int BIG_BUBBLES = 14;
    // Seconds the ring flash takes to spread and fade.
    static constexpr float RING_SECONDS = 0.45f;

    ~MealBurst() override;

    // Pairs of systems played in turn: the scales and the bubbles of one meal.
    std::vector<engine::ParticleSystem*> scales;
    std::vector<engine::ParticleSystem*> bubbles;
    engine::SpriteRenderer* ring = nullptr;
    // The camera's punch, when the level has one.
    CameraPunch* punch = nullptr;
    // The colours of each fish picture, by its body's art path.
    std::map<std::string, std::vector<engine::Color>, std::less<>> palettes;
    // Fewer particles, no punch.
    bool reduceMotion = false;

    // A meal of `eaten` at `at`; `big` for a meal worth more than most.
    void Meal(const Fish& eaten, const engine::Vec3& at, bool big);
    // The ring flash round `fish` as it grows a level.
    void Growth(const Fish& fish);
    // The growth power-up taking hold of `fish`: a big burst of golden sparks and the ring.
    void GrowthPowerUp(const Fish& fish);

    // How many of `count` particles play: about half with reduced motion, never none.
    static int Thinned(int count, bool reduce);

  private:
    void Burst(const std::vector<engine::Color>& palette, const engine::Vec3& at, bool big);
    engine::Routine RingFlash(float size);
    const std::vector<engine::Color>& PaletteOf(const Fish& fish) const;

    std::size_t next = 0;
};

}  // namespace gillwick
