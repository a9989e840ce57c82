/*
 * Builds the row of power-up buttons as a tree of game objects and wires it to one shared
 * SpellController. Build reads the level's timings, makes the holder with the controller, then has
 * AddButton assemble a button per kind and append its spell to the controller's list. AddButton
 * gives the spell raw pointers to the parts it drives, which sit on the button or its children. A
 * tap travels the other way, from the button's TouchItem to the controller's SpellClick. Effects
 * that belong to one kind are attached by Build afterwards, through the reference AddButton
 * returns.
 */
#include "content/SpellButtonsTemplate.h"

#include <string>

#include "content/CurrentLevelFile.h"
#include "content/LayerTable.h"
#include "content/LevelData.h"
#include "content/LevelInk.h"
#include "content/WindowParts.h"
#include "engine/core/GameObject.h"
#include "engine/core/Weak.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/RadialSprite.h"
#include "engine/ui/TouchCollider.h"
#include "engine/ui/TouchItem.h"
#include "level/Ghost.h"
#include "level/Grouth.h"
#include "level/Slowdown.h"
#include "level/Spell.h"
#include "level/SpellController.h"

namespace gillwick::content {
namespace {

constexpr float SIZE = SpellButtonsTemplate::BUTTON_SIZE;
// ui/button_round.svg is 160 x 168: the face and an 8-unit lip below it.
constexpr float FACE_HEIGHT = SIZE * 168.0f / 160.0f;
constexpr float ICON_SIZE = SIZE * 0.72f;
// The duration bar under the button: ui/progress_frame.svg is 512 x 64 with its trough at
// 10..502 x 10..54, where ui/progress_fill.svg sits.
constexpr float BAR_WIDTH = SIZE;
// The frame picture is eight times as wide as high, so a bar 1 unit wide is 0.125 high and the
// artwork keeps its proportions.
constexpr float BAR_HEIGHT = BAR_WIDTH / 8.0f;
constexpr float BAR_Y = -0.65f * SIZE;
// The count sits on a badge over the lower right of the face, clear of the rim.
constexpr float BADGE_HEIGHT = 0.4f * SIZE;
// The depth of -0.15 is nearer than the cover's -0.1, so the balance stays readable while the
// cover darkens the button.
constexpr engine::Vec3 BADGE_PLACE{0.27f * SIZE, -0.27f * SIZE, -0.15f};
// Nearer the camera is drawn later; the count badge is nearer than all of these.
constexpr float FRONT = -0.05f;
constexpr float FRONTMOST = -0.1f;
constexpr engine::Color COVER{0.0f, 0.02f, 0.08f, 0.6f};

engine::ProgressBar& AddBar(engine::GameObject& button) {
    engine::GameObject& holder = WindowParts::Child(button, "Bar", {0.0f, BAR_Y, 0.0f});
    WindowParts::Picture(holder, "ui/progress_frame.svg", {BAR_WIDTH, BAR_HEIGHT});
    engine::GameObject& fill = WindowParts::Child(holder, "Fill", {0.0f, 0.0f, FRONT});
    auto& bar = holder.AddComponent<engine::ProgressBar>();
    // The fill takes the trough's share of the frame, 492 of 512 across and 44 of 64 down: about
    // 0.961 x 0.086 units in a bar of 1 x 0.125. The trough is centred in the frame (10 and 502
    // average 256), so the fill needs no sideways offset.
    bar.bar = &WindowParts::Picture(fill, "ui/progress_fill.svg",
                                    {BAR_WIDTH * 492.0f / 512.0f, BAR_HEIGHT * 44.0f / 64.0f});
    // The duration runs while the bar is above 0, so an idle bar is full.
    bar.SetValue(1.0f);
    return bar;
}

engine::ParticleSystem& AddSparkles(engine::GameObject& button) {
    auto& sparkles = WindowParts::Child(button, "Ready", {0.0f, 0.0f, FRONTMOST})
                         .AddComponent<engine::ParticleSystem>();
    sparkles.texture = "fx/sparkle.svg";
    sparkles.duration = 0.6f;
    // With no steady emission, the burst of 12 at time 0 is all that a run of the effect gives
    // off.
    sparkles.emissionRate = 0.0f;
    sparkles.bursts = {{0.0f, 12}};
    sparkles.startLifetime = {0.3f, 0.6f};
    sparkles.startSpeed = {0.6f, 1.4f};
    sparkles.startSize = {0.1f, 0.22f};
    sparkles.shapeRadius = SIZE * 0.3f;
    return sparkles;
}

// One button: its face, picture, balance, cover, duration bar and sparkles, clicked through
// the controller.
template <class Kind>
Kind& AddButton(engine::GameObject& holder, SpellController& controller, const std::string& name,
                const std::string& art, float x, const LevelData::PowerUp& timing) {
    engine::GameObject& button = WindowParts::Child(holder, name, {x, 0.0f, 0.0f});
    WindowParts::Picture(button, "ui/button_round.svg", {SIZE, FACE_HEIGHT});
    WindowParts::Picture(WindowParts::Child(button, "Icon", {0.0f, 0.03f, FRONT}), art,
                         {ICON_SIZE, ICON_SIZE});

    engine::TextMesh& text = WindowParts::CountBadge(button, BADGE_PLACE, BADGE_HEIGHT);
    text.text = std::to_string(0);
    // The badge sits over the stage's edge: its count keeps the rim of every text there.
    LevelInk::OverStage(text);

    engine::GameObject& cover = WindowParts::Child(button, "Cover", {0.0f, 0.0f, FRONTMOST});
    WindowParts::Picture(cover, "ui/button_round.svg", {SIZE, FACE_HEIGHT}).color = COVER;
    auto& sweep = cover.AddComponent<engine::RadialSprite>();

    button.AddComponent<engine::TouchCollider>().size = {SIZE, SIZE};
    auto& item = button.AddComponent<engine::TouchItem>();
    item.pressFeedback = true;
    // The handler holds the controller weakly, so a tap that comes after the controller is gone
    // does nothing instead of reaching a dead object.
    engine::Weak<SpellController> clicked = &controller;
    item.onClick = [clicked](engine::TouchItem& pressed) {
        if (SpellController* spells = clicked.Get()) {
            spells->SpellClick(pressed);
        }
    };

    Kind& spell = button.AddComponent<Kind>();
    spell.progressBar = &AddBar(button);
    spell.radialSprite = &sweep;
    spell.uiItem = &item;
    spell.countText = &text;
    spell.endCooldownEffect = &AddSparkles(button);
    spell.time = timing.time;
    spell.cooldown = timing.cooldown;
    // The list keeps the order of the AddButton calls in Build: ghost, growth, slowdown.
    controller.spells.push_back(&spell);
    return spell;
}

engine::ParticleSystem& AddGhostEffect(engine::GameObject& holder) {
    // Played where the player's fish swims, so the level camera draws it.
    engine::GameObject& object = WindowParts::Child(holder, "GhostEffect");
    object.SetLayer(LayerTable::DEFAULT);
    auto& puff = object.AddComponent<engine::ParticleSystem>();
    puff.texture = "fx/bubble.svg";
    puff.duration = 0.8f;
    puff.emissionRate = 0.0f;
    puff.bursts = {{0.0f, 18}};
    puff.startLifetime = {0.4f, 0.8f};
    puff.startSpeed = {0.5f, 1.5f};
    puff.startSize = {0.12f, 0.3f};
    puff.startColor = engine::Color{0.75f, 1.0f, 0.95f, 0.8f};
    puff.shapeRadius = 0.4f;
    return puff;
}

engine::ParticleSystem& AddSlowdownEffect(engine::GameObject& holder, float x) {
    auto& drift = WindowParts::Child(holder, "SlowdownEffect", {x, SIZE * 0.6f, FRONTMOST})
                      .AddComponent<engine::ParticleSystem>();
    drift.texture = "fx/bubble.svg";
    drift.loop = true;
    drift.duration = 1.0f;
    // Five bubbles a second, each living 1.2 to 2 seconds, keep roughly 6 to 10 in view once the
    // drift has settled. Looping carries it past its one-second duration.
    drift.emissionRate = 5.0f;
    drift.startLifetime = {1.2f, 2.0f};
    drift.startSpeed = {0.2f, 0.4f};
    drift.startSize = {0.08f, 0.18f};
    drift.startColor = engine::Color{0.7f, 0.85f, 1.0f, 0.8f};
    drift.spreadDegrees = 30.0f;
    drift.shapeRadius = SIZE * 0.4f;
    return drift;
}

}  // namespace

SpellController& SpellButtonsTemplate::Build(engine::GameObject& parent) {
    // The timings are copied out of the level data, so they do not depend on how long the result
    // of Read lives.
    const LevelData::PowerUps timings = CurrentLevelFile::Read().powerUps;
    engine::GameObject& holder =
        WindowParts::Child(parent, std::string(SpellController::OBJECT_NAME));
    auto& controller = holder.AddComponent<SpellController>();
    // With a spacing of 1.3 the buttons stand at -2.6, -1.3 and 0, the last on the parent's own
    // place.
    auto& ghost = AddButton<Ghost>(holder, controller, "Ghost", "bonus/ghost.svg", -2.0f * SPACING,
                                   timings.ghost);
    ghost.ghostParticle = &AddGhostEffect(holder);
    AddButton<Grouth>(holder, controller, "Growth", "bonus/growth.svg", -SPACING, timings.growth);
    auto& slowdown = AddButton<Slowdown>(holder, controller, "Slowdown", "bonus/slowtime.svg", 0.0f,
                                         timings.slowdown);
    slowdown.multiplier = timings.slowdownMultiplier;
    // The x must match the slowdown button's, since the effect hangs from the holder and would not
    // follow a moved button.
    slowdown.particle = &AddSlowdownEffect(holder, 0.0f);
    return controller;
}

}  // namespace gillwick::content
