#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "economy/CharacterSkin.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Weak.h"
#include "ui/StatItem.h"

namespace engine {
class SpriteRenderer;
}

namespace gillwick {

class Localize;

// One of the three playable fish, as the fish screen's carousel holds it: which fish it is
// and the goods of its own (the fish, and its speed, combo and ability stats).
class CharacterItem : public engine::Behaviour {
  public:
    enum class Asset { FISH1 = 0, FISH2 = 1, FISH3 = 2 };

    Asset asset = Asset::FISH1;
    // Hold the terms of the fish's description and name.
    engine::Weak<Localize> description;
    engine::Weak<Localize> fishName;
    // In display order; empty for a fish without colours to choose from.
    std::vector<CharacterSkin> skins;
    // Per stat: its current upgrade level and the coin price of the next upgrade (not shown
    // at the top level).
    std::map<StatItem::Type, std::array<int, 2>> cachedUpgradeValues;
    // The preview; its second material is the skin.
    engine::Weak<engine::SpriteRenderer> smr;

    ~CharacterItem() override;

    // The good identifiers of this fish; empty for an asset outside the three fish.
    std::string GetAsset() const;
    std::string GetSpeed() const;
    std::string GetCombo() const;
    std::string GetAbility() const;

    // The same goods for any asset value.
    static std::string FishGood(Asset asset);
    static std::string SpeedGood(Asset asset);
    static std::string ComboGood(Asset asset);
    static std::string AbilityGood(Asset asset);
};

}  // namespace gillwick
