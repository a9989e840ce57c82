/*
 * Builds the row of two balance pills and a gift button that hangs in the upper right corner of
 * the view. Build makes the anchored holder and its CurrencyButtons component first, because the
 * tap handlers of all three buttons call into that component. Balance then makes each pill and
 * hands back its number text, which the component keeps a pointer to.
 */
#include "content/CurrencyButtonsTemplate.h"

#include <functional>
#include <string>

#include "content/WindowParts.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/CameraAnchor.h"
#include "engine/ui/TouchCollider.h"
#include "ui/CurrencyButtons.h"
#include "ui/MenuButton.h"

namespace gillwick::content {
namespace {

using Parts = WindowParts;

// ui/balance_pill.svg is 280 x 80 with a 264 x 64 pill: 2 units wide, the icon over its
// left end and the number centred in the rest.
constexpr float PILL_WIDTH = 2.0f;
// Keeps the picture's 280 to 80 proportions: 2 units wide gives about 0.57 high.
constexpr float PILL_HEIGHT = PILL_WIDTH * 80.0f / 280.0f;
constexpr float ICON = 0.62f;
// Comes to -0.8, so the 0.62 wide icon reaches from -1.11 to -0.49 and sticks out a little past
// the pill's left edge at -1.
constexpr float ICON_X = -PILL_WIDTH * 0.5f + 0.2f;
constexpr float NUMBER_X = 0.2f;
constexpr float NUMBER_SIZE = 0.36f;
constexpr float NUMBER_WIDTH = PILL_WIDTH * 0.5f + NUMBER_X - 0.2f;
constexpr float GIFT_SIZE = 0.85f;
constexpr float GAP = 0.15f;
// From the view's upper right corner to the middle of the gift.
constexpr engine::Vec2 CORNER{-0.7f, -0.6f};

// The name also forms the children's names: "Coin" gives "CoinIcon" and "Coins".
engine::TextMesh& Balance(engine::GameObject& holder, const std::string& name,
                          const std::string& icon, float x, std::function<void()> onTap) {
    engine::GameObject& pill = Parts::Child(holder, name, {x, 0.0f, 0.0f});
    Parts::Picture(pill, "ui/balance_pill.svg", {PILL_WIDTH, PILL_HEIGHT});
    Parts::Picture(Parts::Child(pill, name + "Icon", {ICON_X, 0.0f, Parts::STEP}), icon,
                   {ICON, ICON});
    auto& number = Parts::Child(pill, name + "s", {NUMBER_X, 0.0f, Parts::STEP})
                       .AddComponent<engine::TextMesh>();
    number.characterSize = NUMBER_SIZE;
    number.color = engine::Color::White();
    number.bold = true;
    number.box = {NUMBER_WIDTH, 0.0f};
    pill.AddComponent<engine::TouchCollider>().size = {PILL_WIDTH, PILL_HEIGHT};
    pill.AddComponent<MenuButton>().onClick = [onTap = std::move(onTap)](engine::TouchItem&) {
        onTap();
    };
    return number;
}

}  // namespace

CurrencyButtons& CurrencyButtonsTemplate::Build(engine::GameObject& parent) {
    engine::GameObject& holder = Parts::Child(parent, "Balances", {0.0f, 0.0f, 4 * Parts::STEP});
    auto& anchor = holder.AddComponent<engine::CameraAnchor>();
    anchor.anchor = engine::CameraAnchor::Anchor::UpperRight;
    anchor.offset = CORNER;
    anchor.followInterfaceCamera = true;
    auto& buttons = holder.AddComponent<CurrencyButtons>();
    // Positions run leftwards from the gift, which sits at the holder's origin: the gem pill's
    // middle is at -(0.425 + 0.15 + 1) = -1.575, the coin pill's at -1.575 - 2 - 0.15 = -3.725.
    const float gemX = -(GIFT_SIZE * 0.5f + GAP + PILL_WIDTH * 0.5f);
    const float coinX = gemX - PILL_WIDTH - GAP;
    // The handlers capture the component by reference, so it must live as long as the buttons can
    // be tapped; both hang on the same holder.
    buttons.coin =
        &Balance(holder, "Coin", "ui/icon_coin.svg", coinX, [&buttons] { buttons.OnShopCoin(); });
    buttons.gem =
        &Balance(holder, "Gem", "ui/icon_gem.svg", gemX, [&buttons] { buttons.OnShopGem(); });
    Parts::RoundButton(holder, "Free", {}, GIFT_SIZE, "ui/icon_gift.svg",
                       [&buttons] { buttons.OnShopFree(); });
    return buttons;
}

}  // namespace gillwick::content
