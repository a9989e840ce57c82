#pragma once

#include <vector>

#include "ui/UIBase.h"

namespace engine {
class GameObject;
}

namespace gillwick {

class ItemsItem;

// The fish screen's power-up window: the four power-ups, what each does, how many are held and
// what one costs, bought the way the loading window buys them.
class ItemsWindow : public UIBase {
  public:
    std::vector<ItemsItem*> items;

    ~ItemsWindow() override;

    void Buy(engine::GameObject& control);
    void UpdateCount();
    void CloseItems();

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
};

}  // namespace gillwick
