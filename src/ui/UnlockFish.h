#pragma once

#include <string_view>

#include "engine/core/Weak.h"
#include "ui/UIBase.h"

namespace engine {
class TextMesh;
}

namespace gillwick {

class Localize;

// Offers the fish shown on the fish screen for its price.
class UnlockFish : public UIBase {
  public:
    engine::Weak<engine::TextMesh> price;
    engine::Weak<Localize> charName;

    ~UnlockFish() override;

    void SetPrice(std::string_view text);
    void SetName(std::string_view term);
    void OnCloseUnlockFishWindow();
    void OnUnlockFishClick();
};

}  // namespace gillwick
