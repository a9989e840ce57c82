#pragma once

#include "engine/math/Vec3.h"

namespace engine {
class GameObject;
}

namespace gillwick {
class QuestManager;
}

namespace gillwick::content {

// The list of the current level's three missions, rows one under the other from the parent's
// place, WIDTH units wide, drawn to be read over the stage:
//   QuestList        QuestManager
//   └─ Quest0..2     QuestItem
//      ├─ StarNo, StarYes   the empty and the earned star
//      ├─ Description       the mission's text, by its term
//      ├─ Icon, GainIcon    the fish or the bonus the mission counts, hidden until set
//      └─ Count             the progress, "4/10"
// The icons are the pictures of the counted fish and bonuses, numbered as the missions of
// every level number them.
class QuestListTemplate {
  public:
    enum class Mode {
        // Over the play: filled at once with the targets and the stars of earlier plays.
        LEVEL_DISPLAY,
        // The pre-level screen fills it, with the progress read as 0.
        LOADING_SCREEN,
        // The result window fills it at pause, win or loss.
        RESULT,
    };

    static constexpr float ROW_HEIGHT = 0.5f;
    // Room for a mission's word, its icon and a progress such as "120/140" side by side.
    static constexpr float WIDTH = 3.3f;

    static QuestManager& Build(engine::GameObject& parent, Mode mode);
    // The list on a window's light panel, in the panel's ink without rims, held by an object
    // "Missions" at `local` and scaled by `scale`.
    static QuestManager& BuildOnPanel(engine::GameObject& panel, engine::Vec3 local, float scale,
                                      Mode mode);
};

}  // namespace gillwick::content
