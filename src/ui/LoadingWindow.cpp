/*
 * Defines only the destructor; the window's behaviour comes from UIBase.
 */
#include "ui/LoadingWindow.h"

namespace gillwick {

LoadingWindow::~LoadingWindow() = default;

}  // namespace gillwick
