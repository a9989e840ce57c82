#include "content/FishWindowTemplates.h"

#include <functional>
#include <string>

#include "content/WindowParts.h"
#include "engine/core/GameObject.h"
#include "engine/render/TextMesh.h"
#include "ui/Localize.h"
#include "ui/StatWindow.h"
#include "ui/UnlockFish.h"

namespace gillwick::content {
namespace {

using Parts = WindowParts;

constexpr float STEP = Parts::STEP;
constexpr float WIDTH = 9.0f;
constexpr float BUTTON_Y = -1.55f;
constexpr float BUTTON_WIDTH = 3.8f;
constexpr float COIN_SIZE = 0.8f;
constexpr float PRICE_SIZE = 0.7f;
constexpr float TEXT_WIDTH = WIDTH * Parts::PANEL_CONTENT_WIDTH;
// The stat's description may take two lines between its title and the price.
constexpr WindowParts::Room DESCRIPTION_ROOM{TEXT_WIDTH, 0.75f, true};
// The price runs from beside its coin towards the panel's border.
constexpr float PRICE_WIDTH = 2.5f;

// The coin and the price beside it, centred together; the price is filled in when the window
// opens.
engine::TextMesh& PriceRow(engine::GameObject& root, float y) {
    Parts::Picture(Parts::Child(root, "Coin", {-0.6f, y, 3 * STEP}), "ui/icon_coin.svg",
                   {COIN_SIZE, COIN_SIZE});
    engine::GameObject& holder = Parts::Child(root, "Price", {0.1f, y, 3 * STEP});
    auto& price = holder.AddComponent<engine::TextMesh>();
    price.characterSize = PRICE_SIZE;
    price.color = Parts::INK;
    price.bold = true;
    price.anchor = engine::TextMesh::Anchor::MiddleLeft;
    price.box = {PRICE_WIDTH, 0.0f};
    return price;
}

}  // namespace

void FishWindowTemplates::BuildUnlockFishWindow(engine::GameObject& root) {
    auto& window = root.AddComponent<UnlockFish>();
    Parts::Dialog(root, WIDTH, "unlock_fish", [&window] { window.OnCloseUnlockFishWindow(); });
    // The name changes with the fish, so it has no shadow copy to keep in step; the window
    // opens with the second fish, the first one on offer.
    window.charName = &Parts::Text(root, "Name", "fish2_name", {0.0f, 1.0f, 3 * STEP}, 0.6f,
                                   {TEXT_WIDTH}, Parts::INK, engine::Color::Clear(), true);
    window.price = &PriceRow(root, -0.1f);
    Parts::WideButton(root, "Buy", {0.0f, BUTTON_Y, 3 * STEP}, BUTTON_WIDTH, "buy",
                      [&window] { window.OnUnlockFishClick(); });
}

void FishWindowTemplates::BuildStatWindow(engine::GameObject& root) {
    auto& window = root.AddComponent<StatWindow>();
    Parts::Dialog(root, WIDTH, "upgrade", [&window] { window.CloseStatsWindow(); });
    window.title = &Parts::Text(root, "Title", "stat_speed", {0.0f, 1.15f, 3 * STEP}, 0.55f,
                                {TEXT_WIDTH}, Parts::INK, engine::Color::Clear(), true);
    window.description = &Parts::Text(root, "Description", "stat_speed_description",
                                      {0.0f, 0.45f, 3 * STEP}, 0.34f, DESCRIPTION_ROOM, Parts::INK);
    window.price = &PriceRow(root, -0.4f);
    Parts::WideButton(root, "Buy", {0.0f, BUTTON_Y, 3 * STEP}, BUTTON_WIDTH, "buy",
                      [&window] { window.OnBuyStat(); });
}

}  // namespace gillwick::content
