/*
 * Keeps the table of skin tints and turns a body material and one row of that table into the
 * material that draws the skin.
 */
#include "content/FishSkins.h"

#include <string>

#include "economy/Assets.h"
#include "level/MainFish.h"

namespace gillwick::content {
namespace {

constexpr FishSkins::Skin SKINS[] = {
    {Assets::SKIN_FISH1_1_ITEM_ID, engine::Color::White()},
    {Assets::SKIN_FISH1_2_ITEM_ID, {1.0f, 0.45f, 0.8f, 1.0f}},
    {Assets::SKIN_FISH1_3_ITEM_ID, {0.9f, 1.0f, 0.35f, 1.0f}},
    {Assets::SKIN_FISH1_4_ITEM_ID, {0.5f, 1.0f, 0.6f, 1.0f}},
    {Assets::SKIN_FISH1_5_ITEM_ID, {0.55f, 0.55f, 0.7f, 1.0f}},
    {Assets::SKIN_FISH1_6_ITEM_ID, {1.0f, 0.7f, 0.5f, 1.0f}},
};

}  // namespace

std::span<const FishSkins::Skin> FishSkins::All() {
    return SKINS;
}

engine::Material FishSkins::Material(const engine::Material& body, const Skin& skin) {
    // Starting from a copy keeps the body's picture and leaves the caller's material untouched;
    // just the name, tint and outline are replaced.
    engine::Material material = body;
    material.name = std::string(skin.assetID);
    material.color = skin.tint;
    material.SetFloat(engine::Material::OUTLINE, MainFish::NORMAL_OUTLINE);
    return material;
}

}  // namespace gillwick::content
