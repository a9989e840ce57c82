#pragma once

#include "ui/UIBase.h"

namespace gillwick {

// A group of controls that the world screen makes inert, and lively again, as one.
class LockObjects : public UIBase {
  public:
    ~LockObjects() override;
};

}  // namespace gillwick
