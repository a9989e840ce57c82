#pragma once

#include <string>

#include "engine/core/Behaviour.h"

namespace gillwick {

// One of the three playable fish, as the fish screen's carousel holds it: which fish it is
// and the goods of its own (the fish, and its speed, combo and ability stats).
class CharacterItem : public engine::Behaviour {
  public:
    enum class Asset { FISH1 = 0, FISH2 = 1, FISH3 = 2 };

    Asset asset = Asset::FISH1;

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
