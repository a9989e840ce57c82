/*
 * Closes by running whatever action the window was given.
 */
#include "ui/PlaceholderWindow.h"

namespace gillwick {

PlaceholderWindow::~PlaceholderWindow() = default;

void PlaceholderWindow::Close() {
    // Calling an empty std::function would throw.
    if (closeAction) {
        closeAction();
    }
}

}  // namespace gillwick
