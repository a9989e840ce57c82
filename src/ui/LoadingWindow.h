#pragma once

#include "ui/UIBase.h"

namespace gillwick {

// The window that waits while a rewarded advert loads; the class only tells it apart on the
// window stack.
class LoadingWindow : public UIBase {
  public:
    ~LoadingWindow() override;
};

}  // namespace gillwick
