#pragma once

#include "engine/core/Weak.h"
#include "ui/UIBase.h"

namespace gillwick {

class CharacterItem;
class Localize;

// Tells what the fish in front of the player is like: a card the fish screen's info control
// shows and hides.
class FishInfo : public UIBase {
  public:
    engine::Weak<Localize> description;

    ~FishInfo() override;

    // Shows the character's description.
    void SetText(const CharacterItem& character);
};

}  // namespace gillwick
