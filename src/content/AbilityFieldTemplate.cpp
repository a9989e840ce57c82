#include "content/AbilityFieldTemplate.h"

#include <string>

#include "content/LayerTable.h"
#include "core/App.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/ParticleSystem.h"
#include "level/AbilityController.h"
#include "level/SuctionShrink.h"

namespace gillwick::content {
namespace {

engine::GameObject& Child(engine::GameObject& parent, std::string_view name, int layer,
                          engine::Vec3 local = {}) {
    engine::GameObject* child = engine::GameObject::Create(std::string(name), &parent.transform());
    child->SetLayer(layer);
    child->transform().SetLocalPosition(local);
    return *child;
}

engine::ParticleSystem& AddSuction(engine::GameObject& field) {
    constexpr float REACH = AbilityFieldTemplate::REACH;
    // Born at the far end of the field and swimming back into the mouth within their life.
    auto& bubbles = Child(field, "Suction", LayerTable::DEFAULT, {REACH * 0.8f, 0.0f, -0.1f})
                        .AddComponent<engine::ParticleSystem>();
    bubbles.texture = "fx/bubble.svg";
    bubbles.loop = true;
    bubbles.playOnAwake = true;
    bubbles.emissionEnabled = false;
    bubbles.duration = 1.0f;
    bubbles.emissionRate = 24.0f;
    bubbles.startLifetime = {0.5f, 0.6f};
    bubbles.startSpeed = {3.0f, 3.6f};
    bubbles.startSize = {0.08f, 0.2f};
    bubbles.startColor = engine::Color{0.85f, 0.95f, 1.0f, 0.8f};
    bubbles.direction = {-1.0f, 0.0f};
    bubbles.spreadDegrees = 12.0f;
    bubbles.shapeRadius = AbilityFieldTemplate::HEIGHT * 0.4f;
    bubbles.endSizeFactor = 0.3f;
    return bubbles;
}

// Streaks of water pulled into the mouth along the whole field, for the eye only: they draw
// from the cosmetic random, so the field's look can change without touching play.
engine::ParticleSystem& AddCurrent(engine::GameObject& field) {
    constexpr float REACH = AbilityFieldTemplate::REACH;
    auto& lines = Child(field, "Current", LayerTable::DEFAULT, {REACH * 0.9f, 0.0f, -0.1f})
                      .AddComponent<engine::ParticleSystem>();
    lines.texture = "fx/water_line.svg";
    lines.cosmetic = true;
    lines.loop = true;
    lines.playOnAwake = true;
    lines.emissionEnabled = false;
    lines.duration = 1.0f;
    lines.emissionRate = App::reduceMotion ? 20.0f : 40.0f;
    lines.startLifetime = {0.3f, 0.42f};
    lines.startSpeed = {4.5f, 6.0f};
    lines.startSize = {0.1f, 0.14f};
    lines.aspect = 7.0f;
    lines.alignToVelocity = true;
    lines.startColor = engine::Color{0.92f, 0.99f, 1.0f, 1.0f};
    lines.endAlpha = 0.5f;
    lines.direction = {-1.0f, 0.0f};
    lines.spreadDegrees = 9.0f;
    lines.shapeRadius = AbilityFieldTemplate::HEIGHT * 0.45f;
    lines.endSizeFactor = 0.6f;
    return lines;
}

}  // namespace

AbilityController& AbilityFieldTemplate::Build(engine::GameObject& parent, GameController& game) {
    engine::GameObject& rest = Child(parent, "AbilityRest", LayerTable::DEFAULT);
    engine::GameObject& field =
        Child(rest, AbilityController::OBJECT_NAME, LayerTable::MAIN_FISH_MOUTH);
    auto& box = field.AddComponent<engine::BoxCollider2D>();
    box.isTrigger = true;
    box.size = {REACH, HEIGHT};
    // Ahead of the mouth: the field turns with the mouth it rides on.
    box.offset = {REACH * 0.5f, 0.0f};
    box.SetEnabled(false);
    auto& ability = field.AddComponent<AbilityController>();
    ability.gameController = &game;
    ability.effectGO = &rest;
    ability.particle = {&AddSuction(field), &AddCurrent(field)};
    // A fish at the field's far end still has its size; it is smallest as the mouth takes it.
    auto& shrink = field.AddComponent<SuctionShrink>();
    shrink.farthest = REACH + 0.5f;
    shrink.nearest = AbilityController::CAPTURE_DISTANCE;
    ability.shrink = &shrink;
    return ability;
}

}  // namespace gillwick::content
