#pragma once

namespace engine {

// The direction a layout stacks its items in, or a scroll area moves its content along.
enum class UIAxis { Horizontal, Vertical };

}  // namespace engine
