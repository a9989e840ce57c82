#pragma once

#include "engine/ui/Layout.h"

namespace engine {

// Children in a row, left to right from the top-left corner.
class HorizontalLayout : public Layout {
  public:
    HorizontalLayout() : Layout(UIAxis::Horizontal) {}
};

}  // namespace engine
