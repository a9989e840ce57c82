#pragma once

#include <functional>

#include "engine/core/Weak.h"
#include "engine/ui/TouchItem.h"

namespace engine {

class GameObject;

// An on/off switch that flips on every click. Each state has its own look: the object of the
// current state is active, the other one inactive.
class Toggle : public TouchItem {
  public:
    Weak<GameObject> onState;
    Weak<GameObject> offState;
    // Runs whenever the state changes, by a click or by SetOn.
    std::function<void(Toggle&)> onChange;

    bool isOn() const { return isOn_; }
    void SetOn(bool on);
    void SetOnWithoutNotify(bool on);

    void Awake() override;

  protected:
    void OnClicked() override;

  private:
    void Show();

    bool isOn_ = false;
};

}  // namespace engine
