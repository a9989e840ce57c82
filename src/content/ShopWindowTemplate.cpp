/*
 * Builds the shop window's whole object tree under one root: a dialog frame, three tab buttons, a
 * content panel for each tab and a line of balances. A tab press goes from its MenuButton to
 * Shop::OnButtonClick with the tab's collider, and the ShopItem beside that collider carries the
 * panel and currency that belong to it. Buy buttons call Shop, while advert buttons call the free
 * tab's ShopItem. The order in Build matters: Shop comes first because the handlers hold a
 * reference to it, and panels come before tabs because each tab stores a pointer to its panel.
 */
#include "content/ShopWindowTemplate.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "content/WindowParts.h"
#include "economy/Assets.h"
#include "economy/DailyRewardCheck.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/TouchCollider.h"
#include "platform/StoreItem.h"
#include "services/GoogleAdsHelper.h"
#include "ui/CurrencyButtons.h"
#include "ui/Localize.h"
#include "ui/MenuButton.h"
#include "ui/Shop.h"
#include "ui/ShopItem.h"

namespace gillwick::content {
namespace {

using Parts = WindowParts;
using Currency = Shop::Currency;

constexpr float STEP = Parts::STEP;
constexpr float TAB_WIDTH = Parts::TAB_WIDTH;
constexpr float TAB_HEIGHT = Parts::TAB_HEIGHT;
constexpr float TAB_Y = Parts::TAB_Y;
constexpr float TAB_SPACING = 3.6f;
constexpr float TAB_ICON = 0.5f;
// ui/row_band.svg is 1000 x 124.
constexpr float ROW_WIDTH = 10.8f;
// Height follows the width in the drawing's own proportions: 10.8 * 124 / 1000 is about 1.34, so
// the band is not stretched.
constexpr float ROW_HEIGHT = ROW_WIDTH * 124.0f / 1000.0f;
constexpr float FIRST_ROW_Y = TAB_Y - TAB_HEIGHT * 0.5f - 0.85f;
// Must stay above ROW_HEIGHT or the bands overlap; 1.5 against 1.34 leaves a gap of about 0.16.
constexpr float ROW_STEP = 1.5f;
// The x offsets run from the row's centre: the icon sits at -4.65, the text starts at -3.85 and
// the button is centred on 3.85. The button's left edge is then 2.55, and the 6.2 of TEXT_WIDTH
// ends the text at 2.35.
constexpr float ICON_X = -ROW_WIDTH * 0.5f + 0.75f;
constexpr float ICON = 0.9f;
constexpr float TEXT_X = ICON_X + 0.8f;
constexpr float BUTTON_X = ROW_WIDTH * 0.5f - 1.55f;
constexpr float BUTTON_WIDTH = 2.6f;
// The rows' texts end short of the button; the calendar's short of its days.
constexpr float TEXT_WIDTH = BUTTON_X - BUTTON_WIDTH * 0.5f - TEXT_X - 0.2f;
// Ends the calendar's text at -3.85 + 3.7 = -0.15. With five days the first card's left edge is at
// about 0.67, so widening this or adding days eats into that space.
constexpr float CALENDAR_TEXT_WIDTH = 3.7f;
// A balance of up to five characters ("2147m").
constexpr float BALANCE_WIDTH = 1.6f;
// The label starts at -0.3 * TAB_WIDTH + 0.7 * TAB_ICON, so this width ends it at 0.45 *
// TAB_WIDTH, just inside the tab's right edge at half the width.
constexpr float TAB_LABEL_WIDTH = TAB_WIDTH * 0.75f - TAB_ICON * 0.7f;
// Takes the place of a fourth row, raised by 0.1. A tab with more than three rows would run into
// it.
constexpr float BALANCE_Y = FIRST_ROW_Y - 3.0f * ROW_STEP + 0.1f;

// One row of the coins tab. The item is held by reference, so it has to be a StoreItem that
// outlives the array, as the Assets constants do.
struct Pack {
    const char* name;
    const platform::StoreItem& item;
    std::string_view aboutTerm;
};

// A text from its left edge, `width` units of room to its right.
Localize& LeftText(engine::GameObject& parent, const std::string& name, std::string_view term,
                   engine::Vec3 local, float size, float width, bool bold = false) {
    Localize& text = Parts::Text(parent, name, term, local, size, {width}, Parts::INK,
                                 engine::Color::Clear(), bold);
    // Parts::Text has to put the TextMesh on the same object as the Localize, since the result is
    // used without a null check.
    text.gameObject()->GetComponent<engine::TextMesh>()->anchor =
        engine::TextMesh::Anchor::MiddleLeft;
    return text;
}

// A number from its left edge, `width` units of room to its right.
engine::TextMesh& Number(engine::GameObject& parent, const std::string& name, engine::Vec3 local,
                         float size, float width) {
    // Unlike LeftText this has no Localize, as digits need no translation. The text is left unset
    // for the caller to fill through the returned reference.
    auto& text = Parts::Child(parent, name, local).AddComponent<engine::TextMesh>();
    text.box = {width, 0.0f};
    text.characterSize = size;
    text.color = Parts::INK;
    text.bold = true;
    text.anchor = engine::TextMesh::Anchor::MiddleLeft;
    return text;
}

// A band with the reward's picture on the left, a big line and a small one beside it.
engine::GameObject& Row(engine::GameObject& content, const std::string& name, int index,
                        const std::string& icon) {
    // Index 0 is the top row and each further index lies 1.5 lower, so index 2 is 3 units below
    // the first. Two rows of one panel must not share an index.
    const float y = FIRST_ROW_Y - ROW_STEP * static_cast<float>(index);
    engine::GameObject& row = Parts::Child(content, name, {0.0f, y, STEP});
    Parts::Picture(row, "ui/row_band.svg", {ROW_WIDTH, ROW_HEIGHT});
    Parts::Picture(Parts::Child(row, "Icon", {ICON_X, 0.0f, STEP}), icon, {ICON, ICON});
    return row;
}

// All panels share one origin and so cover the same area. None is hidden here; each is reached
// later through the objects list of its tab's ShopItem.
engine::GameObject& Content(engine::GameObject& root, const std::string& name) {
    return Parts::Child(root, name, {0.0f, 0.0f, 3 * STEP});
}

// The tab button: the chosen look always beneath, the other look over it while not chosen.
ShopItem& Tab(engine::GameObject& root, Shop& shop, const std::string& name, int index,
              Currency currency, const std::string& icon, std::string_view term,
              engine::GameObject& content) {
    // Centres three tabs on the window: indexes 0, 1 and 2 give x of -3.6, 0 and 3.6. A fourth tab
    // would need a new middle index.
    const float x = TAB_SPACING * static_cast<float>(index - 1);
    engine::GameObject& tab = Parts::Child(root, name, {x, TAB_Y, 2.5f * STEP});
    Parts::Picture(Parts::Child(tab, "Chosen"), "ui/tab_on.svg", {TAB_WIDTH, TAB_HEIGHT});
    engine::SpriteRenderer& other = Parts::Picture(Parts::Child(tab, "Other", {0.0f, 0.0f, STEP}),
                                                   "ui/tab_off.svg", {TAB_WIDTH, TAB_HEIGHT});
    // Two steps of depth keep the icon and the name in front of both looks; at one step they would
    // share the depth of the upper look.
    engine::GameObject& label = Parts::Child(tab, "Label", {0.0f, 0.05f, 2 * STEP});
    Parts::Picture(Parts::Child(label, "Icon", {-TAB_WIDTH * 0.3f, 0.0f, 0.0f}), icon,
                   {TAB_ICON, TAB_ICON});
    LeftText(label, "Name", term, {-TAB_WIDTH * 0.3f + TAB_ICON * 0.7f, 0.0f, 0.0f}, 0.36f,
             TAB_LABEL_WIDTH, true);

    auto& collider = tab.AddComponent<engine::TouchCollider>();
    collider.size = {TAB_WIDTH, TAB_HEIGHT};
    // The handler outlives this function, so it holds references to components, not to locals.
    // Shop gets the collider to tell which tab was pressed.
    tab.AddComponent<MenuButton>().onClick = [&shop, &collider](engine::TouchItem&) {
        shop.OnButtonClick(collider);
    };
    auto& item = tab.AddComponent<ShopItem>();
    item.bc = &collider;
    item.rend = &other;
    // Binds the panel to the tab. The pointer does not come from a lookup by name, so renaming the
    // panel does not break the tab.
    item.objects = {&content};
    item.currency = currency;
    return item;
}

// Lays out one row for each pack: the amount of coins, a line about it and a button with the
// price. A new entry in the array takes the next row down by itself.
void CoinsTab(engine::GameObject& content, Shop& shop) {
    const Pack packs[] = {
        {"CoinPouch", Assets::COINS_PACK_SMALL_PACK, "coins_pack_small"},
        {"CoinChest", Assets::COINS_PACK_MEDIUM_PACK, "coins_pack_medium"},
        {"CoinTreasure", Assets::COINS_PACK_LARGE_PACK, "coins_pack_large"},
    };
    for (int i = 0; i < static_cast<int>(std::size(packs)); ++i) {
        const Pack& pack = packs[static_cast<std::size_t>(i)];
        engine::GameObject& row = Row(content, pack.name, i, "ui/icon_coin.svg");
        Number(row, "Amount", {TEXT_X, 0.22f, STEP}, 0.5f, TEXT_WIDTH).text =
            std::to_string(pack.item.packAmount);
        LeftText(row, "About", pack.aboutTerm, {TEXT_X, -0.3f, STEP}, 0.3f, TEXT_WIDTH);
        // Copied because the handler runs after this function has returned and the local array is
        // gone; capturing pack by reference would dangle.
        const std::string id = pack.item.id;
        // The price is optional. A pack without one gets an empty currency id here and shows 0
        // below, instead of reading a missing value.
        const std::string currency = pack.item.price ? pack.item.price->currencyId : std::string();
        Parts::PriceButton(row, "Buy", {BUTTON_X, 0.0f, STEP}, BUTTON_WIDTH, currency, [&shop, id] {
            shop.BuyCoinsPack(id);
        }).price.text = std::to_string(pack.item.price ? pack.item.price->amount : 0);
    }
}

// The five days of the daily calendar as its window shows them, small: coins first, then
// gems.
void CalendarDays(engine::GameObject& row) {
    // ui/day_card.svg is 220 x 270, its gift well 15 units below its middle.
    constexpr float CARD_WIDTH = 0.8f;
    // Keeps the card's proportions: 0.8 * 270 / 220 is about 0.98, which fits inside the row's
    // 1.34.
    constexpr float CARD_HEIGHT = CARD_WIDTH * 270.0f / 220.0f;
    constexpr float CARD_STEP = 0.92f;
    constexpr float GIFT = CARD_WIDTH * 0.42f;
    for (int day = 0; day < DailyRewardCheck::DAYS; ++day) {
        // Counted back from the last day, so the right end stays put whatever DAYS is. With five
        // days the last card is at 3.85 + 0.9 = 4.75 and the first at 4.75 - 4 * 0.92 = 1.07.
        const float x =
            BUTTON_X + 0.9f - CARD_STEP * static_cast<float>(DailyRewardCheck::DAYS - 1 - day);
        engine::GameObject& card =
            Parts::Child(row, "Day" + std::to_string(day + 1), {x, 0.0f, STEP});
        Parts::Picture(card, "ui/day_card.svg", {CARD_WIDTH, CARD_HEIGHT});
        // Here day counts from 0, as FIRST_GEM_DAY and BONUSES do, while the object names count
        // from 1: index 0 is "Day1".
        const bool gems = day >= DailyRewardCheck::FIRST_GEM_DAY;
        Parts::Picture(Parts::Child(card, "Gift", {0.0f, -CARD_HEIGHT * 0.02f, STEP}),
                       gems ? "ui/icon_gem.svg" : "ui/icon_coin.svg", {GIFT, GIFT});
        auto& amount = Parts::Child(card, "Amount", {0.0f, -CARD_HEIGHT * 0.34f, STEP})
                           .AddComponent<engine::TextMesh>();
        amount.characterSize = 0.22f;
        amount.color = Parts::INK;
        amount.bold = true;
        amount.box = {CARD_WIDTH * 0.85f, 0.0f};
        // BONUSES must hold at least DAYS entries, because the loop indexes it up to DAYS - 1.
        amount.text = std::to_string(DailyRewardCheck::BONUSES[static_cast<std::size_t>(day)]);
    }
}

// Nothing is sold here: both rows only explain how gems are earned. The first gives its right side
// to the calendar cards, so its texts use the narrower width.
void GemsTab(engine::GameObject& content, Shop& shop) {
    engine::GameObject& calendar = Row(content, "Calendar", 0, "ui/icon_gem.svg");
    LeftText(calendar, "Title", "gems_calendar", {TEXT_X, 0.22f, STEP}, 0.42f, CALENDAR_TEXT_WIDTH,
             true);
    LeftText(calendar, "About", "gems_calendar_about", {TEXT_X, -0.3f, STEP}, 0.26f,
             CALENDAR_TEXT_WIDTH);
    CalendarDays(calendar);

    engine::GameObject& adverts = Row(content, "Adverts", 1, "ui/icon_gem.svg");
    LeftText(adverts, "Title", "gems_adverts", {TEXT_X, 0.22f, STEP}, 0.42f, TEXT_WIDTH, true);
    LeftText(adverts, "About", "gems_adverts_about", {TEXT_X, -0.3f, STEP}, 0.26f, TEXT_WIDTH);
    // The free tab's own sign: the way there.
    Parts::RoundButton(adverts, "GoToFree", {BUTTON_X + 0.6f, 0.0f, STEP}, ROW_HEIGHT * 0.85f,
                       "ui/icon_gift.svg", [&shop] { shop.SetFocusTo(Currency::FREE); });
}

// Both rows come from one table that pairs a reward with the ShopItem method its button calls. The
// handlers keep a reference to the tab, so it has to live as long as the buttons.
void FreeTab(engine::GameObject& content, ShopItem& tab) {
    struct Watch {
        const char* row;
        const char* button;
        const char* icon;
        int amount;
        std::function<void()> click;
    };
    const Watch watches[] = {
        {"CoinsRow", "WatchCoins", "ui/icon_coin.svg", GoogleAdsHelper::COINS,
         [&tab] { tab.ClickWatchForCoins(); }},
        {"GemsRow", "WatchGems", "ui/icon_gem.svg", GoogleAdsHelper::DIAMONDS,
         [&tab] { tab.ClickWatchForDiamonds(); }},
    };
    for (int i = 0; i < static_cast<int>(std::size(watches)); ++i) {
        const Watch& watch = watches[static_cast<std::size_t>(i)];
        engine::GameObject& row = Row(content, watch.row, i, watch.icon);
        // The amount comes from the same GoogleAdsHelper constant named in the table, so the label
        // follows when that constant changes.
        Number(row, "Amount", {TEXT_X, 0.22f, STEP}, 0.5f, TEXT_WIDTH).text =
            "+" + std::to_string(watch.amount);
        LeftText(row, "About", "watch_about", {TEXT_X, -0.3f, STEP}, 0.3f, TEXT_WIDTH);
        Parts::WideButton(row, watch.button, {BUTTON_X, 0.0f, STEP}, BUTTON_WIDTH, "watch",
                          watch.click);
    }
}

// What the player has, under the rows, so a reward shows the moment it is paid.
void Balances(engine::GameObject& root) {
    engine::GameObject& line = Parts::Child(root, "Balance", {0.0f, BALANCE_Y, 3 * STEP});
    // CurrencyButtons receives pointers to the two numbers made below; no text is set on them
    // here.
    auto& balances = line.AddComponent<CurrencyButtons>();
    Localize& label =
        Parts::Text(line, "Label", "you_have", {-1.2f, 0.0f, 0.0f}, 0.36f, {3.0f}, Parts::INK);
    label.gameObject()->GetComponent<engine::TextMesh>()->anchor =
        engine::TextMesh::Anchor::MiddleRight;
    Parts::Picture(Parts::Child(line, "CoinIcon", {-0.8f, 0.0f, 0.0f}), "ui/icon_coin.svg",
                   {0.5f, 0.5f});
    // Starts right of the coin icon, which ends at -0.55, and its 1.6 of room ends at 1.15,
    // exactly where the gem icon begins. A wider BALANCE_WIDTH needs the gem half moved right.
    balances.coin = &Number(line, "Coins", {-0.45f, 0.0f, 0.0f}, 0.4f, BALANCE_WIDTH);
    Parts::Picture(Parts::Child(line, "GemIcon", {1.4f, 0.0f, 0.0f}), "ui/icon_gem.svg",
                   {0.5f, 0.5f});
    balances.gem = &Number(line, "Gems", {1.75f, 0.0f, 0.0f}, 0.4f, BALANCE_WIDTH);
}

}  // namespace

void ShopWindowTemplate::Build(engine::GameObject& root) {
    auto& shop = root.AddComponent<Shop>();
    // The chosen tab's first offer: the free adverts, the way to them, the smallest pack.
    shop.firstFocus = {"WatchCoins", "GoToFree", "Buy"};
    Parts::Dialog(
        root, Parts::TABBED_WIDTH, "shop", [&shop] { shop.CloseShop(); },
        Parts::TABBED_RIBBON_WIDTH);

    engine::GameObject& coins = Content(root, "CoinsContent");
    engine::GameObject& gems = Content(root, "GemsContent");
    engine::GameObject& free = Content(root, "FreeContent");
    shop.items.emplace_back(
        &Tab(root, shop, "CoinsTab", 0, Currency::GOLD, "ui/icon_coin.svg", "shop_coins", coins));
    shop.items.emplace_back(
        &Tab(root, shop, "GemsTab", 1, Currency::GEM, "ui/icon_gem.svg", "shop_gems", gems));
    ShopItem& freeTab =
        Tab(root, shop, "FreeTab", 2, Currency::FREE, "ui/icon_gift.svg", "shop_free", free);
    shop.items.emplace_back(&freeTab);
    // The panels are filled last, since FreeTab needs the ShopItem that Tab returned for its
    // buttons.
    CoinsTab(coins, shop);
    GemsTab(gems, shop);
    FreeTab(free, freeTab);
    Balances(root);
}

}  // namespace gillwick::content
