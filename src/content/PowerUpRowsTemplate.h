#pragma once

#include <functional>
#include <vector>

namespace engine {
class GameObject;
}

namespace gillwick {
class ItemsItem;
}

namespace gillwick::content {

// The four power-up rows the loading window and the fish screen's power-up window sell: each
// row (BigItem, GhostItem, TimeItem, BuffItem) has the power-up's picture with how many are
// held, its name, what it does when asked for, and its buy button (Buy) with the price.
class PowerUpRowsTemplate {
  public:
    struct Layout {
        // Where the name is: its middle, or its left edge when the row also says what the
        // power-up does.
        float nameX = 0.0f;
        // The room of the name, and of what the power-up does.
        float nameWidth = 2.0f;
        float buyX = 0.0f;
        float buyWidth = 1.7f;
        float rowHeight = 0.95f;
        bool withAbout = false;
    };
    using BuyAction = std::function<void(engine::GameObject& control)>;

    // The rows under panel, the first at firstY and each next one a row height lower.
    static std::vector<ItemsItem*> Build(engine::GameObject& panel, float firstY,
                                         const Layout& layout, const BuyAction& buy);
};

}  // namespace gillwick::content
