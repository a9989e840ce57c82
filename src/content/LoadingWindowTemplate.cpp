#include "content/LoadingWindowTemplate.h"

#include "content/CurrencyButtonsTemplate.h"
#include "content/LayerTable.h"
#include "content/PowerUpRowsTemplate.h"
#include "content/QuestListTemplate.h"
#include "content/WindowParts.h"
#include "engine/core/GameObject.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/TouchCollider.h"
#include "ui/LoadingIndicator.h"
#include "ui/LoadingScreen.h"
#include "ui/Localize.h"
#include "ui/MenuButton.h"

namespace gillwick::content {
namespace {

using Parts = WindowParts;

constexpr float WIDTH = 12.5f;
constexpr float TOP = WIDTH * (2.0f / 3.0f) * 0.5f;
constexpr float RIBBON_WIDTH = 6.4f;
constexpr float FRONT = 3 * Parts::STEP;
constexpr float TITLE_SIZE = 0.55f;
constexpr float LABEL_SIZE = 0.36f;
// The name is centred in the room between the picture and the button.
constexpr float NAME_X = 1.55f;
constexpr float BUY_X = 3.6f;
constexpr float BUY_WIDTH = 1.7f;
constexpr float ROW_HEIGHT = 0.95f;
constexpr float MISSIONS_SCALE = 1.3f;
constexpr engine::Vec3 SIGN_PLACE{-3.1f, -2.3f, FRONT};
// The sign has the left column under the missions, clear of the power-up list: from the
// panel's border to half a unit short of the power-up names' room, and from the missions down
// to the border.
constexpr WindowParts::Room SIGN_ROOM{4.6f, 1.9f, true};
// A power-up's name has the room between its picture and its buy button.
constexpr float NAME_WIDTH = 2.1f;
// The title over the power-ups keeps to the right column.
constexpr float BUFFS_TITLE_WIDTH = 5.0f;
// A spinner turns once a second.
constexpr int SPINNER_SPEED = 360;
constexpr engine::Color READY_COLOR{0.98f, 0.82f, 0.18f, 1.0f};

}  // namespace

void LoadingWindowTemplate::Build(engine::GameObject& root) {
    root.SetLayer(LayerTable::UI);
    auto& screen = root.AddComponent<LoadingScreen>();
    screen.firstFocus = {"TapArea"};
    Parts::Veil(root, 0.85f);

    // Behind every button, so a tap on one buys rather than starts the level.
    engine::GameObject& tapArea = Parts::Child(root, "TapArea", {0.0f, 0.0f, Parts::STEP * 0.5f});
    tapArea.AddComponent<engine::TouchCollider>().size = {Parts::VIEW_WIDTH * 1.5f,
                                                          Parts::VIEW_HEIGHT * 1.5f};
    auto& start = tapArea.AddComponent<MenuButton>();
    start.onClick = [&screen](engine::TouchItem&) { screen.ScreenClick(); };
    // For keys and pads the whole screen is this sign: the spinner, then "Tap to play".
    start.focusBox =
        engine::TouchItem::FocusBox{SIGN_PLACE.XY(), {SIGN_ROOM.width, SIGN_ROOM.height}};

    Parts::Panel(root, WIDTH);
    Parts::Ribbon(root, "loading", TOP - 0.15f, RIBBON_WIDTH);

    screen.qManager = &QuestListTemplate::BuildOnPanel(root, {-5.4f, 1.6f, FRONT}, MISSIONS_SCALE,
                                                       QuestListTemplate::Mode::LOADING_SCREEN);

    auto& title = Parts::Child(root, "LevelTitle", {0.0f, TOP - 1.25f, FRONT})
                      .AddComponent<engine::TextMesh>();
    title.characterSize = TITLE_SIZE;
    title.color = Parts::INK;
    title.bold = true;
    title.box = {WIDTH * Parts::PANEL_CONTENT_WIDTH, 0.0f};
    screen.levelTitle = &title;

    // The spinner and then the ready sign sit in the left column, under the missions.
    screen.indicator = &Parts::Spinner(root, SIGN_PLACE, 1.4f, SPINNER_SPEED);

    screen.ready = &Parts::Child(root, "Ready", SIGN_PLACE);
    Parts::Text(*screen.ready, "ReadyText", "tap_to_play", {}, 0.6f, SIGN_ROOM, READY_COLOR,
                Parts::SHADOW, true);
    screen.ready->SetActive(false);

    screen.buffs = &Parts::Child(root, "Buffs", {0.8f, 1.6f, FRONT});
    Parts::Text(*screen.buffs, "BuffsTitle", "items", {2.05f, 0.0f, 0.0f}, LABEL_SIZE * 1.2f,
                {BUFFS_TITLE_WIDTH}, Parts::INK, engine::Color::Clear(), true);
    screen.items =
        PowerUpRowsTemplate::Build(*screen.buffs, -ROW_HEIGHT,
                                   {.nameX = NAME_X,
                                    .nameWidth = NAME_WIDTH,
                                    .buyX = BUY_X,
                                    .buyWidth = BUY_WIDTH,
                                    .rowHeight = ROW_HEIGHT},
                                   [&screen](engine::GameObject& control) { screen.Buy(control); });
    screen.buffs->SetActive(false);
    CurrencyButtonsTemplate::Build(root);
}

}  // namespace gillwick::content
