#include "content/ResultWindowTemplate.h"

#include <string>

#include "content/LayerTable.h"
#include "content/QuestListTemplate.h"
#include "content/WindowParts.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "ui/CoinsResultWindow.h"
#include "ui/Localize.h"
#include "ui/MenuButton.h"
#include "ui/ResultScreen.h"

namespace gillwick::content {
namespace {

using Parts = WindowParts;

constexpr float WIDTH = 10.0f;
constexpr float TOP = WIDTH * (2.0f / 3.0f) * 0.5f;
constexpr float RIBBON_WIDTH = 6.2f;
constexpr float FRONT = 3 * Parts::STEP;
constexpr float LABEL_SIZE = 0.36f;
constexpr float VALUE_SIZE = 0.42f;
constexpr float ICON = 0.45f;
constexpr float BUTTON = 1.5f;
constexpr float MISSIONS_SCALE = 1.25f;
constexpr float BUTTON_Y = -2.25f;
constexpr float BUTTON_GAP = 2.1f;
// The texts of the right column: a label centred on its line's start up to 0.1 short of the
// coin (or the time), and a number from there on to the doubling mark.
constexpr float COIN_X = 1.35f;
constexpr float LABEL_WIDTH = 2.0f * (COIN_X - ICON * 0.5f - 0.1f);
constexpr float COUNT_WIDTH = 1.0f;
constexpr float TIME_X = 1.0f;
constexpr float TIME_LABEL_WIDTH = 2.0f * (TIME_X - 0.1f);
constexpr float TIME_WIDTH = 2.0f;
constexpr float BUFF_WIDTH = 1.0f;
// The window's own camera, as the level display's: the design view, drawn over the level.
constexpr engine::Color BUFF_COLOR{0.94f, 0.45f, 0.06f, 1.0f};

engine::GameObject& Heading(engine::GameObject& root, const std::string& name,
                            std::string_view term) {
    engine::GameObject* ribbon = Parts::Ribbon(root, term, TOP - 0.15f, RIBBON_WIDTH)
                                     .gameObject()
                                     ->transform()
                                     .parent()
                                     ->gameObject();
    ribbon->SetName(name);
    ribbon->SetActive(false);
    return *ribbon;
}

engine::TextMesh& Value(engine::GameObject& parent, const std::string& name, engine::Vec3 local,
                        float width) {
    auto& text = Parts::Child(parent, name, local).AddComponent<engine::TextMesh>();
    text.characterSize = VALUE_SIZE;
    text.color = Parts::INK;
    text.bold = true;
    text.anchor = engine::TextMesh::Anchor::MiddleLeft;
    text.box = {width, 0.0f};
    return text;
}

// A label, a coin and the count after it.
engine::TextMesh& CoinLine(engine::GameObject& group, const std::string& name,
                           std::string_view term, float y) {
    Parts::Text(group, name + "Label", term, {0.0f, y, 0.0f}, LABEL_SIZE, {LABEL_WIDTH},
                Parts::INK);
    Parts::Picture(Parts::Child(group, name + "Coin", {COIN_X, y, 0.0f}), "ui/icon_coin.svg",
                   {ICON, ICON});
    return Value(group, name + "Count", {1.7f, y, 0.0f}, COUNT_WIDTH);
}

}  // namespace

void ResultWindowTemplate::Build(engine::GameObject& root) {
    root.SetLayer(LayerTable::UI);
    auto& screen = root.AddComponent<ResultScreen>();
    Parts::Veil(root);

    screen.fireworks = &Parts::Child(root, "Fireworks", {0.0f, TOP + 0.6f, Parts::STEP * 0.5f});
    Parts::Picture(*screen.fireworks, "ui/fireworks.svg", {6.5f, 6.5f});
    screen.fireworks->SetActive(false);

    Parts::Panel(root, WIDTH);
    screen.pauseText = &Heading(root, "PauseText", "paused");
    screen.endText = &Heading(root, "EndText", "level_complete");
    screen.loseText = &Heading(root, "LoseText", "level_failed");

    screen.qm = &QuestListTemplate::BuildOnPanel(root, {-4.3f, 1.15f, FRONT}, MISSIONS_SCALE,
                                                 QuestListTemplate::Mode::RESULT);

    screen.time = &Parts::Child(root, "Time", {1.3f, 1.15f, FRONT});
    Parts::Text(*screen.time, "TimeLabel", "time", {}, LABEL_SIZE, {TIME_LABEL_WIDTH}, Parts::INK);
    screen.timeCount = &Value(*screen.time, "TimeCount", {TIME_X, 0.0f, 0.0f}, TIME_WIDTH);
    screen.time->SetActive(false);

    screen.levelBonus = &Parts::Child(root, "LevelBonus", {1.3f, -0.35f, FRONT});
    screen.levelBonusCount = &CoinLine(*screen.levelBonus, "Level", "level_bonus", 0.85f);
    screen.missionBonusCount = &CoinLine(*screen.levelBonus, "Mission", "mission_bonus", 0.25f);
    screen.levelBonus->SetActive(false);

    // The mark sits beside the level's coins and says they were doubled.
    screen.buff = &Parts::Child(root, "Buff", {4.4f, 0.5f, FRONT});
    Parts::Text(*screen.buff, "BuffText", "buff_doubled", {}, VALUE_SIZE * 1.2f, {BUFF_WIDTH},
                BUFF_COLOR, Parts::SHADOW, true);
    screen.buff->SetActive(false);

    engine::GameObject& coins = Parts::Child(root, "CoinsResult", {1.3f, -1.1f, FRONT});
    screen.coinsResult = &coins.AddComponent<CoinsResultWindow>();

    Parts::RoundButton(root, "Menu", {-BUTTON_GAP, BUTTON_Y, FRONT}, BUTTON, "ui/icon_menu.svg",
                       [&screen] { screen.OnMenu(); });
    Parts::RoundButton(root, "Restart", {0.0f, BUTTON_Y, FRONT}, BUTTON, "ui/icon_restart.svg",
                       [&screen] { screen.OnRestart(); });
    // Resume and next never show together, so they share the last place.
    screen.resumeButton = Parts::RoundButton(root, "Resume", {BUTTON_GAP, BUTTON_Y, FRONT}, BUTTON,
                                             "ui/icon_play.svg", [&screen] { screen.OnResume(); })
                              .gameObject();
    screen.resumeButton->SetActive(false);
    screen.nextLevelButton = Parts::RoundButton(root, "Next", {BUTTON_GAP, BUTTON_Y, FRONT}, BUTTON,
                                                "ui/icon_next.svg", [&screen] { screen.OnNext(); })
                                 .gameObject();
    screen.nextLevelButton->SetActive(false);
}

}  // namespace gillwick::content
