#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/Behaviour.h"

namespace engine {
class GameObject;
class TextMesh;
}  // namespace engine

namespace gillwick {

// One power-up row of the pre-level screen: what it sells, its price, how many the player
// holds, and its buy buttons.
class ItemsItem : public engine::Behaviour {
  public:
    enum class Asset : std::int32_t { BIG = 0, GHOST = 1, TIME = 2, BUFF = 3 };

    engine::TextMesh* count = nullptr;
    engine::TextMesh* price = nullptr;
    // Buys with the catalogue currency.
    engine::GameObject* button = nullptr;
    // The second way to get the power-up; not offered yet, so it stays hidden.
    engine::GameObject* buttonAds = nullptr;
    Asset asset = Asset::BIG;

    ~ItemsItem() override;

    // The inventory item the row sells; empty for an asset outside the four.
    std::string_view GetAsset() const;
    void SetPrice(int n);
    void SetCount(int n);

    void Start() override;
};

}  // namespace gillwick
