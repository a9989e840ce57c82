#pragma once

#include "engine/ui/Layout.h"

namespace engine {

// Children in a column, top to bottom from the top-left corner.
class VerticalLayout : public Layout {
  public:
    VerticalLayout() : Layout(UIAxis::Vertical) {}
};

}  // namespace engine
