#include "content/WorldWindowTemplate.h"

#include <string>
#include <string_view>

#include "content/CurrencyButtonsTemplate.h"
#include "content/LayerTable.h"
#include "content/WindowParts.h"
#include "economy/LevelUpAssets.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/HorizontalLayout.h"
#include "engine/ui/LayoutItem.h"
#include "engine/ui/TouchCollider.h"
#include "ui/LevelItem.h"
#include "ui/LevelScreen.h"
#include "ui/LockObjects.h"
#include "ui/MenuButton.h"
#include "ui/SnapScrollArea.h"
#include "ui/WorldScreen.h"
#include "ui/WorldScreenItem.h"

namespace gillwick::content {
namespace {

using Parts = WindowParts;

constexpr float STEP = Parts::STEP;
constexpr float HALF_WIDTH = Parts::VIEW_WIDTH * 0.5f;
// The camera shows 10 units of height but the views lie only 8 apart. The world cards keep to
// their own 8-unit band (above y -3), so they never peek into the level grid; the grid uses its
// whole view and is hidden while the cards are shown (the world screen sees to that). Each view
// has its title ribbon along the top and the back button in the upper left corner.
constexpr float RIBBON_Y = 4.2f;
constexpr float RIBBON_WIDTH = 5.6f;
constexpr float BACK_X = -HALF_WIDTH + 1.0f;
constexpr float BACK_SIZE = 1.2f;

// The strip spans the view from y 3.2 down; a card's box is 7.4 x 6.4, its picture (the
// stage backdrop at 24:14) in the upper part and its title under it. Neighbours peek in at
// the sides.
constexpr float STRIP_TOP = 3.2f;
constexpr float STRIP_HEIGHT = 6.4f;
constexpr float CARD_WIDTH = 7.4f;
constexpr float CARD_SPACING = 1.8f;
constexpr float PICTURE_WIDTH = 7.0f;
constexpr float PICTURE_HEIGHT = PICTURE_WIDTH * 14.0f / 24.0f;
constexpr float PICTURE_Y = 0.55f;
// ui/card_frame.svg lies over the picture and hides its square corners under a rounded ring.
constexpr float FRAME_MARGIN = 0.4f;
constexpr float CARD_TITLE_Y = -2.35f;
constexpr float CARD_TITLE_WIDTH = PICTURE_WIDTH;
// The arrows stand in the gaps between the focused card and its neighbours.
constexpr float ARROW_X = CARD_WIDTH * 0.5f + CARD_SPACING * 0.5f;
constexpr float ARROW_SIZE = 1.3f;

// The grid: five buttons a row, three rows, each with its three stars under it. A row with its
// stars is about 2 units high; the rows lie 2.6 apart so half a unit of water parts the stars
// from the row below, and the grid sits between the ribbon and the bottom edge with about as
// much room above as below.
constexpr int COLUMNS = 5;
constexpr float COLUMN_STEP = 2.9f;
constexpr float TOP_ROW_Y = 2.1f;
constexpr float ROW_STEP = 2.6f;
constexpr float LEVEL_SIZE = 1.6f;
// ui/button_round.svg is 160 x 168 with its face centred 6 units above the middle.
constexpr float ROUND_ASPECT = 168.0f / 160.0f;
constexpr float FACE_RISE = LEVEL_SIZE * ROUND_ASPECT * 6.0f / 168.0f;
constexpr float STAR_SIZE = 0.5f;
constexpr float STAR_STEP = 0.52f;
constexpr float STARS_Y = -0.95f;
// The number keeps inside the button's face.
constexpr float NUMBER_WIDTH = LEVEL_SIZE * 0.7f;

struct Card {
    std::string name;
    std::string art;
    std::string_view titleTerm;
    bool comingSoon = false;
};

void AddCardPicture(engine::GameObject& card, const Card& shown) {
    engine::GameObject& picture = Parts::Child(card, "Picture", {0.0f, PICTURE_Y, STEP});
    if (shown.comingSoon) {
        // The deep before anyone has been there: the far backdrop, dimmed.
        Parts::Picture(picture, "background/world2.svg", {PICTURE_WIDTH, PICTURE_HEIGHT}).color = {
            0.25f, 0.3f, 0.45f, 1.0f};
    } else {
        Parts::Picture(picture, shown.art, {PICTURE_WIDTH, PICTURE_HEIGHT});
    }
    Parts::Text(card, "Title", shown.titleTerm, {0.0f, CARD_TITLE_Y, STEP}, 0.62f,
                {CARD_TITLE_WIDTH}, engine::Color::White(), Parts::SHADOW, true);
}

WorldScreenItem& AddCard(engine::GameObject& cards, WorldScreen& screen, const Card& shown) {
    engine::GameObject& card = Parts::Child(cards, shown.name, {0.0f, 0.0f, STEP});
    auto& box = card.AddComponent<engine::LayoutItem>();
    box.SetSize({CARD_WIDTH, STRIP_HEIGHT});
    auto& item = card.AddComponent<WorldScreenItem>();
    item.comingSoon = shown.comingSoon;
    AddCardPicture(card, shown);

    engine::GameObject& shade = Parts::Child(card, "Shade", {0.0f, PICTURE_Y, 2 * STEP});
    Parts::Picture(shade, "ui/shade.svg", {PICTURE_WIDTH, PICTURE_HEIGHT}).color = {0.01f, 0.06f,
                                                                                    0.16f, 0.55f};
    // Over the picture and its shade, so neither shows a square corner.
    Parts::Picture(Parts::Child(card, "Frame", {0.0f, PICTURE_Y, 3 * STEP}), "ui/card_frame.svg",
                   {PICTURE_WIDTH + FRAME_MARGIN, PICTURE_HEIGHT + FRAME_MARGIN});
    engine::GameObject& lock = Parts::Child(card, "Lock", {0.0f, PICTURE_Y + 0.6f, 4 * STEP});
    Parts::Picture(lock, "ui/icon_lock.svg", {1.7f, 1.7f});
    item.lockedElements = {&shade, &lock};
    if (shown.comingSoon) {
        return item;
    }

    auto& collider = card.AddComponent<engine::TouchCollider>();
    collider.center = {0.0f, PICTURE_Y};
    collider.size = {PICTURE_WIDTH + FRAME_MARGIN, PICTURE_HEIGHT + FRAME_MARGIN};
    card.AddComponent<MenuButton>().onClick = [&screen](engine::TouchItem&) {
        screen.OnWorldSelect();
    };
    item.itemCollider = &collider;

    MenuButton& unlock = Parts::WideButton(card, "Unlock", {0.0f, PICTURE_Y - 1.35f, 5 * STEP},
                                           3.8f, "unlock", [&screen] { screen.UnlockClick(); });
    item.unlockButton = unlock.gameObject();
    return item;
}

void BuildWorldView(engine::GameObject& root, WorldScreen& screen) {
    engine::GameObject& view = Parts::Child(root, "World");
    screen.world = &view;
    Parts::Ribbon(view, "worlds", RIBBON_Y, RIBBON_WIDTH);

    engine::GameObject& controls = Parts::Child(view, "WorldObjects", {0.0f, 0.0f, STEP});
    screen.worldObjects = &controls.AddComponent<LockObjects>();
    Parts::BackButton(controls, "Back", {BACK_X, RIBBON_Y, 4 * STEP}, BACK_SIZE,
                      [&screen] { screen.ToMainMenu(); });

    // The strip's origin is the top-left corner of its window.
    engine::GameObject& strip =
        Parts::Child(controls, "WorldStrip", {-HALF_WIDTH, STRIP_TOP, STEP});
    auto& window = strip.AddComponent<engine::TouchCollider>();
    window.center = {HALF_WIDTH, -STRIP_HEIGHT * 0.5f};
    window.size = {Parts::VIEW_WIDTH, STRIP_HEIGHT};
    auto& area = strip.AddComponent<SnapScrollArea>();
    area.axis = engine::UIAxis::Horizontal;
    area.snapMethod = SnapScrollArea::SnapMethod::NextPreviousItem;
    area.snapAnchor = SnapScrollArea::SnapAnchor::Middle;
    area.SetVisibleLength(Parts::VIEW_WIDTH);
    screen.scrollableArea = &area;

    engine::GameObject& cards = Parts::Child(strip, "Cards", {0.0f, 0.0f, STEP});
    auto& layout = cards.AddComponent<engine::HorizontalLayout>();
    layout.spacing = CARD_SPACING;
    const Card shown[] = {
        {"WorldCard1", "background/world1.svg", "world_1"},
        {"WorldCard2", "background/world2.svg", "world_2"},
        {"WorldCardSoon", "", "coming_soon", true},
    };
    for (const Card& card : shown) {
        screen.items.emplace_back(&AddCard(cards, screen, card));
    }
    area.content = &cards;
    area.SetContentLayout(&layout);
    // The tap that opens a card's levels also ends at the strip, which then tells of resting
    // on that card: only while the cards are shown does that concern the screen.
    area.OnSnap.Add([&screen](SnapScrollArea&) {
        if (screen.isWorld) {
            screen.OnSnap();
        }
    });

    const float arrowY = STRIP_TOP - STRIP_HEIGHT * 0.5f + PICTURE_Y;
    MenuButton& previous =
        Parts::RoundButton(controls, "PrevWorld", {-ARROW_X, arrowY, 5 * STEP}, ARROW_SIZE,
                           "ui/icon_next.svg", [&screen] { screen.OnPrevWorld(); });
    // The same arrow, turned to point left.
    engine::Transform* icon = previous.transform()->Find("Icon");
    icon->SetLocalScale({-1.0f, 1.0f, 1.0f});
    screen.prevArrow = previous.gameObject();
    screen.nextArrow =
        Parts::RoundButton(controls, "NextWorld", {ARROW_X, arrowY, 5 * STEP}, ARROW_SIZE,
                           "ui/icon_next.svg", [&screen] { screen.OnNextWorld(); })
            .gameObject();
}

LevelItem& AddLevel(engine::GameObject& grid, LevelScreen& levels, int index) {
    const int column = index % COLUMNS;
    const int row = index / COLUMNS;
    const std::string number = std::to_string(index + 1);
    engine::GameObject& button =
        Parts::Child(grid, "Level" + number,
                     {(static_cast<float>(column) - (COLUMNS - 1) * 0.5f) * COLUMN_STEP,
                      TOP_ROW_Y - static_cast<float>(row) * ROW_STEP, STEP});
    Parts::Picture(button, "ui/button_round.svg", {LEVEL_SIZE, LEVEL_SIZE * ROUND_ASPECT});
    auto& collider = button.AddComponent<engine::TouchCollider>();
    collider.size = {LEVEL_SIZE, LEVEL_SIZE};
    auto& item = button.AddComponent<LevelItem>();
    item.num = static_cast<LevelItem::Num>(index);
    item.boxCollider = &collider;
    button.AddComponent<MenuButton>().onClick = [&levels, &item](engine::TouchItem&) {
        levels.OnLevelClick(item);
    };

    engine::GameObject& label = Parts::Child(button, "Number", {0.0f, FACE_RISE, STEP});
    engine::GameObject& shadow = Parts::Child(label, "NumberShadow", {0.05f, -0.05f, -STEP * 0.5f});
    for (engine::GameObject* holder : {&shadow, &label}) {
        auto& text = holder->AddComponent<engine::TextMesh>();
        text.text = number;
        text.characterSize = 0.8f;
        text.bold = true;
        text.color = holder == &label ? engine::Color::White() : Parts::SHADOW;
        text.box = {NUMBER_WIDTH, 0.0f};
    }
    item.text = label.GetComponent<engine::TextMesh>();

    engine::GameObject& lock = Parts::Child(button, "Lock", {0.0f, FACE_RISE, 2 * STEP});
    Parts::Picture(lock, "ui/icon_lock.svg", {1.0f, 1.0f});
    lock.SetActive(false);
    item.lockObj = &lock;

    for (int s = 0; s < LevelItem::STAR_COUNT; ++s) {
        const float x = static_cast<float>(s - 1) * STAR_STEP;
        // The middle star sits a little higher, as on a crown.
        const float y = STARS_Y + (s == 1 ? 0.1f : 0.0f);
        const std::string star = std::to_string(s + 1);
        engine::GameObject& place = Parts::Child(button, "StarPlace" + star, {x, y, 3 * STEP});
        Parts::Picture(place, "ui/star_empty.svg", {STAR_SIZE, STAR_SIZE});
        engine::GameObject& lit = Parts::Child(button, "Star" + star, {x, y, 4 * STEP});
        Parts::Picture(lit, "ui/star_filled.svg", {STAR_SIZE, STAR_SIZE});
        lit.SetActive(false);
        item.inactiveStars[static_cast<std::size_t>(s)] = &place;
        item.stars[static_cast<std::size_t>(s)] = &lit;
    }
    return item;
}

void BuildLevelView(engine::GameObject& root, WorldScreen& screen) {
    engine::GameObject& view = Parts::Child(root, "Level");
    screen.level = &view;
    Parts::Ribbon(view, "choose_level", RIBBON_Y, RIBBON_WIDTH);
    Parts::BackButton(view, "LevelBack", {BACK_X, RIBBON_Y, 4 * STEP}, BACK_SIZE,
                      [&screen] { screen.ToMainMenu(); });

    engine::GameObject& grid = Parts::Child(view, "LevelScreen", {0.0f, 0.0f, STEP});
    auto& levels = grid.AddComponent<LevelScreen>();
    screen.levelScreen = &levels;
    for (int i = 0; i < LevelUpAssets::LEVELS_PER_WORLD; ++i) {
        levels.levelItems.emplace_back(&AddLevel(grid, levels, i));
    }
}

}  // namespace

void WorldWindowTemplate::Build(engine::GameObject& root) {
    root.SetLayer(LayerTable::UI);
    auto& screen = root.AddComponent<WorldScreen>();
    BuildWorldView(root, screen);
    BuildLevelView(root, screen);
    // One pair of balances for both views: it rides along with the camera.
    CurrencyButtonsTemplate::Build(root);
}

}  // namespace gillwick::content
