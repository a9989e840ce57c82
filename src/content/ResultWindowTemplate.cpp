#include "content/ResultWindowTemplate.h"

#include <string>

#include "content/LayerTable.h"
#include "content/QuestListTemplate.h"
#include "content/WindowParts.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "services/GoogleAdsHelper.h"
#include "ui/CoinCounter.h"
#include "ui/CoinsResultWindow.h"
#include "ui/Localize.h"
#include "ui/MenuButton.h"
#include "ui/ResultScreen.h"
#include "ui/ResultStars.h"

namespace gillwick::content {
namespace {

using Parts = WindowParts;

// Wide enough for the big stars over the missions and the reward, and still inside the
// design view with the ribbon on its top edge.
constexpr float WIDTH = 11.0f;
constexpr float TOP = WIDTH * (2.0f / 3.0f) * 0.5f;
constexpr float RIBBON_WIDTH = 6.2f;
constexpr float FRONT = 3 * Parts::STEP;
// The celebration lies on the panel, behind everything else on it.
constexpr float BEHIND = 1.5f * Parts::STEP;
constexpr float LABEL_SIZE = 0.36f;
constexpr float VALUE_SIZE = 0.42f;
constexpr float TOTAL_SIZE = 0.55f;
constexpr float ICON = 0.45f;
constexpr float BUTTON = 1.5f;
constexpr float MISSIONS_SCALE = 1.25f;
// The mission rows and the reward lines share their heights.
constexpr float ROW_STEP = QuestListTemplate::ROW_HEIGHT * MISSIONS_SCALE;
constexpr float FIRST_ROW = 0.65f;
// The total stands a little apart from the two lines it adds up.
constexpr float TOTAL_GAP = 0.1f;
// The reward column: labels end at LABEL_X, coins sit at COIN_X, numbers start at VALUE_X.
constexpr float LABEL_X = 2.0f;
constexpr float COIN_X = 2.45f;
constexpr float VALUE_X = 2.8f;
constexpr float STARS_Y = 1.75f;
constexpr float STAR_SPACING = 1.55f;
constexpr float SIDE_STAR = 1.25f;
constexpr float MIDDLE_STAR = 1.55f;
// The middle star stands a little higher, as on a podium.
constexpr float MIDDLE_RISE = 0.2f;
constexpr engine::Vec2 FIREWORKS{5.0f, 2.5f};
constexpr float BUTTON_Y = -2.55f;
constexpr float BUTTON_GAP = 2.1f;
// The texts of the reward column: labels from the missions' end to their coin, numbers from
// theirs to the doubling mark.
constexpr float LABEL_WIDTH = 2.3f;
constexpr float COUNT_WIDTH = 1.2f;
constexpr float TOTAL_WIDTH = 1.6f;
constexpr float BUFF_WIDTH = 1.0f;
constexpr engine::Color BUFF_COLOR{0.94f, 0.45f, 0.06f, 1.0f};
// The coins box stands in the missions' column, under their rows.
constexpr float COINS_BOX_X = -2.6f;
constexpr float COINS_BOX_WIDTH = 2.2f;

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

float RowY(int row) {
    return FIRST_ROW - ROW_STEP * static_cast<float>(row);
}

engine::TextMesh& Value(engine::GameObject& parent, const std::string& name, engine::Vec3 local,
                        float width, float size = VALUE_SIZE) {
    auto& text = Parts::Child(parent, name, local).AddComponent<engine::TextMesh>();
    text.characterSize = size;
    text.color = Parts::INK;
    text.bold = true;
    text.anchor = engine::TextMesh::Anchor::MiddleLeft;
    text.box = {width, 0.0f};
    return text;
}

// A label ending at the reward column, whatever the language makes of its length.
void Label(engine::GameObject& group, const std::string& name, std::string_view term, float y,
           float size = LABEL_SIZE, bool bold = false) {
    Localize& label = Parts::Text(group, name, term, {LABEL_X, y, 0.0f}, size, {LABEL_WIDTH},
                                  Parts::INK, engine::Color::Clear(), bold);
    label.gameObject()->GetComponent<engine::TextMesh>()->anchor =
        engine::TextMesh::Anchor::MiddleRight;
}

// A label, a coin and the count after it.
engine::TextMesh& CoinLine(engine::GameObject& group, const std::string& name,
                           std::string_view term, float y) {
    Label(group, name + "Label", term, y);
    Parts::Picture(Parts::Child(group, name + "Coin", {COIN_X, y, 0.0f}), "ui/icon_coin.svg",
                   {ICON, ICON});
    return Value(group, name + "Count", {VALUE_X, y, 0.0f}, COUNT_WIDTH);
}

// Three empty slots with the earned star over each, hidden until it fills in.
ResultStars& Stars(engine::GameObject& root) {
    engine::GameObject& row = Parts::Child(root, "Stars", {0.0f, STARS_Y, FRONT});
    auto& stars = row.AddComponent<ResultStars>();
    for (int i = 0; i < ResultStars::COUNT; ++i) {
        const bool middle = i == 1;
        const float size = middle ? MIDDLE_STAR : SIDE_STAR;
        engine::GameObject& slot =
            Parts::Child(row, "Star" + std::to_string(i),
                         {STAR_SPACING * static_cast<float>(i - 1), middle ? MIDDLE_RISE : 0.0f,
                          middle ? Parts::STEP : 0.0f});
        Parts::Picture(slot, "ui/star_empty.svg", {size, size});
        engine::GameObject& earned = Parts::Child(slot, "Earned", {0.0f, 0.0f, Parts::STEP * 0.5f});
        Parts::Picture(earned, "ui/star_filled.svg", {size, size});
        earned.SetActive(false);
        stars.filled[static_cast<std::size_t>(i)] = &earned;
    }
    return stars;
}

// The level's coins, the missions' coins and the total they make, which counts up.
void Reward(engine::GameObject& root, ResultScreen& screen) {
    screen.levelBonus = &Parts::Child(root, "LevelBonus", {0.0f, 0.0f, FRONT});
    screen.levelBonusCount = &CoinLine(*screen.levelBonus, "Level", "level_bonus", RowY(1));
    screen.missionBonusCount = &CoinLine(*screen.levelBonus, "Mission", "mission_bonus", RowY(2));
    const float totalY = RowY(3) - TOTAL_GAP;
    Label(*screen.levelBonus, "TotalLabel", "total_coins", totalY, VALUE_SIZE, true);
    Parts::Picture(Parts::Child(*screen.levelBonus, "TotalCoin", {COIN_X, totalY, 0.0f}),
                   "ui/icon_coin.svg", {TOTAL_SIZE, TOTAL_SIZE});
    engine::TextMesh& total =
        Value(*screen.levelBonus, "TotalCount", {VALUE_X, totalY, 0.0f}, TOTAL_WIDTH, TOTAL_SIZE);
    screen.coinsTotal = &total.gameObject()->AddComponent<CoinCounter>();
    screen.coinsTotal->text = &total;
    screen.levelBonus->SetActive(false);

    // The mark sits after the level's coins and says the reward was doubled.
    screen.buff = &Parts::Child(root, "Buff", {VALUE_X + 1.4f, RowY(1), FRONT});
    Parts::Text(*screen.buff, "BuffText", "buff_doubled", {}, VALUE_SIZE * 1.2f, {BUFF_WIDTH},
                BUFF_COLOR, Parts::SHADOW, true);
    screen.buff->SetActive(false);
}

// Under the missions: the coins an advert pays, and the button that plays it.
void CoinsBox(engine::GameObject& root, ResultScreen& screen) {
    engine::GameObject& box =
        Parts::Child(root, "CoinsResult", {COINS_BOX_X, RowY(3) - TOTAL_GAP, FRONT});
    auto& offer = box.AddComponent<CoinsResultWindow>();
    Parts::Picture(Parts::Child(box, "Coin", {-COINS_BOX_WIDTH * 0.5f - 0.95f, 0.0f, 0.0f}),
                   "ui/icon_coin.svg", {ICON, ICON});
    Value(box, "Amount", {-COINS_BOX_WIDTH * 0.5f - 0.65f, 0.0f, 0.0f}, COUNT_WIDTH).text =
        "+" + std::to_string(GoogleAdsHelper::COINS150);
    Parts::WideButton(box, "WatchForCoins", {0.6f, 0.0f, 0.0f}, COINS_BOX_WIDTH, "watch",
                      [&offer] { offer.showForCoins(); });
    screen.coinsResult = &offer;
}

}  // namespace

void ResultWindowTemplate::Build(engine::GameObject& root) {
    root.SetLayer(LayerTable::UI);
    auto& screen = root.AddComponent<ResultScreen>();
    // Only the buttons of the window's state are shown: paused, won, lost.
    screen.firstFocus = {"Resume", "Next", "Restart"};
    Parts::Veil(root);

    Parts::Panel(root, WIDTH);
    screen.fireworks = &Parts::Child(root, "Fireworks", {0.0f, STARS_Y, BEHIND});
    Parts::Picture(*screen.fireworks, "ui/fireworks.svg", FIREWORKS);
    screen.fireworks->SetActive(false);

    screen.pauseText = &Heading(root, "PauseText", "paused");
    screen.endText = &Heading(root, "EndText", "level_complete");
    screen.loseText = &Heading(root, "LoseText", "level_failed");
    screen.stars = &Stars(root);

    screen.qm = &QuestListTemplate::BuildOnPanel(root, {-4.6f, FIRST_ROW, FRONT}, MISSIONS_SCALE,
                                                 QuestListTemplate::Mode::RESULT);

    screen.time = &Parts::Child(root, "Time", {0.0f, 0.0f, FRONT});
    Label(*screen.time, "TimeLabel", "time", RowY(0));
    screen.timeCount = &Value(*screen.time, "TimeCount", {VALUE_X, RowY(0), 0.0f}, COUNT_WIDTH);
    screen.time->SetActive(false);

    Reward(root, screen);

    CoinsBox(root, screen);

    screen.buttonGap = BUTTON_GAP;
    screen.buttons.push_back(Parts::RoundButton(root, "Menu", {-BUTTON_GAP, BUTTON_Y, FRONT},
                                                BUTTON, "ui/icon_menu.svg",
                                                [&screen] { screen.OnMenu(); })
                                 .gameObject());
    screen.buttons.push_back(Parts::RoundButton(root, "Restart", {0.0f, BUTTON_Y, FRONT}, BUTTON,
                                                "ui/icon_restart.svg",
                                                [&screen] { screen.OnRestart(); })
                                 .gameObject());
    // Resume and next never show together, so they share the last place.
    screen.resumeButton = Parts::RoundButton(root, "Resume", {BUTTON_GAP, BUTTON_Y, FRONT}, BUTTON,
                                             "ui/icon_play.svg", [&screen] { screen.OnResume(); })
                              .gameObject();
    screen.resumeButton->SetActive(false);
    screen.buttons.push_back(screen.resumeButton);
    screen.nextLevelButton = Parts::RoundButton(root, "Next", {BUTTON_GAP, BUTTON_Y, FRONT}, BUTTON,
                                                "ui/icon_next.svg", [&screen] { screen.OnNext(); })
                                 .gameObject();
    screen.nextLevelButton->SetActive(false);
    screen.buttons.push_back(screen.nextLevelButton);
}

}  // namespace gillwick::content
