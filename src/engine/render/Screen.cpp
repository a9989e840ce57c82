/*
 * Keeps the game area's size and the sleep setting in one static shared by the whole program. It
 * is built on first use with the design size, so reading before any SetSize works.
 */
#include "engine/render/Screen.h"

#include <algorithm>

namespace engine {
namespace {

struct ScreenState {
    int width = Screen::DESIGN_WIDTH;
    int height = Screen::DESIGN_HEIGHT;
    bool neverSleep = false;
};

ScreenState& State() {
    static ScreenState state;
    return state;
}

}  // namespace

int Screen::width() { return State().width; }
int Screen::height() { return State().height; }

void Screen::SetSize(int width, int height) {
    // Zero or negative sides are stored as 1, so a ratio of the sides never divides by zero.
    State().width = std::max(1, width);
    State().height = std::max(1, height);
}

bool Screen::neverSleep() { return State().neverSleep; }
void Screen::SetNeverSleep(bool value) { State().neverSleep = value; }

}  // namespace engine
