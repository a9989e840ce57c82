/*
 * Assembles the calendar window: a camera-anchored frame with a veil, the panel, a row of day
 * cards, the marker and the take button. The DailyReward component goes on root first, because the
 * cards, the marker and the button are wired into it as they are built. Nothing here works out
 * which gift is due: the ticks start hidden and the marker starts on the first card.
 */
#include "content/DailyRewardWindowTemplate.h"

#include <string>

#include "content/LayerTable.h"
#include "content/WindowParts.h"
#include "economy/DailyRewardCheck.h"
#include "engine/core/GameObject.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/CameraAnchor.h"
#include "ui/DailyReward.h"
#include "ui/UIAutoAnchor.h"

namespace gillwick::content {
namespace {

using Parts = WindowParts;

// Build loops to DailyReward::DAYS and Day uses the same index into BONUSES, so unequal counts
// could read past that table or drop a gift.
static_assert(DailyReward::DAYS == DailyRewardCheck::DAYS, "a card for every gift");

constexpr float STEP = Parts::STEP;
// ui/calendar_panel.svg is 1600 x 800, its header band 130 high from y 40.
constexpr float PANEL_WIDTH = 14.0f;
constexpr float PANEL_HEIGHT = PANEL_WIDTH / 2.0f;
constexpr float PANEL_TOP = PANEL_HEIGHT * 0.5f;
constexpr float RIBBON_WIDTH = 6.4f;
constexpr float HINT_Y = 2.15f;
// ui/day_card.svg is 220 x 270: its name strip is centred 42 units below its top, its gift
// well 15 below its middle; ui/day_marker.svg fits around a card drawn 1.12 times smaller.
constexpr float CARD_WIDTH = 2.2f;
constexpr float CARD_HEIGHT = CARD_WIDTH * 270.0f / 220.0f;
constexpr float CARD_SPACING = 2.55f;
constexpr float CARD_Y = -0.05f;
// Measured from the card's middle: the card is 2.7 high, so the strip lies 2.7 * (0.5 - 42 / 270)
// = 0.93 above it.
constexpr float LABEL_Y = CARD_HEIGHT * (0.5f - 42.0f / 270.0f);
// The well's middle is 0.15 below the card's; the added 0.1 lifts the gift to -0.05.
constexpr float GIFT_Y = -CARD_HEIGHT * 15.0f / 270.0f + 0.1f;
constexpr float GIFT_SIZE = 1.05f;
constexpr float AMOUNT_Y = -0.92f;
// The tick sits on the gift well's lower right, clear of the day's name and the amount.
constexpr float TICK_SIZE = 0.8f;
constexpr float TICK_X = 0.62f;
constexpr float TICK_Y = -0.3f;
constexpr float MARKER_SCALE = 1.12f;
constexpr float TAKE_Y = -2.55f;
constexpr float TAKE_WIDTH = 3.8f;

engine::TextMesh& Amount(engine::GameObject& card, int amount) {
    engine::GameObject& holder = Parts::Child(card, "Amount", {0.0f, AMOUNT_Y, STEP});
    auto& text = holder.AddComponent<engine::TextMesh>();
    text.text = std::to_string(amount);
    text.characterSize = 0.46f;
    text.color = Parts::INK;
    text.bold = true;
    text.box = {CARD_WIDTH * 0.8f, 0.0f};
    return text;
}

engine::GameObject& Day(engine::GameObject& frame, DailyReward& window, int day) {
    // Centres the row on the frame: with five days the first card lands at (0 - 2) * 2.55 = -5.1
    // and the last at 5.1, so the outer edges at 6.2 stay inside the panel's half width of 7.
    const float x = (static_cast<float>(day) - (DailyReward::DAYS - 1) * 0.5f) * CARD_SPACING;
    // Days count from 0 in the code, but from 1 in the object names and text keys.
    engine::GameObject& card =
        Parts::Child(frame, "Day" + std::to_string(day + 1), {x, CARD_Y, 2 * STEP});
    Parts::Picture(card, "ui/day_card.svg", {CARD_WIDTH, CARD_HEIGHT});
    Parts::Text(card, "Label", "day_" + std::to_string(day + 1), {0.0f, LABEL_Y, STEP}, 0.32f,
                {CARD_WIDTH * 0.8f}, engine::Color::White(), Parts::SHADOW, true);
    const bool gems = day >= DailyRewardCheck::FIRST_GEM_DAY;
    Parts::Picture(Parts::Child(card, "Gift", {0.0f, GIFT_Y, STEP}),
                   gems ? "ui/icon_gem.svg" : "ui/icon_coin.svg", {GIFT_SIZE, GIFT_SIZE});
    Amount(card, DailyRewardCheck::BONUSES[static_cast<std::size_t>(day)]);
    engine::GameObject& tick = Parts::Child(card, "Taken", {TICK_X, TICK_Y, 2 * STEP});
    Parts::Picture(tick, "ui/day_taken.svg", {TICK_SIZE, TICK_SIZE});
    tick.SetActive(false);
    window.taken[static_cast<std::size_t>(day)] = &tick;
    return card;
}

}  // namespace

void DailyRewardWindowTemplate::Build(engine::GameObject& root) {
    root.SetLayer(LayerTable::UI);
    auto& window = root.AddComponent<DailyReward>();
    window.firstFocus = {"Take"};

    // Held to the middle of the menus' camera: over the level grid too, which lies below.
    engine::GameObject& frame = Parts::Child(root, "Frame");
    auto& anchor = frame.AddComponent<engine::CameraAnchor>();
    anchor.anchor = engine::CameraAnchor::Anchor::MiddleCenter;
    frame.AddComponent<UIAutoAnchor>().anchor = &anchor;

    Parts::Veil(frame);
    Parts::Picture(Parts::Child(frame, "Panel", {0.0f, 0.0f, STEP}), "ui/calendar_panel.svg",
                   {PANEL_WIDTH, PANEL_HEIGHT});
    Parts::Ribbon(frame, "daily_reward", PANEL_TOP - 0.15f, RIBBON_WIDTH);
    Parts::Text(frame, "Hint", "daily_reward_hint", {0.0f, HINT_Y, 3 * STEP}, 0.36f,
                {PANEL_WIDTH * Parts::PANEL_CONTENT_WIDTH}, Parts::INK);
    for (int day = 0; day < DailyReward::DAYS; ++day) {
        window.days[static_cast<std::size_t>(day)] = &Day(frame, window, day);
    }
    // Needs the cards built first, since it copies the x of day 0. At 5 steps it clears the tick,
    // the farthest part of a card at 2 + 2 = 4.
    engine::GameObject& marker = Parts::Child(
        frame, "Current", {window.days[0]->transform().localPosition().x, CARD_Y, 5 * STEP});
    Parts::Picture(marker, "ui/day_marker.svg",
                   {CARD_WIDTH * MARKER_SCALE, CARD_HEIGHT * MARKER_SCALE});
    window.current = &marker;
    // The callback keeps a reference to the component on root, so the component must live as long
    // as the button.
    Parts::WideButton(frame, "Take", {0.0f, TAKE_Y, 3 * STEP}, TAKE_WIDTH, "take",
                      [&window] { window.OnTakeDailyReward(); });
}

}  // namespace gillwick::content
