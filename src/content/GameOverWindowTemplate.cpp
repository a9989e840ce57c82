#include "content/GameOverWindowTemplate.h"

#include <string>

#include "content/LayerTable.h"
#include "content/WindowParts.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/ProgressBar.h"
#include "ui/GameOverScreen.h"
#include "ui/MenuButton.h"

namespace gillwick::content {
namespace {

using Parts = WindowParts;

constexpr float WIDTH = 8.0f;
constexpr float TOP = WIDTH * (2.0f / 3.0f) * 0.5f;
constexpr float FRONT = 3 * Parts::STEP;
constexpr float BAR_WIDTH = 5.0f;
constexpr float BAR_HEIGHT = 0.625f;
// The fill's part of the frame picture.
constexpr float FILL_WIDTH = BAR_WIDTH * 492.0f / 512.0f;
constexpr float FILL_HEIGHT = BAR_HEIGHT * 44.0f / 64.0f;
constexpr float GEM = 0.45f;
constexpr float BUTTON_WIDTH = 2.3f;
constexpr float BUTTON_SPACING = 2.5f;
constexpr float TAG_WIDTH = 1.3f;
constexpr float QUESTION_WIDTH = WIDTH * Parts::PANEL_CONTENT_WIDTH;
// The price's number, up to the pill's right end.
constexpr float TAG_PRICE_WIDTH = TAG_WIDTH * 0.45f;

// A gem and a number after it, centred together around the holder's place; the number has
// `width` units of room.
engine::TextMesh& GemPrice(engine::GameObject& parent, const std::string& name, engine::Vec3 local,
                           float size, float width) {
    engine::GameObject& holder = Parts::Child(parent, name, local);
    Parts::Picture(Parts::Child(holder, name + "Gem", {-size * 0.6f, 0.0f, 0.0f}),
                   "ui/icon_gem.svg", {size, size});
    auto& text = Parts::Child(holder, name + "Count", {-size * 0.1f, 0.0f, 0.0f})
                     .AddComponent<engine::TextMesh>();
    text.characterSize = size * 0.9f;
    text.color = Parts::INK;
    text.bold = true;
    text.anchor = engine::TextMesh::Anchor::MiddleLeft;
    text.box = {width, 0.0f};
    return text;
}

}  // namespace

void GameOverWindowTemplate::Build(engine::GameObject& root) {
    root.SetLayer(LayerTable::UI);
    auto& screen = root.AddComponent<GameOverScreen>();
    // The free way on first, so that a hasty press never spends gems.
    screen.firstFocus = {"Watch", "Skip"};
    Parts::Veil(root);
    Parts::Panel(root, WIDTH);
    Parts::Ribbon(root, "game_over", TOP - 0.15f, 5.0f);
    Parts::Text(root, "Question", "second_chance", {0.0f, 1.15f, FRONT}, 0.45f, {QUESTION_WIDTH},
                Parts::INK);

    engine::GameObject& countdown = Parts::Child(root, "Countdown", {0.0f, 0.2f, FRONT});
    Parts::Picture(Parts::Child(countdown, "Frame"), "ui/progress_frame.svg",
                   {BAR_WIDTH, BAR_HEIGHT});
    engine::GameObject& fill = Parts::Child(countdown, "Fill", {0.0f, 0.0f, Parts::STEP});
    auto& bar = countdown.AddComponent<engine::ProgressBar>();
    bar.bar = &Parts::Picture(fill, "ui/progress_fill.svg", {FILL_WIDTH, FILL_HEIGHT});
    bar.SetValue(1.0f);
    screen.progressBar = &bar;

    engine::GameObject& paid = Parts::Child(root, "ButtonsPaid", {0.0f, -1.35f, FRONT});
    MenuButton& pay = Parts::WideButton(paid, "Pay", {-BUTTON_SPACING, 0.0f, 0.0f}, BUTTON_WIDTH,
                                        "pay_continue", [&screen] { screen.OnSaveMe(); });
    // The price shows once, on a tag pinned to the pay button's corner: it is what that
    // button costs, and a second copy under the bar only made the player read it twice.
    engine::GameObject& tag =
        Parts::Child(*pay.gameObject(), "PriceTag", {BUTTON_WIDTH * 0.42f, 0.55f, 2 * Parts::STEP});
    Parts::Picture(tag, "ui/price_badge.svg", {TAG_WIDTH, TAG_WIDTH * 0.5f});
    screen.price = &GemPrice(tag, "Price", {0.05f, 0.04f, Parts::STEP}, GEM, TAG_PRICE_WIDTH);
    Parts::WideButton(paid, "Watch", {0.0f, 0.0f, 0.0f}, BUTTON_WIDTH, "watch",
                      [&screen] { screen.OnAds(); });
    Parts::WideButton(paid, "Skip", {BUTTON_SPACING, 0.0f, 0.0f}, BUTTON_WIDTH, "give_up",
                      [&screen] { screen.OnSkip(); });
    screen.buttonsPaid = &paid;
}

}  // namespace gillwick::content
