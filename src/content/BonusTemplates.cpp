/*
 * Registers a template for each bonus kind and one for the music bonus's note. A single table
 * drives it all: each row holds the kind's name, its picture and a function that adds the right
 * bonus class, so BuildBonus can make every kind with the same code. Find and PathOf let others
 * look up a kind or its resource path by the same name.
 */
#include "content/BonusTemplates.h"

#include "content/LayerTable.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Resources.h"
#include "level/CoinBonus.h"
#include "level/DiamondBonus.h"
#include "level/GhostBonus.h"
#include "level/GrowthBonus.h"
#include "level/MusicBonus.h"
#include "level/MusicTransp.h"
#include "level/PearlBonus.h"
#include "level/SpeedBonus.h"
#include "level/StarBonus.h"
#include "level/TimescaleBonus.h"
#include "level/TypeDefinition.h"

namespace gillwick::content {
namespace {

// Bonuses draw over the enemies and under the player's fish.
constexpr int BONUS_SORTING = 20;
// The note over everything of the stage.
constexpr int NOTE_SORTING = 50;
constexpr float NOTE_SIZE = 0.9f;
// The collider is a little smaller than the picture, whose bubble has a soft rim.
constexpr float COLLIDER_SHARE = 0.8f;

// Gives every bonus class a function of the same signature, so the table can hold a plain pointer
// to each. T has to derive from Bonus for the returned reference to convert.
template <class T>
Bonus& AddBonus(engine::GameObject& root) {
    return root.AddComponent<T>();
}

// Built on first use and kept for the rest of the run. Pointers from Find and the references held
// by the registered builders point into it, so it must not be changed afterwards. A new bonus kind
// needs just one more row here.
const std::vector<BonusTemplates::Kind>& KindTable() {
    static const std::vector<BonusTemplates::Kind> kinds{
        {"CoinBonus", "bonus/coin.svg", &AddBonus<CoinBonus>},
        {"DiamondBonus", "bonus/gem.svg", &AddBonus<DiamondBonus>},
        {"PearlBonus", "bonus/pearl.svg", &AddBonus<PearlBonus>},
        {"StarBonus", "bonus/star.svg", &AddBonus<StarBonus>},
        {"GhostBonus", "bonus/ghost.svg", &AddBonus<GhostBonus>},
        {"GrowthBonus", "bonus/growth.svg", &AddBonus<GrowthBonus>},
        {"TimescaleBonus", "bonus/slowtime.svg", &AddBonus<TimescaleBonus>},
        {"SpeedBonus", "bonus/speed.svg", &AddBonus<SpeedBonus>},
        {"MusicBonus", "bonus/music.svg", &AddBonus<MusicBonus>},
    };
    return kinds;
}

void BuildBonus(engine::GameObject& root, const BonusTemplates::Kind& kind) {
    root.SetLayer(LayerTable::BONUS);
    Bonus& bonus = kind.addBonus(root);
    root.AddComponent<TypeDefinition>().typeOfThisObject = TypeDefinition::ObjectTypes::Bonus;
    // A square of 0.56 units inside the 0.7 unit picture.
    root.AddComponent<engine::BoxCollider2D>().size = {BonusTemplates::SIZE * COLLIDER_SHARE,
                                                       BonusTemplates::SIZE * COLLIDER_SHARE};
    engine::GameObject* picture = engine::GameObject::Create("Sprite", &root.transform());
    auto& sprite = picture->AddComponent<engine::SpriteRenderer>();
    sprite.SetSprite(std::string(kind.art));
    sprite.size = {BonusTemplates::SIZE, BonusTemplates::SIZE};
    sprite.sortingOrder = BONUS_SORTING;
    // The picture sits on a child, so the bonus gets a direct pointer to it.
    bonus.sprite = &sprite;
}

// The note starts fully transparent as well as inactive, so activating it shows nothing until the
// alpha of its sprite is raised.
void BuildMusicEffect(engine::GameObject& root) {
    engine::GameObject* note = engine::GameObject::Create("Note", &root.transform());
    auto& sprite = note->AddComponent<engine::SpriteRenderer>();
    sprite.SetSprite("bonus/note.svg");
    sprite.size = {NOTE_SIZE, NOTE_SIZE};
    sprite.sortingOrder = NOTE_SORTING;
    sprite.color = engine::Color::White().WithAlpha(0.0f);
    note->AddComponent<MusicTransp>().sprite = &sprite;
    // Shown by the music bonus while its schools are out.
    note->SetActive(false);
}

}  // namespace

const std::vector<BonusTemplates::Kind>& BonusTemplates::Kinds() {
    return KindTable();
}

// Compares whole names, case included; the returned pointer stays valid because the table is
// static.
const BonusTemplates::Kind* BonusTemplates::Find(std::string_view kind) {
    for (const Kind& entry : KindTable()) {
        if (entry.name == kind) {
            return &entry;
        }
    }
    return nullptr;
}

// Only joins folder and name: an unknown kind still gives a path, but one that RegisterAll has not
// registered. Use Find to test a name.
std::string BonusTemplates::PathOf(std::string_view kind) {
    return std::string(FOLDER) + std::string(kind);
}

void BonusTemplates::RegisterAll() {
    for (const Kind& kind : KindTable()) {
        engine::Resources::Register(PathOf(kind.name),
                                    [&kind](engine::GameObject& root) { BuildBonus(root, kind); });
    }
    engine::Resources::Register(std::string(MUSIC_EFFECT), BuildMusicEffect);
}

}  // namespace gillwick::content
