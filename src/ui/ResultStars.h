#pragma once

#include <array>

#include "engine/core/Behaviour.h"

namespace engine {
class GameObject;
}

namespace gillwick {

// The three big stars of the result window. On a win the earned ones fill in one after the
// other, each with a little pop, in interface time: play is frozen behind the window. On a
// pause or a loss they show the level's stars so far, at once.
class ResultStars : public engine::Behaviour {
  public:
    static constexpr int COUNT = 3;
    // The window is up a moment before the first star, so the player sees it land.
    static constexpr float FIRST_DELAY = 0.4f;
    // Between two stars.
    static constexpr float STEP = 0.45f;
    // A star lands this much larger and shrinks to its size in POP_TIME seconds.
    static constexpr float POP_SCALE = 1.6f;
    static constexpr float POP_TIME = 0.25f;

    ~ResultStars() override;

    // The earned pictures laid over the empty slots, left to right, hidden until filled.
    std::array<engine::GameObject*, COUNT> filled{};

    // Starts filling the first `earned` stars (clamped to 0..3) one after the other.
    void Fill(int earned);
    // Shows the first `earned` stars filled at once.
    void Show(int earned);
    // How many stars have filled in so far.
    int shown() const { return shown_; }

    void Update() override;

  private:
    void Pop(int star) const;

    int earned_ = 0;
    int shown_ = 0;
    float elapsed_ = 0.0f;
};

}  // namespace gillwick
