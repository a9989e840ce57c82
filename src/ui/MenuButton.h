#pragma once

#include "engine/math/Vec3.h"
#include "engine/ui/TouchItem.h"

namespace gillwick {

// A window's button: it sinks a little while a finger holds it, and a click makes the menu
// click sound (through "click") before its own onClick runs.
class MenuButton : public engine::TouchItem {
  public:
    // Scale of the button while pressed, relative to its resting scale.
    static constexpr float PRESSED_SCALE = 0.92f;

    ~MenuButton() override;

    void OnDisable() override;

  protected:
    void OnPressed(const engine::UITouch& touch) override;
    void OnReleased(const engine::UITouch& touch) override;
    void OnClicked() override;

  private:
    void Rest();

    engine::Vec3 restingScale_;
    bool sunk_ = false;
};

}  // namespace gillwick
