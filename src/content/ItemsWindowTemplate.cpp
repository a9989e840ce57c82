/*
 * Puts the items window together: a dialog frame that closes through the window, and the power-up
 * rows one layer group above it. The ItemsWindow component comes first because both callbacks
 * refer to it and it receives the built rows.
 */
#include "content/ItemsWindowTemplate.h"

#include "content/PowerUpRowsTemplate.h"
#include "content/WindowParts.h"
#include "engine/core/GameObject.h"
#include "ui/ItemsWindow.h"

namespace gillwick::content {
namespace {

using Parts = WindowParts;

constexpr float WIDTH = 11.0f;
constexpr float ROWS_X = -4.3f;
constexpr float FIRST_ROW_Y = 1.75f;
constexpr float ROW_HEIGHT = 1.2f;

}  // namespace

void ItemsWindowTemplate::Build(engine::GameObject& root) {
    auto& window = root.AddComponent<ItemsWindow>();
    Parts::Dialog(root, WIDTH, "items", [&window] { window.CloseItems(); });
    engine::GameObject& rows = Parts::Child(root, "Rows", {ROWS_X, 0.0f, 3 * Parts::STEP});
    // The buy callback captures the component by reference, so the rows must not outlive the
    // window they report to.
    window.items =
        PowerUpRowsTemplate::Build(rows, FIRST_ROW_Y,
                                   {.nameX = 0.75f,
                                    .nameWidth = 5.6f,
                                    .buyX = 7.55f,
                                    .buyWidth = 1.9f,
                                    .rowHeight = ROW_HEIGHT,
                                    .withAbout = true},
                                   [&window](engine::GameObject& control) { window.Buy(control); });
}

}  // namespace gillwick::content
