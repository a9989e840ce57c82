#pragma once

#include <array>

#include "engine/core/Behaviour.h"
#include "engine/render/Color.h"

namespace gillwick {

class QuestManager;

// Keeps the level display's mission list moving with the play: every frame each row shows the
// mission's count so far (the time mission its seconds of play, whole, against its limit), and
// a count mission's star fills the moment its target is reached. The time turns to the warning
// ink over the last fifth of its limit and to the lost ink past it.
class LiveQuestList : public engine::Behaviour {
  public:
    // From this share of the time limit on, the time shows it is running out.
    static constexpr double WARNING_SHARE = 0.8;
    static constexpr engine::Color WARNING{1.0f, 0.72f, 0.2f, 1.0f};
    static constexpr engine::Color LOST{1.0f, 0.36f, 0.3f, 1.0f};

    QuestManager* list = nullptr;

    void Start() override;
    void Update() override;

  private:
    // Each count's own ink, shown while nothing is running out.
    std::array<engine::Color, 3> inks_{};
};

}  // namespace gillwick
