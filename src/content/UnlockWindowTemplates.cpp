#include "content/UnlockWindowTemplates.h"

#include <functional>
#include <string>

#include "content/WindowParts.h"
#include "economy/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/render/TextMesh.h"
#include "platform/StoreItem.h"
#include "ui/MenuButton.h"
#include "ui/UnlockNowScreen.h"
#include "ui/UnlockScreen.h"

namespace gillwick::content {
namespace {

using Parts = WindowParts;

constexpr float STEP = Parts::STEP;
constexpr float WIDTH = 9.0f;
constexpr float BUTTON_Y = -1.55f;
constexpr float BUTTON_WIDTH = 3.8f;
// The count beside its star.
constexpr float ICON_SIZE = 1.2f;
constexpr float COUNT_SIZE = 1.0f;
constexpr float ROW_Y = -0.05f;
constexpr float COUNT_WIDTH = 1.3f;
// The price tag on the button that leads to the gem offer, sized for a price of up to three
// digits.
constexpr engine::Vec2 TAG_SIZE{1.3f, 0.62f};

// What opening the second world costs.
platform::StoreItem::Price WorldPrice() {
    return Assets::WORLD2_OPEN_GOOD.price.value_or(platform::StoreItem::Price{});
}
// A sentence over the count may take two lines between the title ribbon and the count row.
constexpr WindowParts::Room SENTENCE_ROOM{WIDTH * Parts::PANEL_CONTENT_WIDTH, 1.0f, true};

// An icon and a number side by side, centred together.
engine::TextMesh& CountRow(engine::GameObject& root, const std::string& iconName,
                           const std::string& art, const std::string& countName) {
    Parts::Picture(Parts::Child(root, iconName, {-0.75f, ROW_Y, 3 * STEP}), art,
                   {ICON_SIZE, ICON_SIZE});
    engine::GameObject& holder = Parts::Child(root, countName, {0.55f, ROW_Y, 3 * STEP});
    auto& count = holder.AddComponent<engine::TextMesh>();
    count.characterSize = COUNT_SIZE;
    count.color = Parts::INK;
    count.bold = true;
    count.box = {COUNT_WIDTH, 0.0f};
    return count;
}

}  // namespace

void UnlockWindowTemplates::BuildUnlockWindow(engine::GameObject& root) {
    auto& window = root.AddComponent<UnlockScreen>();
    window.firstFocus = {"BuyNow"};
    Parts::Dialog(root, WIDTH, "unlock_world", [&window] { window.CloseUnlockWindow(); });
    Parts::Text(root, "Needed", "stars_missing", {0.0f, 1.1f, 3 * STEP}, 0.42f, SENTENCE_ROOM,
                Parts::INK);
    window.text = &CountRow(root, "Star", "ui/star_filled.svg", "StarsMissing");
    // Or straight away for gems: the price shows here already, before the offer opens.
    MenuButton& buyNow = Parts::WideButton(root, "BuyNow", {0.0f, BUTTON_Y, 3 * STEP}, BUTTON_WIDTH,
                                           "open_now", [&window] { window.BuyUnlockWorld(); });
    engine::TextMesh& price =
        Parts::PriceTag(*buyNow.gameObject(), BUTTON_WIDTH, TAG_SIZE, WorldPrice().currencyId);
    price.text = std::to_string(WorldPrice().amount);
}

void UnlockWindowTemplates::BuildBuyUnlockWindow(engine::GameObject& root) {
    auto& window = root.AddComponent<UnlockNowScreen>();
    window.firstFocus = {"Buy"};
    Parts::Dialog(root, WIDTH, "buy_unlock_world", [&window] { window.CloseBuyUnlockWindow(); });
    // The one world sold for gems is the second.
    Parts::Text(root, "World", "world_2", {0.0f, 1.0f, 3 * STEP}, 0.6f,
                {WIDTH * Parts::PANEL_CONTENT_WIDTH}, Parts::INK, engine::Color::Clear(), true);
    Parts::Text(root, "Offer", "open_world_now", {0.0f, 0.2f, 3 * STEP}, 0.42f, SENTENCE_ROOM,
                Parts::INK);
    Parts::PriceButton(root, "Buy", {0.0f, BUTTON_Y + 0.4f, 3 * STEP}, BUTTON_WIDTH,
                       WorldPrice().currencyId, [&window] { window.BuyUnlockWorld(); })
        .price.text = std::to_string(WorldPrice().amount);
}

}  // namespace gillwick::content
