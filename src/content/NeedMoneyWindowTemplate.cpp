/*
 * Assembles the dialog shown when a purchase can't be paid for. The NeedMoneyWindow component goes
 * on the root first, because each button's click handler captures it by reference and calls one of
 * its methods. The handlers therefore rely on the component living as long as the buttons do.
 */
#include "content/NeedMoneyWindowTemplate.h"

#include <string>

#include "content/WindowParts.h"
#include "economy/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/render/TextMesh.h"
#include "services/GoogleAdsHelper.h"
#include "ui/MenuButton.h"
#include "ui/NeedMoneyWindow.h"

namespace gillwick::content {
namespace {

using Parts = WindowParts;

constexpr float STEP = Parts::STEP;
constexpr float WIDTH = 9.0f;
constexpr float BUTTON_WIDTH = 3.6f;
// Half the distance between the paired buttons' centres: each spans 0.15 to 3.75 from the middle,
// which leaves a gap of 0.3 and stays inside the panel's half width of 4.5.
constexpr float BUTTON_X = 1.95f;
constexpr engine::Vec2 TAG_SIZE{1.4f, 0.62f};

}  // namespace

void NeedMoneyWindowTemplate::Build(engine::GameObject& root) {
    auto& window = root.AddComponent<NeedMoneyWindow>();
    // Has to match the name given to the button below.
    window.firstFocus = {"TopUp"};
    Parts::Dialog(root, WIDTH, "need_money", [&window] { window.OnCloseNeedMoneyWindow(); });
    Parts::Text(root, "Text", "need_money_text", {0.0f, 0.95f, 3 * STEP}, 0.4f,
                {WIDTH * Parts::PANEL_CONTENT_WIDTH, 0.9f, true}, Parts::INK);
    Parts::WideButton(root, "TopUp", {-BUTTON_X, -0.3f, 3 * STEP}, BUTTON_WIDTH, "top_up",
                      [&window] { window.TopUpCurrency(); });
    // Kept so the price tag can be hung on this button's own object.
    MenuButton& free =
        Parts::WideButton(root, "FreeCoins", {BUTTON_X, -0.3f, 3 * STEP}, BUTTON_WIDTH,
                          "free_coins", [&window] { window.FreeCoins(); });
    // What the advert pays, on the button's corner.
    Parts::PriceTag(*free.gameObject(), BUTTON_WIDTH, TAG_SIZE, Assets::GOLD_CURRENCY_ITEM_ID)
        .text = "+" + std::to_string(GoogleAdsHelper::COINS);
    Parts::WideButton(root, "Free", {0.0f, -1.75f, 3 * STEP}, BUTTON_WIDTH, "more_free",
                      [&window] { window.TopUpForFree(); });
}

}  // namespace gillwick::content
