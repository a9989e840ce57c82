#pragma once

#include "engine/core/Weak.h"
#include "ui/UIBase.h"

namespace engine {
class TextMesh;
}

namespace gillwick {

// Says how many stars the second world still waits for, and offers to open it for gems.
class UnlockScreen : public UIBase {
  public:
    // The number of stars still missing.
    engine::Weak<engine::TextMesh> text;

    ~UnlockScreen() override;

    void CloseUnlockWindow();
    void BuyUnlockWorld();

    void Start() override;
};

}  // namespace gillwick
