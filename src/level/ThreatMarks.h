#pragma once

#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {
class SpriteRenderer;
}

namespace gillwick {

class Fish;
class GameController;
class MainFish;

// A red "!" over every fish that could eat the player's fish and is swimming toward it from
// close by, on the level object "ThreatMarks". It reads the stage and the eat rule each frame
// and moves nothing but its own marks.
class ThreatMarks : public engine::Behaviour {
  public:
    static constexpr std::string_view OBJECT_NAME = "ThreatMarks";
    // World units between the two fish within which a hunter is marked.
    static constexpr float REACH = 4.0f;
    // The marks breathe this fast so they catch the eye.
    static constexpr float PULSE = 8.0f;

    ~ThreatMarks() override;

    GameController* gc = nullptr;
    // One mark per hunter, at most this many at once.
    std::vector<engine::SpriteRenderer*> marks;

    // Whether `hunter`, which may eat `prey`, closes in on it: near and facing it.
    static bool ClosesIn(const Fish& hunter, const MainFish& prey);

    void LateUpdate() override;

  private:
    float clock = 0.0f;
};

}  // namespace gillwick
