/*
 * Maps a fish to the inventory identifiers of its own goods. The instance getters pass the item's
 * asset to the static functions, which differ just in the column they pick. The lookup and its
 * bounds check sit in one shared template, so an asset outside the table gives an empty string
 * from each of them.
 */
#include "economy/CharacterItem.h"

#include <array>
#include <string_view>

#include "economy/Assets.h"
#include "engine/render/SpriteRenderer.h"
#include "ui/Localize.h"

namespace gillwick {
namespace {

// Per fish, in asset order: the fish good, then its speed, combo and ability goods.
struct Goods {
    std::string_view fish;
    std::string_view speed;
    std::string_view combo;
    std::string_view ability;
};

// A row's position is the enum value that selects it: FISH2 is 1 and reads the second row.
// Reordering the rows or the enum alone would hand one fish the goods of another.
constexpr std::array<Goods, 3> GOODS{{
    {Assets::FISH1_ITEM_ID, Assets::SPEED_FISH1_ITEM_ID, Assets::COMBO_FISH1_ITEM_ID,
     Assets::ABILITY_FISH1_ITEM_ID},
    {Assets::FISH2_ITEM_ID, Assets::SPEED_FISH2_ITEM_ID, Assets::COMBO_FISH2_ITEM_ID,
     Assets::ABILITY_FISH2_ITEM_ID},
    {Assets::FISH3_ITEM_ID, Assets::SPEED_FISH3_ITEM_ID, Assets::COMBO_FISH3_ITEM_ID,
     Assets::ABILITY_FISH3_ITEM_ID},
}};

template <class Pick>
std::string GoodOf(CharacterItem::Asset asset, Pick pick) {
    // A negative value turns into a huge unsigned index here, so the one comparison below rejects
    // both ends of the range.
    const auto index = static_cast<std::size_t>(asset);
    return index < GOODS.size() ? std::string(pick(GOODS[index])) : std::string();
}

}  // namespace

CharacterItem::~CharacterItem() = default;

std::string CharacterItem::GetAsset() const {
    return FishGood(asset);
}

std::string CharacterItem::GetSpeed() const {
    return SpeedGood(asset);
}

std::string CharacterItem::GetCombo() const {
    return ComboGood(asset);
}

std::string CharacterItem::GetAbility() const {
    return AbilityGood(asset);
}

std::string CharacterItem::FishGood(Asset asset) {
    return GoodOf(asset, [](const Goods& goods) { return goods.fish; });
}

std::string CharacterItem::SpeedGood(Asset asset) {
    return GoodOf(asset, [](const Goods& goods) { return goods.speed; });
}

std::string CharacterItem::ComboGood(Asset asset) {
    return GoodOf(asset, [](const Goods& goods) { return goods.combo; });
}

std::string CharacterItem::AbilityGood(Asset asset) {
    return GoodOf(asset, [](const Goods& goods) { return goods.ability; });
}

}  // namespace gillwick
