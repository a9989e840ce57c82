#pragma once

#include <functional>

#include "ui/UIBase.h"

namespace gillwick {

// Stands in for a screen that is not built yet: a titled panel whose close control (and the
// back key) raises what the real screen raises to close, so the menu flow around it works.
class PlaceholderWindow : public UIBase {
  public:
    // Empty for a window that only a scene change closes.
    std::function<void()> closeAction;

    ~PlaceholderWindow() override;

    bool CanClose() const { return static_cast<bool>(closeAction); }
    void Close();
};

}  // namespace gillwick
