#pragma once

#include <array>

#include "ui/UIBase.h"

namespace engine {
class GameObject;
}

namespace gillwick {

// The daily reward calendar: the five days of the streak with their gifts, the days already
// taken ticked off, a marker on today's gift and the take button. It stays up through scene
// changes until the player takes the gift.
class DailyReward : public UIBase {
  public:
    static constexpr int DAYS = 5;

    // The marker on today's gift.
    engine::GameObject* current = nullptr;
    // The day cards, first day first.
    std::array<engine::GameObject*, DAYS> days{};
    // On each card, the tick shown once its day is taken.
    std::array<engine::GameObject*, DAYS> taken{};

    ~DailyReward() override;

    // Leaves the scene's window root for a place kept across loads, then the base creation.
    void Awake() override;

    // Puts the marker on day i (0 to 4) and ticks off the days before it; any other i leaves
    // the calendar as it is.
    void SetCurrentDay(int i);
    // The take button: "OnTakeDailyReward".
    void OnTakeDailyReward();
};

}  // namespace gillwick
