#include "ui/SincWindow.h"

namespace gillwick {

SincWindow::~SincWindow() = default;

}  // namespace gillwick
