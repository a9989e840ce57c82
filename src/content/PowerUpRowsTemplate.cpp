/*
 * Builds one row per entry of a fixed table and returns the rows' ItemsItem components in table
 * order. Build walks down the panel, and AddRow makes each row's picture, count badge, texts and
 * two buttons, then stores the parts that change later in the ItemsItem. Both buttons of a row
 * lead to the caller's single buy action, which gets the pressed button's object and works out the
 * purchase from it.
 */
#include "content/PowerUpRowsTemplate.h"

#include <array>
#include <string>
#include <string_view>

#include "content/WindowParts.h"
#include "economy/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/render/TextMesh.h"
#include "platform/StoreItem.h"
#include "ui/ItemsItem.h"
#include "ui/Localize.h"
#include "ui/MenuButton.h"

namespace gillwick::content {
namespace {

using Parts = WindowParts;

constexpr float ICON = 0.7f;
constexpr float BADGE = 0.36f;
constexpr float LABEL_SIZE = 0.36f;
constexpr float ABOUT_SIZE = 0.26f;
constexpr float ADS_SIZE = 0.7f;

// What sets one row apart from another; everything else about a row comes from the Layout.
struct Row {
    ItemsItem::Asset asset;
    const char* name;
    std::string_view term;
    std::string_view aboutTerm;
    // The picture the power-up has on its button in the level.
    const char* art;
    // A reference, so the good must outlive the table, which lives until the program ends.
    const platform::StoreItem& good;
};

// Made on the first call and shared by later ones. The order here is both the order down the panel
// and the order of the pointers Build returns.
const std::array<Row, 4>& Rows() {
    static const std::array<Row, 4> rows{{
        {ItemsItem::Asset::BIG, "BigItem", "big_item", "big_item_about", "bonus/growth.svg",
         Assets::BIG_GOOD},
        {ItemsItem::Asset::GHOST, "GhostItem", "ghost_fish_item", "ghost_fish_item_about",
         "bonus/ghost.svg", Assets::GHOST_FISH_GOOD},
        {ItemsItem::Asset::TIME, "TimeItem", "time_item", "time_item_about", "bonus/slowtime.svg",
         Assets::TIME_GOOD},
        {ItemsItem::Asset::BUFF, "BuffItem", "buff_item", "buff_item_about", "bonus/coin.svg",
         Assets::BUFF_GOOD},
    }};
    return rows;
}

// Works on the TextMesh beside the Localize on the same object; the pointer is used unchecked, so
// the text must have one.
void LeftAnchored(Localize& text) {
    text.gameObject()->GetComponent<engine::TextMesh>()->anchor =
        engine::TextMesh::Anchor::MiddleLeft;
}

ItemsItem& AddRow(engine::GameObject& panel, const Row& shown, float y,
                  const PowerUpRowsTemplate::Layout& layout,
                  const PowerUpRowsTemplate::BuyAction& buy) {
    engine::GameObject& object = Parts::Child(panel, shown.name, {0.0f, y, 0.0f});
    auto& row = object.AddComponent<ItemsItem>();
    row.asset = shown.asset;
    engine::GameObject& icon = Parts::Child(object, "Icon");
    Parts::Picture(icon, shown.art, {ICON, ICON});
    // Puts the badge's centre at 0.28, -0.224 from the icon's, near the lower right corner of a
    // picture that reaches 0.35 each way.
    row.count = &Parts::CountBadge(icon, {ICON * 0.4f, -ICON * 0.32f, Parts::STEP}, BADGE);
    row.count->text = std::to_string(0);
    // With a description, the name moves up by 0.18 to make room for the second line, and both
    // lines start at nameX. Without one, the name stays on the row's middle line and keeps the
    // anchor Parts::Text gave it.
    if (layout.withAbout) {
        LeftAnchored(Parts::Text(object, "Name", shown.term, {layout.nameX, 0.18f, 0.0f},
                                 LABEL_SIZE, {layout.nameWidth}, Parts::INK, engine::Color::Clear(),
                                 true));
        LeftAnchored(Parts::Text(object, "About", shown.aboutTerm, {layout.nameX, -0.2f, 0.0f},
                                 ABOUT_SIZE, {layout.nameWidth}, Parts::INK));
    } else {
        Parts::Text(object, "Name", shown.term, {layout.nameX, 0.0f, 0.0f}, LABEL_SIZE,
                    {layout.nameWidth}, Parts::INK);
    }
    // Captures buy by value, because the handler runs long after the caller's reference may be
    // gone.
    const auto onClick = [buy](engine::TouchItem& control) { buy(*control.gameObject()); };
    // A good may have no price; its button then gets an empty currency id.
    const std::string currency = shown.good.price ? shown.good.price->currencyId : std::string();
    Parts::PricedButton button = Parts::PriceButton(object, "Buy", {layout.buyX, 0.0f, Parts::STEP},
                                                    layout.buyWidth, currency, {});
    button.button.onClick = onClick;
    row.button = button.button.gameObject();
    row.price = &button.price;
    // Takes the same place as the priced button, so only one of the two should be active at a
    // time; the row starts with this one hidden.
    MenuButton& ads = Parts::RoundButton(object, "BuyAds", {layout.buyX, 0.0f, Parts::STEP},
                                         ADS_SIZE, "ui/icon_play.svg", {});
    ads.onClick = onClick;
    row.buttonAds = ads.gameObject();
    row.buttonAds->SetActive(false);
    return row;
}

}  // namespace

std::vector<ItemsItem*> PowerUpRowsTemplate::Build(engine::GameObject& panel, float firstY,
                                                   const Layout& layout, const BuyAction& buy) {
    std::vector<ItemsItem*> rows;
    float y = firstY;
    for (const Row& shown : Rows()) {
        rows.push_back(&AddRow(panel, shown, y, layout, buy));
        // With the loading window's first row at -0.95 and a height of 0.95, the rows land at
        // -0.95, -1.9, -2.85 and -3.8.
        y -= layout.rowHeight;
    }
    return rows;
}

}  // namespace gillwick::content
