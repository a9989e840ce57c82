/*
 * Builds the level's ability bar under a given parent and returns the Ability that drives it.
 * Build reads the timings from the current level file, lays a fill picture over a frame, and adds
 * a sparkle burst and a steering hint beside the bar. The parts are then handed to the components
 * as plain pointers, so they all have to stay under the one holder.
 */
#include "content/AbilityBarTemplate.h"

#include <string>

#include "content/CurrentLevelFile.h"
#include "content/LayerTable.h"
#include "content/LevelData.h"
#include "content/WindowParts.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/ProgressBar.h"
#include "level/Ability.h"
#include "level/ControlAbilitySelector.h"

namespace gillwick::content {
namespace {

constexpr float WIDTH = AbilityBarTemplate::WIDTH;
// ui/progress_frame.svg is 512 x 64 with its trough at 10..502 x 10..54, where
// ui/progress_fill.svg (492 x 44) sits.
constexpr float HEIGHT = WIDTH / 8.0f;
constexpr float FINGER = 0.28f;
// Local depths in front of the frame at 0: the fill comes first, then the sparkles before both.
constexpr float FRONT = -0.05f;
constexpr float FRONTMOST = -0.1f;
// The ability's own colour, apart from the growth bar's green.
constexpr engine::Color CHARGE{0.45f, 0.85f, 1.0f, 1.0f};

// A hint of fingertips, inactive until the selector shows the one of the chosen steering.
engine::GameObject& Fingers(engine::GameObject& hint, const std::string& name, int fingers) {
    engine::GameObject& shown = WindowParts::Child(hint, name);
    for (int i = 0; i < fingers; ++i) {
        // Centres the row on the hint: one finger lands at 0, two at -0.14 and 0.14, just touching
        // since spacing equals size.
        float x = (static_cast<float>(i) - 0.5f * static_cast<float>(fingers - 1)) * FINGER;
        WindowParts::Picture(
            WindowParts::Child(shown, "Finger" + std::to_string(i), {x, 0.0f, 0.0f}),
            "fx/bubble.svg", {FINGER, FINGER});
    }
    shown.SetActive(false);
    return shown;
}

}  // namespace

Ability& AbilityBarTemplate::Build(engine::GameObject& parent) {
    const LevelData::Ability timing = CurrentLevelFile::Read().ability;
    engine::GameObject& holder = WindowParts::Child(parent, "AbilityBar");
    WindowParts::Picture(holder, "ui/progress_frame.svg", {WIDTH, HEIGHT});
    engine::GameObject& fill = WindowParts::Child(holder, "Fill", {0.0f, 0.0f, FRONT});
    auto& bar = holder.AddComponent<engine::ProgressBar>();
    // The frame's pixel shares give a fill of about 2.88 by 0.26 units, exactly the trough.
    bar.bar = &WindowParts::Picture(fill, "ui/progress_fill.svg",
                                    {WIDTH * 492.0f / 512.0f, HEIGHT * 44.0f / 64.0f});
    bar.bar->color = CHARGE;
    bar.SetValue(1.0f);

    auto& full = WindowParts::Child(holder, "Full", {0.0f, 0.0f, FRONTMOST})
                     .AddComponent<engine::ParticleSystem>();
    full.texture = "fx/sparkle.svg";
    full.duration = 0.6f;
    // With no steady emission, each play gives only the 16 sparkles of the burst at its start.
    full.emissionRate = 0.0f;
    full.bursts = {{0.0f, 16}};
    full.startLifetime = {0.3f, 0.6f};
    full.startSpeed = {0.5f, 1.2f};
    full.startSize = {0.1f, 0.2f};
    full.shapeRadius = WIDTH * 0.3f;

    // The hint's centre is at 1.92; even the left edge of two fingertips, at 1.64, clears the
    // bar's end at 1.5.
    engine::GameObject& hint =
        WindowParts::Child(holder, "Hint", {WIDTH * 0.5f + FINGER * 1.5f, 0.0f, 0.0f});
    auto& selector = hint.AddComponent<ControlAbilitySelector>();
    selector.tilt = &Fingers(hint, "Tilt", 1);
    selector.touch = &Fingers(hint, "Touch", 2);

    auto& ability = holder.AddComponent<Ability>();
    ability.progressBar = &bar;
    ability.regenEndEffect = &full;
    ability.fullLineCD = timing.fullLineCD;
    ability.regenLineCD = timing.regenLineCD;
    return ability;
}

}  // namespace gillwick::content
