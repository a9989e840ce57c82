#include "content/FishWindowTemplates.h"

#include <string_view>

#include "content/WindowParts.h"
#include "economy/Assets.h"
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
constexpr float BUY_Y = -1.2f;
constexpr float BUTTON_WIDTH = 3.8f;
// Fish and their upgrades are sold for coins.
constexpr std::string_view CURRENCY = Assets::GOLD_CURRENCY_ITEM_ID;
constexpr float TEXT_WIDTH = WIDTH * Parts::PANEL_CONTENT_WIDTH;
// The stat's description may take two lines between its title and the price.
constexpr WindowParts::Room DESCRIPTION_ROOM{TEXT_WIDTH, 0.75f, true};

}  // namespace

void FishWindowTemplates::BuildUnlockFishWindow(engine::GameObject& root) {
    auto& window = root.AddComponent<UnlockFish>();
    window.firstFocus = {"Buy"};
    Parts::Dialog(root, WIDTH, "unlock_fish", [&window] { window.OnCloseUnlockFishWindow(); });
    // The name changes with the fish, so it has no shadow copy to keep in step; the window
    // opens with the second fish, the first one on offer.
    window.charName = &Parts::Text(root, "Name", "fish2_name", {0.0f, 0.5f, 3 * STEP}, 0.7f,
                                   {TEXT_WIDTH}, Parts::INK, engine::Color::Clear(), true);
    window.price = &Parts::PriceButton(root, "Buy", {0.0f, BUY_Y, 3 * STEP}, BUTTON_WIDTH, CURRENCY,
                                       [&window] { window.OnUnlockFishClick(); })
                        .price;
}

void FishWindowTemplates::BuildStatWindow(engine::GameObject& root) {
    auto& window = root.AddComponent<StatWindow>();
    window.firstFocus = {"Buy"};
    Parts::Dialog(root, WIDTH, "upgrade", [&window] { window.CloseStatsWindow(); });
    window.title = &Parts::Text(root, "Title", "stat_speed", {0.0f, 1.15f, 3 * STEP}, 0.55f,
                                {TEXT_WIDTH}, Parts::INK, engine::Color::Clear(), true);
    window.description = &Parts::Text(root, "Description", "stat_speed_description",
                                      {0.0f, 0.45f, 3 * STEP}, 0.34f, DESCRIPTION_ROOM, Parts::INK);
    window.price = &Parts::PriceButton(root, "Buy", {0.0f, BUY_Y, 3 * STEP}, BUTTON_WIDTH, CURRENCY,
                                       [&window] { window.OnBuyStat(); })
                        .price;
}

}  // namespace gillwick::content
