#pragma once

#include <string_view>

#include "engine/core/Weak.h"
#include "ui/UIBase.h"

namespace engine {
class TextMesh;
}

namespace gillwick {

class Localize;

// Asks whether to buy the next level of one stat of the shown fish, and for how many coins.
class StatWindow : public UIBase {
  public:
    engine::Weak<Localize> title;
    engine::Weak<Localize> description;
    engine::Weak<engine::TextMesh> price;

    ~StatWindow() override;

    void SetTitle(std::string_view term);
    void SetDescription(std::string_view term);
    void SetPrice(std::string_view text);
    void CloseStatsWindow();
    void OnBuyStat();
};

}  // namespace gillwick
