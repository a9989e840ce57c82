#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class TextMesh;
}

namespace gillwick {

// Counts a coin reward up on its text from 0, so the player sees the level's and the
// missions' coins add up to what was paid. Interface time: play is frozen behind the window.
class CoinCounter : public engine::Behaviour {
  public:
    // Starts with the result window's first star.
    static constexpr float DELAY = 0.4f;
    // From 0 to the total, whatever its size.
    static constexpr float DURATION = 1.2f;

    ~CoinCounter() override;

    engine::TextMesh* text = nullptr;

    // Counts from 0 up to `total`; a total of 0 or less reads at once.
    void CountTo(int total);
    // The number on the text now.
    int shown() const { return shown_; }

    void Update() override;

  private:
    void Show(int value);

    int total_ = 0;
    int shown_ = 0;
    float elapsed_ = 0.0f;
};

}  // namespace gillwick
