#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class GameObject;
class RadialSprite;
class TextMesh;
}  // namespace engine

namespace gillwick {

// The combo counter of the level display: the count and, as a shrinking ring, the time left
// before the combo runs out. Shown only while a combo runs.
class Combo : public engine::Behaviour {
  public:
    ~Combo() override;

    engine::TextMesh* textCombo = nullptr;
    // Its visible amount, 0 to 1, is the share of the combo window left.
    engine::RadialSprite* radialSprite = nullptr;
    // The visible group.
    engine::GameObject* sprite = nullptr;

    void Start() override;

    void Enable();
    // Hides the group and fills the ring again for the next combo.
    void Disable();
    void SetText(int count);
};

}  // namespace gillwick
