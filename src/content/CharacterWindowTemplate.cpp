/*
 * Builds the character window: a carousel of fish with a colour picker on the left, three
 * upgradable stat rows and the play button on the right. CharacterScreen is the hub. It is added
 * first, every builder writes pointers to its parts into it, and the buttons call back into its
 * methods. The builders only lay out and connect; the texts, pips and prices they set are starting
 * values. Order matters within the carousel, where the picker needs the first fish already built.
 */
#include "content/CharacterWindowTemplate.h"

#include <array>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "content/CurrencyButtonsTemplate.h"
#include "content/FishArt.h"
#include "content/FishLook.h"
#include "content/FishSkins.h"
#include "content/LayerTable.h"
#include "content/WindowParts.h"
#include "economy/Assets.h"
#include "economy/CharacterItem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/HorizontalLayout.h"
#include "engine/ui/LayoutItem.h"
#include "engine/ui/TouchCollider.h"
#include "ui/CharacterScreen.h"
#include "ui/FishInfo.h"
#include "ui/Localize.h"
#include "ui/MenuButton.h"
#include "ui/SnapScrollArea.h"
#include "ui/StatItem.h"

namespace gillwick::content {
namespace {

using Parts = WindowParts;

constexpr float STEP = Parts::STEP;
constexpr float HALF_WIDTH = Parts::VIEW_WIDTH * 0.5f;
constexpr float RIBBON_Y = 4.2f;
constexpr float RIBBON_WIDTH = 5.6f;
// One unit in from the left edge of the view.
constexpr float BACK_X = -HALF_WIDTH + 1.0f;
constexpr float BACK_SIZE = 1.2f;

// The left half holds the carousel: its window is 8 units wide and 5 high with its top at
// y 3.4. One fish shows at a time; the cards lie 18 units apart, so the neighbours wait
// beyond the edge of the view.
constexpr float CAROUSEL_X = -4.3f;
constexpr float STRIP_TOP = 3.4f;
constexpr float STRIP_WIDTH = 8.0f;
constexpr float STRIP_HEIGHT = 5.0f;
constexpr float CARD_SPACING = 10.0f;
// The middle of the strip, y 0.9. The arrows, the info panel and the info button are placed on the
// root from this height.
constexpr float CARD_Y = STRIP_TOP - STRIP_HEIGHT * 0.5f;
// Measured from the card's middle, as PREVIEW_Y is; on the root the name stands at 0.9 + 1.95 =
// 2.85, where the info button joins it.
constexpr float NAME_Y = 1.95f;
constexpr float PREVIEW_LENGTH = 4.6f;
constexpr float PREVIEW_Y = -0.25f;
constexpr float ARROW_X = 3.6f;
constexpr float ARROW_SIZE = 1.2f;
// The power-ups' button sits between the fish and the unlock button; the info button by the
// fish's name opens the info card over the preview.
constexpr float ITEMS_Y = -2.35f;
constexpr float INFO_X = 3.1f;
constexpr float INFO_BUTTON = 0.85f;
constexpr float INFO_RISE = -0.3f;
// Clear of the arrow to the next fish.
constexpr float INFO_SHIFT = -0.35f;
constexpr engine::Vec2 INFO_SIZE{6.6f, 2.4f};
// The colour picker sits between the preview and the power-ups button.
constexpr float PICKER_Y = -1.25f;
constexpr float DOT_SIZE = 0.55f;
constexpr float DOT_SPACING = 0.2f;
// A ring of about 0.73 round a dot of 0.55 leaves some 0.09 on each side, within the 0.2 gap to
// the next dot.
constexpr float RING_SIZE = DOT_SIZE * 4.0f / 3.0f;
constexpr float BOTTOM_BUTTON_Y = -3.85f;
constexpr float BOTTOM_BUTTON_WIDTH = 3.6f;
// The fish's price on the unlock button, room for five digits.
constexpr engine::Vec2 PRICE_TAG_SIZE{1.8f, 0.62f};
// The fish's name has the card between the arrows; its description the info panel.
constexpr float NAME_WIDTH = 2.0f * ARROW_X - ARROW_SIZE;
// Each of the card's two texts has two lines' room.
constexpr WindowParts::Room INFO_ROOM{INFO_SIZE.x - 0.7f, 0.75f, true};

// The right half holds the three stat rows, each a band 8 units wide and 1.45 high.
constexpr float ROWS_X = 4.4f;
constexpr float ROW_WIDTH = 8.0f;
constexpr float ROW_HEIGHT = 1.45f;
constexpr float FIRST_ROW_Y = 2.5f;
constexpr float ROW_STEP = 1.7f;
constexpr float TEXT_X = -3.5f;
constexpr float PIPS_X = 0.6f;
constexpr float PIPS_Y = 0.15f;
constexpr float PIP_STEP = 0.5f;
constexpr float PIP_SIZE = 0.46f;
constexpr float UPGRADE_X = 2.9f;
constexpr float UPGRADE_WIDTH = 1.9f;
// A stat's title runs up to the pips, its description (under them) up to the upgrade button,
// each 0.15 short; the price under the button to the button's right end.
constexpr float TITLE_WIDTH = PIPS_X - 2.0f * PIP_STEP - PIP_SIZE * 0.5f - 0.15f - TEXT_X;
// With these numbers the title has 2.72 units and the description 5.3. Both follow from the pips'
// and button's positions, so moving either keeps the texts clear of them.
constexpr float STAT_DESCRIPTION_WIDTH = UPGRADE_X - UPGRADE_WIDTH * 0.5f - 0.15f - TEXT_X;
constexpr float PRICE_X = -0.15f;
// From the price's left edge at -0.15 to the button's right end at 0.95, so 1.1 units.
constexpr float PRICE_WIDTH = UPGRADE_WIDTH * 0.5f - PRICE_X;

// What sets one carousel card apart: the object's name, the look to draw, the asset that stands
// for owning it, and its two text terms.
struct Fish {
    std::string name;
    std::string_view look;
    CharacterItem::Asset asset;
    std::string_view nameTerm;
    std::string_view descriptionTerm;
};

// What sets one stat row apart. The handler is a pointer to a member function, so AddStat can
// connect every row with the same code.
struct Stat {
    std::string name;
    std::string button;
    StatItem::Type type;
    std::string_view titleTerm;
    std::string_view descriptionTerm;
    void (CharacterScreen::*click)();
};

// Every part of an object on the interface layer, also those a builder made on its own.
void ToInterface(engine::GameObject& object) {
    object.SetLayer(LayerTable::UI);
    engine::Transform& transform = object.transform();
    for (int i = 0; i < transform.childCount(); ++i) {
        ToInterface(*transform.GetChild(i)->gameObject());
    }
}

// A text from its left edge, its shadow with it.
Localize& LeftText(engine::GameObject& parent, const std::string& name, std::string_view term,
                   engine::Vec3 local, float size, float width,
                   engine::Color shadow = engine::Color::Clear(), bool bold = false) {
    Localize& text =
        Parts::Text(parent, name, term, local, size, {width}, Parts::INK, shadow, bold);
    // Parts::Text makes the text and, where asked, a shadow below it. Both anchors have to change
    // together, or the shadow would drift from its letters; from then on `local` marks the left
    // edge.
    for (engine::TextMesh* mesh :
         text.gameObject()->GetComponentsInChildren<engine::TextMesh>(true)) {
        mesh->anchor = engine::TextMesh::Anchor::MiddleLeft;
    }
    return text;
}

// Builds one card and the CharacterItem that the screen works with. The look must be known to
// FishLook, and the item keeps the body renderer of the preview, from which AddPicker later
// derives the skin materials.
CharacterItem& AddFish(engine::GameObject& fishes, const Fish& shown) {
    engine::GameObject& card = Parts::Child(fishes, shown.name, {0.0f, 0.0f, STEP});
    // The layout places cards by this size, not by their pictures; 8 units of card and 10 of
    // spacing put neighbours 18 apart.
    card.AddComponent<engine::LayoutItem>().SetSize({STRIP_WIDTH, STRIP_HEIGHT});
    auto& item = card.AddComponent<CharacterItem>();
    item.asset = shown.asset;
    item.fishName = &Parts::Text(card, "Name", shown.nameTerm, {0.0f, NAME_Y, STEP}, 0.6f,
                                 {NAME_WIDTH}, engine::Color::White(), Parts::SHADOW, true);
    // The screen's fish info shows the description; the card only keeps its term.
    engine::GameObject& description = Parts::Child(card, "Description");
    auto& term = description.AddComponent<Localize>();
    term.SetTerm(shown.descriptionTerm);
    description.SetActive(false);
    item.description = &term;

    engine::GameObject& preview = Parts::Child(card, "Preview", {0.0f, PREVIEW_Y, STEP});
    const FishArt::Parts parts =
        FishArt::Build(preview, *FishLook::Find(shown.look), PREVIEW_LENGTH, 0);
    // Has to follow FishArt::Build, which creates the parts that need the layer.
    ToInterface(preview);
    item.smr = parts.body;
    return item;
}

// Builds a single picker on the root, not on a card, and registers its colours with the one fish
// passed in, so the other fish get no skins here. That fish needs its body renderer set already.
void AddPicker(engine::GameObject& root, CharacterScreen& screen, CharacterItem& fish) {
    engine::GameObject& picker = Parts::Child(root, "SkinPicker", {CAROUSEL_X, PICKER_Y, 4 * STEP});
    screen.skinGO = &picker;
    engine::GameObject& colors = Parts::Child(picker, "Colors");
    auto& layout = colors.AddComponent<engine::HorizontalLayout>();
    layout.spacing = DOT_SPACING;
    // The row is centred on the picker whatever number of colours it shows.
    layout.contentChanged.Add([](engine::Layout& arranged) {
        // The row grows right and down from its top-left corner, so it is shifted left by half its
        // width and up by half a dot. Three dots with two gaps are 2.05 wide and start at x
        // -1.025, y 0.275. The shift is redone on each change of content, since showing or hiding
        // a dot changes the width.
        engine::Transform& placed = *arranged.transform();
        placed.SetLocalPosition(
            {-arranged.contentSize().x * 0.5f, DOT_SIZE * 0.5f, placed.localPosition().z});
    });
    screen.skinContent = &layout;

    engine::GameObject& ring = Parts::Child(picker, "ColorFrame", {0.0f, 0.0f, STEP});
    Parts::Picture(ring, "ui/color_ring.svg", {RING_SIZE, RING_SIZE});
    // The ring, the dots and the whole picker start hidden; the screen and the fish's skin list
    // hold the pointers needed to show them.
    ring.SetActive(false);
    screen.skinColorBorder = &ring;

    const std::span<const FishSkins::Skin> skins = FishSkins::All();
    for (std::size_t i = 0; i < skins.size(); ++i) {
        engine::GameObject& button =
            Parts::Child(colors, "Color" + std::to_string(i + 1), {0.0f, 0.0f, STEP});
        button.AddComponent<engine::LayoutItem>().SetSize({DOT_SIZE, DOT_SIZE});
        // The dot shows the fish's body blue multiplied by the skin's tint, so it previews the
        // colour of the body and not the bare tint.
        Parts::Picture(button, "ui/color_dot.svg", {DOT_SIZE, DOT_SIZE}).color =
            FishSkins::BODY_BLUE * skins[i].tint;
        button.AddComponent<engine::TouchCollider>().size = {DOT_SIZE, DOT_SIZE};
        // The button captures itself by reference, which holds as long as the handler lives on
        // that same button.
        button.AddComponent<MenuButton>().onClick = [&screen, &button](engine::TouchItem&) {
            screen.SelectColor(button);
        };
        button.SetActive(false);
        // Ties together the asset id of the skin, a material made from the fish's own body
        // material, and the dot that selects it.
        fish.skins.push_back({std::string(skins[i].assetID),
                              FishSkins::Material(fish.smr->material(), skins[i]), &button});
    }
    picker.SetActive(false);
}

// Builds everything on the left half: the strip of cards, its arrows, the colour picker, the info
// panel and the buttons for power-ups and unlocking. The steps from the cards to the picker must
// keep their order.
void BuildCarousel(engine::GameObject& root, CharacterScreen& screen) {
    // The strip's origin is the top-left corner of its window.
    engine::GameObject& strip =
        Parts::Child(root, "FishStrip", {CAROUSEL_X - STRIP_WIDTH * 0.5f, STRIP_TOP, STEP});
    auto& window = strip.AddComponent<engine::TouchCollider>();
    // The strip's origin is its corner, so the touch area's centre lies 4 to the right and 2.5
    // down.
    window.center = {STRIP_WIDTH * 0.5f, -STRIP_HEIGHT * 0.5f};
    window.size = {STRIP_WIDTH, STRIP_HEIGHT};
    auto& area = strip.AddComponent<SnapScrollArea>();
    area.axis = engine::UIAxis::Horizontal;
    // A swipe moves on by one card, and the middle anchor brings that card to the centre of the
    // window.
    area.snapMethod = SnapScrollArea::SnapMethod::NextPreviousItem;
    area.snapAnchor = SnapScrollArea::SnapAnchor::Middle;
    area.SetVisibleLength(STRIP_WIDTH);
    screen.snapArea = &area;

    engine::GameObject& fishes = Parts::Child(strip, "Fishes", {0.0f, 0.0f, STEP});
    auto& layout = fishes.AddComponent<engine::HorizontalLayout>();
    layout.spacing = CARD_SPACING;
    const Fish shown[] = {
        {"Fish1", "mainfish1", CharacterItem::Asset::FISH1, "fish1_name", "fish1_description"},
        {"Fish2", "mainfish2", CharacterItem::Asset::FISH2, "fish2_name", "fish2_description"},
        {"Fish3", "mainfish3", CharacterItem::Asset::FISH3, "fish3_name", "fish3_description"},
    };
    // The order here is the order in the carousel and in the screen's item list. Fish1 has to stay
    // first, as the picker is given the front item.
    for (const Fish& fish : shown) {
        screen.items.emplace_back(&AddFish(fishes, fish));
    }
    area.content = &fishes;
    area.SetContentLayout(&layout);
    // The screen hears of every snap, so it can follow the fish now in the middle.
    area.OnSnap.Add([&screen](SnapScrollArea&) { screen.OnSnap(); });

    MenuButton& previous =
        Parts::RoundButton(root, "PrevFish", {CAROUSEL_X - ARROW_X, CARD_Y, 5 * STEP}, ARROW_SIZE,
                           "ui/icon_next.svg", [&screen] { screen.OnPrevFish(); });
    // The same arrow, turned to point left.
    previous.transform()->Find("Icon")->SetLocalScale({-1.0f, 1.0f, 1.0f});
    screen.prevArrow = previous.gameObject();
    screen.nextArrow =
        Parts::RoundButton(root, "NextFish", {CAROUSEL_X + ARROW_X, CARD_Y, 5 * STEP}, ARROW_SIZE,
                           "ui/icon_next.svg", [&screen] { screen.OnNextFish(); })
            .gameObject();

    // Only after the loop: it takes the front item and reads the body material that AddFish has
    // put there.
    AddPicker(root, screen, *screen.items.front());

    // What the fish is like, over its preview until the player has read it.
    engine::GameObject& info =
        Parts::Child(root, "FishInfo", {CAROUSEL_X + INFO_SHIFT, CARD_Y + INFO_RISE, 6 * STEP});
    auto& fishInfo = info.AddComponent<FishInfo>();
    Parts::Picture(info, "ui/panel.svg", INFO_SIZE);
    // The term is just a first value; FishInfo keeps the text so that the shown fish's description
    // can replace it.
    fishInfo.description = &Parts::Text(info, "Description", "fish1_description",
                                        {0.0f, 0.4f, STEP}, 0.3f, INFO_ROOM, Parts::INK);
    Parts::Text(info, "Ability", "fish_ability_about", {0.0f, -0.5f, STEP}, 0.28f, INFO_ROOM,
                Parts::INK);
    // A bare panel takes no taps of its own. With this collider and button a tap on it calls the
    // same handler as the info button.
    info.AddComponent<engine::TouchCollider>().size = INFO_SIZE;
    info.AddComponent<MenuButton>().onClick = [&screen](engine::TouchItem&) {
        screen.OnFishInfoClick();
    };
    info.SetActive(false);
    screen.fishInfo = &fishInfo;
    Parts::RoundButton(root, "Info", {CAROUSEL_X + INFO_X, CARD_Y + NAME_Y, 5 * STEP}, INFO_BUTTON,
                       "ui/icon_info.svg", [&screen] { screen.OnFishInfoClick(); });

    Parts::WideButton(root, "Items", {CAROUSEL_X, ITEMS_Y, 3 * STEP}, BOTTOM_BUTTON_WIDTH, "items",
                      [&screen] { screen.OnItemsClick(); });

    engine::GameObject& unlock =
        *Parts::WideButton(root, "Unlock", {CAROUSEL_X, BOTTOM_BUTTON_Y, 3 * STEP},
                           BOTTOM_BUTTON_WIDTH, "unlock", [&screen] { screen.OnUnlockClick(); })
             .gameObject();
    // The screen gets the whole object and not only its button component, so it can switch the
    // button and what hangs below it together.
    screen.unlockButton = &unlock;
    // Both fish on offer are sold for coins.
    screen.unlockPrice = &Parts::PriceTag(unlock, BOTTOM_BUTTON_WIDTH, PRICE_TAG_SIZE,
                                          Assets::GOLD_CURRENCY_ITEM_ID);
}

StatItem& AddStat(engine::GameObject& root, CharacterScreen& screen, const Stat& shown, int index) {
    const float y = FIRST_ROW_Y - static_cast<float>(index) * ROW_STEP;
    engine::GameObject& band = Parts::Child(root, shown.name, {ROWS_X, y, STEP});
    Parts::Picture(band, "ui/panel.svg", {ROW_WIDTH, ROW_HEIGHT});
    auto& row = band.AddComponent<StatItem>();
    row.type = shown.type;
    row.title = &LeftText(band, "Title", shown.titleTerm, {TEXT_X, 0.3f, STEP}, 0.42f, TITLE_WIDTH,
                          engine::Color::Clear(), true);
    row.description = &LeftText(band, "Description", shown.descriptionTerm, {TEXT_X, -0.32f, STEP},
                                0.26f, STAT_DESCRIPTION_WIDTH);

    // Subtracting 2 centres the five pips on PIPS_X, at x -0.4 to 1.6. The last one ends at 1.83,
    // just before the upgrade button's left edge at 1.95. All start empty and are stored from left
    // to right, the order in which they fill.
    for (int p = 0; p < 5; ++p) {
        engine::GameObject& pip =
            Parts::Child(band, "Pip" + std::to_string(p + 1),
                         {PIPS_X + static_cast<float>(p - 2) * PIP_STEP, PIPS_Y, STEP});
        row.sprites.emplace_back(
            &Parts::Picture(pip, std::string(StatItem::EMPTY_PIP), {PIP_SIZE, PIP_SIZE}));
    }

    // Copied out because `shown` refers to an array local to BuildStats, gone by the time the
    // button is pressed. The handler captures the copy by value and only the screen by reference.
    auto click = shown.click;
    MenuButton& button =
        Parts::WideButton(band, shown.button, {UPGRADE_X, 0.15f, 2 * STEP}, UPGRADE_WIDTH,
                          "upgrade", [&screen, click] { (screen.*click)(); });
    row.statButton = button.gameObject();
    engine::GameObject& holder = *button.gameObject();
    // Coin and price hang under the button, so they vanish with it. The coin ends at -0.2 and the
    // price starts at -0.15.
    Parts::Picture(Parts::Child(holder, "Coin", {-0.35f, -0.55f, STEP}), "ui/icon_coin.svg",
                   {0.3f, 0.3f});
    engine::GameObject& price = Parts::Child(holder, "Price", {PRICE_X, -0.55f, STEP});
    // Left blank here; the number comes later through the pointer kept in the row.
    auto& text = price.AddComponent<engine::TextMesh>();
    text.characterSize = 0.3f;
    text.color = Parts::INK;
    text.bold = true;
    text.anchor = engine::TextMesh::Anchor::MiddleLeft;
    text.box = {PRICE_WIDTH, 0.0f};
    row.price = &text;
    return row;
}

void BuildStats(engine::GameObject& root, CharacterScreen& screen) {
    // The position in this array sets both a row's height and its place in the screen's
    // skillItems. The type, terms and handler of an entry belong together: mixing them would let a
    // button upgrade another stat than its row shows.
    const Stat shown[] = {
        {"SpeedRow", "SpeedUp", StatItem::Type::SPEED, "stat_speed", "stat_speed_description",
         &CharacterScreen::OnClickSpeedUpdate},
        {"ComboRow", "ComboUp", StatItem::Type::COMBO, "stat_combo", "stat_combo_description",
         &CharacterScreen::OnClickComboUpdate},
        {"AbilityRow", "AbilityUp", StatItem::Type::ABILITY, "stat_ability",
         "stat_ability_description", &CharacterScreen::OnClickAbilityUpdate},
    };
    for (int i = 0; i < static_cast<int>(std::size(shown)); ++i) {
        screen.skillItems.emplace_back(
            &AddStat(root, screen, shown[static_cast<std::size_t>(i)], i));
    }
}

// Makes two play buttons at one spot: the working one and a grey picture of it, hidden at first,
// that the screen can show when play is not possible.
void BuildPlay(engine::GameObject& root, CharacterScreen& screen) {
    const engine::Vec3 at{ROWS_X, BOTTOM_BUTTON_Y, 3 * STEP};
    screen.playButton = Parts::WideButton(root, "Play", at, BOTTOM_BUTTON_WIDTH, "play", [&screen] {
                            screen.OnPlayClick();
                        }).gameObject();
    // Drawn over the play button, which stays in place but takes no taps.
    engine::GameObject& off = Parts::Child(root, "PlayOff", {at.x, at.y, 6 * STEP});
    // Keeps the proportions of the 400 by 148 picture: 3.6 wide gives about 1.33 high, so the grey
    // picture covers the real button.
    const float height = BOTTOM_BUTTON_WIDTH * 148.0f / 400.0f;
    Parts::Picture(off, "ui/button_wide.svg", {BOTTOM_BUTTON_WIDTH, height}).color = {0.55f, 0.58f,
                                                                                      0.62f, 1.0f};
    Parts::Text(off, "Label", "play", {0.0f, 0.0f, STEP}, Parts::WideLabelSize(BOTTOM_BUTTON_WIDTH),
                Parts::WideLabelRoom(BOTTOM_BUTTON_WIDTH), {0.85f, 0.87f, 0.9f, 1.0f},
                engine::Color::Clear(), true);
    off.SetActive(false);
    screen.playOffButton = &off;
}

}  // namespace

// Builds the window on the given root. The screen component comes first, since the handlers and
// builders below all refer to it. The names in firstFocus must match those of the buttons built
// later, "Play" and "Unlock", or the focus finds no target.
void CharacterWindowTemplate::Build(engine::GameObject& root) {
    root.SetLayer(LayerTable::UI);
    auto& screen = root.AddComponent<CharacterScreen>();
    // A fish still to be bought offers its price first.
    screen.firstFocus = {"Play", "Unlock"};
    Parts::Ribbon(root, "characters", RIBBON_Y, RIBBON_WIDTH);
    Parts::BackButton(root, "Back", {BACK_X, RIBBON_Y, 4 * STEP}, BACK_SIZE,
                      [&screen] { screen.OnBackFromCharacter(); });
    BuildCarousel(root, screen);
    BuildStats(root, screen);
    BuildPlay(root, screen);
    CurrencyButtonsTemplate::Build(root);
}

}  // namespace gillwick::content
