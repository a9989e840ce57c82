#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Weak.h"

namespace engine {
class GameObject;
class SpriteRenderer;
class TextMesh;
}  // namespace engine

namespace gillwick {

class Localize;

// One stat row of the fish screen: its name and what it does, five pips for its upgrade
// level, and the upgrade button with the price of the next level.
class StatItem : public engine::Behaviour {
  public:
    enum class Type { SPEED = 0, COMBO = 1, ABILITY = 2 };

    // The pictures a pip shows for a level reached and one still to come.
    static constexpr std::string_view FILLED_PIP = "ui/star_filled.svg";
    static constexpr std::string_view EMPTY_PIP = "ui/star_empty.svg";

    engine::Weak<engine::GameObject> statButton;
    engine::Weak<Localize> title;
    engine::Weak<Localize> description;
    engine::Weak<engine::TextMesh> price;
    // First level first.
    std::vector<engine::Weak<engine::SpriteRenderer>> sprites;
    Type type = Type::SPEED;

    ~StatItem() override;

    void EnableButton(bool st);
    void SetPrice(int n);
    // Fills the first `count` pips and empties the rest; a pip showing any other picture is
    // left as it is.
    void SetCurrentSkills(int count);
};

}  // namespace gillwick
