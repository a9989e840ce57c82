#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {
class GameObject;
class TextMesh;
}  // namespace engine

namespace gillwick {

// One row of a mission list: the mission's text, an icon of what it counts right after the
// text, the progress and a star. The text is set from its left edge and has the room up to the
// progress, less the icon's when one shows; the icon follows the text as drawn.
class QuestItem : public engine::Behaviour {
  public:
    // An icon starts this far right of the text's end, and the progress as far right of the
    // icon or the text, in world units: a short space.
    static constexpr float ICON_GAP = 0.2f;

    ~QuestItem() override;

    engine::GameObject* starNo = nullptr;
    engine::GameObject* starYes = nullptr;
    // The progress text.
    engine::TextMesh* count = nullptr;
    // The mission's text; a Localize on its object gives it the term's words.
    engine::TextMesh* description = nullptr;
    // Icon objects for fish and for bonuses, and the pictures (art paths) of their
    // collections, by icon number.
    engine::GameObject* sprite = nullptr;
    engine::GameObject* spriteGain = nullptr;
    std::vector<std::string> spriteFrames;
    std::vector<std::string> spriteGainFrames;

    void EnableStar(bool enable);
    // The first call of a screen shows the icon; later ones leave it.
    void SetIcon(int item);
    void SetGainIcon(int item);
    void SetCount(std::string_view text);
    void SetDescription(std::string_view term);

  private:
    void ShowIcon(engine::GameObject* icon, const std::vector<std::string>& frames, int item);
    engine::GameObject* ShownIcon() const;
    // Gives the description its room and puts the shown icon after it.
    void Arrange();
};

}  // namespace gillwick
