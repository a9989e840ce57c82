/*
 * Registers a builder for each fish path and assembles a fish when its builder is run on a root
 * object. Player and enemy fish have separate builders that share the helpers for collider, mouth
 * and effects. The art is built first, because the parts it returns give the later steps their
 * sizes, lip position and sorting order. One kind table feeds enemy lookup, paths and
 * registration, and its entries must outlive the builders that refer to them.
 */
#include "content/FishTemplates.h"

#include <algorithm>

#include "content/EffectTemplates.h"
#include "content/FishArt.h"
#include "content/FishLook.h"
#include "content/GameUITemplate.h"
#include "content/LayerTable.h"
#include "core/App.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Template.h"
#include "level/BodySquash.h"
#include "level/FishCandy.h"
#include "level/FishCock.h"
#include "level/FishDark.h"
#include "level/FishGold.h"
#include "level/FishMoon.h"
#include "level/FishScalar.h"
#include "level/FishSimple.h"
#include "level/FishSimple2.h"
#include "level/FishZebra.h"
#include "level/FreezeFish.h"
#include "level/MainFish.h"
#include "level/Mouth.h"
#include "level/MushroomFish.h"
#include "level/NemoFish.h"

namespace gillwick::content {
namespace {

using ObjectTypes = TypeDefinition::ObjectTypes;

// Enemies draw below the player's fish, which draws below its own effects.
constexpr int ENEMY_SORTING = 10;
constexpr int MAIN_FISH_SORTING = 30;
constexpr int EFFECT_SORTING = 40;
// The body collider covers the fish's middle, not the fins at the frame's edges.
constexpr engine::Vec2 BODY_SHARE{0.78f, 0.62f};
// The mouth collider: a small box at the lips, in units of the fish's length.
constexpr float MOUTH_SIZE = 0.2f;
// The player's fish swims this fast at full stick, in world units per second: about three
// times an enemy's cruise, so it can catch what it chases and outswim what chases it.
constexpr float MAIN_FISH_SPEED = 3.5f;
// Outline of the skin while the combo frenzy lasts (the normal outline is 0.05).
constexpr float FRENZY_OUTLINE = 0.14f;
// Colours of the overlays: the frozen fish is tinted icy, the ghost is see-through.
constexpr engine::Color ICE{0.62f, 0.86f, 1.0f, 0.85f};
// White with zero alpha, the resting colour of an enemy's frozen overlay.
constexpr engine::Color CLEAR{1.0f, 1.0f, 1.0f, 0.0f};
constexpr float GHOST_ALPHA = 0.45f;

// Returns the base type so that each instance has the signature of Kind::addFish and the kind
// table can hold one function pointer per class. T must derive from Fish.
template <class T>
Fish& AddFish(engine::GameObject& root) {
    return root.AddComponent<T>();
}

// The picture path serves as both name and texture, so materials of one picture that differ in
// colour, such as the clear and icy bodies, share a name.
engine::Material Showing(const std::string& picture, engine::Color color = {}) {
    engine::Material material;
    material.name = picture;
    material.mainTexture = picture;
    material.color = color;
    return material;
}

engine::GameObject& Child(engine::GameObject& parent, const char* name) {
    return *engine::GameObject::Create(name, &parent.transform());
}

void AddBodyCollider(engine::GameObject& root, const FishArt::Parts& parts) {
    auto& body = root.AddComponent<engine::BoxCollider2D>();
    // With parts.size at 1 by 0.625, the box comes to 0.78 by 0.3875 units.
    body.size = {parts.size.x * BODY_SHARE.x, parts.size.y * BODY_SHARE.y};
}

Mouth& AddMouth(engine::GameObject& root, const FishArt::Parts& parts, float length, bool player) {
    // Hangs from the root because parts.mouth is given in the root's space. It also keeps the
    // mouth's box out of the scaling applied to the Armature.
    engine::GameObject& object = Child(root, "Mouth");
    object.transform().SetLocalPosition(engine::Vec3(parts.mouth));
    object.SetLayer(player ? LayerTable::MAIN_FISH_MOUTH : LayerTable::INACTIVE_MOUTH);
    object.AddComponent<engine::BoxCollider2D>().size = {MOUTH_SIZE * length, MOUTH_SIZE * length};
    Mouth& mouth = object.AddComponent<Mouth>();
    // The flag and the layer chosen above both follow from `player` and have to agree.
    mouth.mainFishMouth = player;
    return mouth;
}

engine::ParticleSystem& AddBubbles(engine::GameObject& root, const FishArt::Parts& parts) {
    engine::GameObject& object = Child(root, "Bubbles");
    object.transform().SetLocalPosition(engine::Vec3(parts.mouth));
    auto& bubbles = object.AddComponent<engine::ParticleSystem>();
    bubbles.texture = "fx/bubble.svg";
    bubbles.duration = 1.0f;
    bubbles.emissionRate = 10.0f;
    bubbles.startLifetime = {0.8f, 1.4f};
    bubbles.startSpeed = {0.3f, 0.6f};
    bubbles.startSize = {0.05f, 0.12f};
    bubbles.direction = {0.0f, 1.0f};
    bubbles.spreadDegrees = 30.0f;
    bubbles.sortingOrder = EFFECT_SORTING;
    return bubbles;
}

// The fish component has to exist before this runs, since it receives pointers to the effects
// built here.
void AddEffects(engine::GameObject& root, const FishArt::Parts& parts, Fish& fish) {
    fish.bubbles = &AddBubbles(root, parts);
    fish.stun = &EffectTemplates::Stun(root, 0.2f, EFFECT_SORTING);
    fish.growthParticle = &EffectTemplates::SparkleBurst(root, "Growth", 14, EFFECT_SORTING);
}

// An enemy shows its frozen state as an icy copy of its body laid over it, hidden otherwise.
engine::SpriteRenderer& AddFrozenOverlay(const FishArt::Parts& parts, const FishLook& look) {
    // As a child of the Armature the ice follows the body's scaling.
    engine::GameObject& object = Child(*parts.armature, "Frozen");
    auto& overlay = object.AddComponent<engine::SpriteRenderer>();
    overlay.size = parts.size;
    // One above the jaw's order, so that the ice also covers the jaw.
    overlay.sortingOrder = parts.jaw->sortingOrder + 1;
    overlay.materials = {Showing(look.Part("body"), CLEAR)};
    // The overlay is hidden twice: the renderer is off and its material is clear. Showing the ice
    // takes both enabling the renderer and giving it the icy material.
    overlay.SetEnabled(false);
    return overlay;
}

void BuildEnemy(engine::GameObject& root, const FishTemplates::Kind& kind, const FishLook& look,
                std::string_view lookName) {
    root.SetLayer(LayerTable::FISH_BODY);
    FishArt::Parts parts = FishArt::Build(root, look, FishTemplates::ENEMY_LENGTH, ENEMY_SORTING);
    auto& animator = root.AddComponent<engine::Animator>(FishArt::FishController());
    // The table's function pointer adds the exact class; from here on the builder needs just the
    // Fish base.
    Fish& fish = kind.addFish(root);
    root.AddComponent<TypeDefinition>().typeOfThisObject = kind.type;
    AddBodyCollider(root, parts);
    fish.animator = &animator;
    fish.armature = &parts.armature->transform();
    fish.main = parts.armature;
    // Follows the look that is drawn, not the kind: a FishGold in predator pictures gets icon 10,
    // in its own pictures icon 2.
    fish.spriteId = FishTemplates::IconOf(lookName);
    fish.mouth = &AddMouth(root, parts, FishTemplates::ENEMY_LENGTH, false);
    fish.objRenderer = &AddFrozenOverlay(parts, look);
    // The frozen body is entry 1 here but entry 2 in the player's list, so an index cannot be
    // carried over from one to the other.
    fish.materials = {Showing(look.Part("body"), CLEAR), Showing(look.Part("body"), ICE)};
    AddEffects(root, parts, fish);
}

// The see-through body the ghost power-up shows instead of the normal one.
engine::GameObject& AddGhost(engine::GameObject& root, const FishLook& look) {
    // A sibling of the Armature, not a child, so switching off the normal body through fish.main
    // leaves the ghost alone.
    engine::GameObject& ghost = Child(root, "Ghost");
    FishArt::Parts parts =
        FishArt::Build(ghost, look, FishTemplates::MAIN_FISH_LENGTH, MAIN_FISH_SORTING);
    for (engine::SpriteRenderer* part : {parts.tail, parts.body, parts.jaw}) {
        part->color = engine::Color::White().WithAlpha(GHOST_ALPHA);
    }
    ghost.AddComponent<engine::Animator>(FishArt::FishController());
    // A pale shimmer drifts off the ghost for as long as it shows; for the eye only.
    auto& shimmer = Child(ghost, "Shimmer").AddComponent<engine::ParticleSystem>();
    shimmer.texture = "fx/sparkle.svg";
    shimmer.cosmetic = true;
    shimmer.loop = true;
    shimmer.playOnAwake = true;
    shimmer.duration = 1.0f;
    // The setting is read while the ghost is being built; nothing here adjusts the rate if it
    // changes later.
    shimmer.emissionRate = App::reduceMotion ? 6.0f : 14.0f;
    shimmer.startLifetime = {0.4f, 0.8f};
    shimmer.startSpeed = {0.1f, 0.4f};
    shimmer.startSize = {0.08f, 0.18f};
    shimmer.startColor = engine::Color{0.7f, 0.95f, 1.0f, 0.9f};
    shimmer.shapeRadius = FishTemplates::MAIN_FISH_LENGTH * 0.5f;
    shimmer.sortingOrder = EFFECT_SORTING;
    // Switched off once complete. The see-through parts and the shimmer hang below this object, so
    // activating it brings them back together.
    ghost.SetActive(false);
    return ghost;
}

engine::ParticleSystem& AddSpeedTrail(engine::GameObject& root) {
    auto& trail = Child(root, "SpeedTrail").AddComponent<engine::ParticleSystem>();
    trail.texture = "fx/sparkle.svg";
    trail.loop = true;
    trail.duration = 1.0f;
    trail.emissionRate = 14.0f;
    trail.startLifetime = {0.3f, 0.5f};
    trail.startSpeed = {0.2f, 0.5f};
    trail.startSize = {0.08f, 0.16f};
    trail.shapeRadius = 0.3f;
    trail.sortingOrder = EFFECT_SORTING;
    return trail;
}

// T is the component class put on the root, and it must offer the members set below, such as ghost
// and frenzyWidth.
template <class T>
void BuildMainFish(engine::GameObject& root, std::string_view lookName) {
    const FishLook* look = FishLook::Find(lookName);
    // Checked before the root is touched, so an unknown look leaves it without a fish component,
    // tag or collider.
    if (look == nullptr) {
        engine::Log::Error("No pictures for the player's fish '" + std::string(lookName) + "'");
        return;
    }
    root.SetLayer(LayerTable::MAIN_FISH_BODY);
    FishArt::Parts parts =
        FishArt::Build(root, *look, FishTemplates::MAIN_FISH_LENGTH, MAIN_FISH_SORTING);
    auto& animator = root.AddComponent<engine::Animator>(FishArt::FishController());
    T& fish = root.AddComponent<T>();
    root.AddComponent<TypeDefinition>().typeOfThisObject = ObjectTypes::MainFish;
    AddBodyCollider(root, parts);
    fish.animator = &animator;
    fish.armature = &parts.armature->transform();
    fish.main = parts.armature;
    // The squash sits on the Armature and points to the fish, so it can be added only after both
    // exist.
    parts.armature->AddComponent<BodySquash>().fish = &fish;
    // Never parked, and fair game from the first moment.
    fish.inPool = false;
    fish.canEat = true;
    fish.baseSpeed = MAIN_FISH_SPEED;
    fish.speed = MAIN_FISH_SPEED;
    fish.frenzyWidth = FRENZY_OUTLINE;
    fish.spriteId = FishTemplates::IconOf(lookName);
    // [0] the body, [1] the skin that carries the outline (a custom skin replaces it),
    // [2] the frozen body.
    engine::Material skin = Showing(look->Part("body"));
    // Set on the skin alone; the plain and frozen bodies are made without this call.
    skin.SetFloat(engine::Material::OUTLINE, MainFish::NORMAL_OUTLINE);
    fish.materials = {Showing(look->Part("body")), skin, Showing(look->Part("body"), ICE)};
    // The player's fish changes its real body renderer, where an enemy has a separate overlay in
    // this field.
    fish.objRenderer = parts.body;
    // Reads the list filled above, so it must stay after that step. The frozen body, entry 2, is
    // held back from the renderer at the start.
    parts.body->materials = {fish.materials[0], fish.materials[1]};
    fish.mouth = &AddMouth(root, parts, FishTemplates::MAIN_FISH_LENGTH, true);
    fish.ghost = &AddGhost(root, *look);
    fish.speedBonusParticle = &AddSpeedTrail(root);
    AddEffects(root, parts, fish);
}

// Built on the first call and constant afterwards, so entries keep their addresses. Find returns
// pointers to them and the registered builders hold references. Each look named here needs a row
// in the FishLook table, or building that kind logs an error and adds nothing.
const std::vector<FishTemplates::Kind>& KindTable() {
    static const std::vector<FishTemplates::Kind> kinds{
        {"FishSimple", "fishsimple", ObjectTypes::Enemy, &AddFish<FishSimple>},
        {"FishSimple2", "fishsimple2", ObjectTypes::Enemy, &AddFish<FishSimple2>},
        {"FishGold", "fishgold", ObjectTypes::Enemy, &AddFish<FishGold>},
        {"FishCock", "fishcock", ObjectTypes::Enemy, &AddFish<FishCock>},
        {"FishCandy", "fishcandy", ObjectTypes::Enemy, &AddFish<FishCandy>},
        {"FishScalar", "fishscalar", ObjectTypes::Enemy, &AddFish<FishScalar>},
        {"FishDark", "fishdark", ObjectTypes::Enemy, &AddFish<FishDark>},
        {"FishZebra", "fishzebra", ObjectTypes::Enemy, &AddFish<FishZebra>},
        {"FishMoon", "fishmoon", ObjectTypes::Enemy, &AddFish<FishMoon>},
        {"FreezeFish", "freezefish", ObjectTypes::EnemyWithDebuff, &AddFish<FreezeFish>},
    };
    return kinds;
}

// Registers nothing over a template that exists: whoever holds it keeps a valid one.
void RegisterOnce(const std::string& path, engine::Template::Builder builder) {
    // The first registration of a path wins; a later builder for it is dropped, which makes
    // repeated calls harmless.
    if (!engine::Resources::Exists(path)) {
        engine::Resources::Register(path, std::move(builder));
    }
}

void RegisterEnemy(const FishTemplates::Kind& kind, std::string_view lookName,
                   const std::string& path) {
    // The kind is captured by reference, so pass only entries of the kind table. The look name is
    // copied into a string, because the view may refer to text that is gone by the time the
    // builder runs.
    RegisterOnce(path, [&kind, name = std::string(lookName)](engine::GameObject& root) {
        const FishLook* look = FishLook::Find(name);
        // The look is resolved when the builder runs, so a wrong name still registers and shows up
        // as a logged error and a bare root at that point.
        if (look == nullptr) {
            engine::Log::Error("No fish pictures are called '" + name + "'");
            return;
        }
        BuildEnemy(root, kind, *look, name);
    });
}

}  // namespace

const std::vector<FishTemplates::Kind>& FishTemplates::Kinds() {
    return KindTable();
}

// Names match exactly, letter case included: "FishGold" is found, while the look name "fishgold"
// is not.
const FishTemplates::Kind* FishTemplates::Find(std::string_view kind) {
    for (const Kind& entry : KindTable()) {
        if (entry.name == kind) {
            return &entry;
        }
    }
    return nullptr;
}

std::string FishTemplates::PathOf(std::string_view kind, std::string_view look) {
    std::string path = std::string(ENEMY_FOLDER) + std::string(kind);
    const Kind* entry = Find(kind);
    // A look equal to the kind's own adds no suffix, so "FishGold" with "fishgold" gives
    // "Prefabs/Fish/FishGold", the path RegisterAll uses. An unknown kind has no own look to
    // compare with, so a look that is not empty is appended.
    if (!look.empty() && (entry == nullptr || look != entry->look)) {
        path += "/" + std::string(look);
    }
    return path;
}

void FishTemplates::RegisterAll() {
    RegisterOnce(std::string(MAIN_FISH1),
                 [](engine::GameObject& root) { BuildMainFish<MainFish>(root, "mainfish1"); });
    RegisterOnce(std::string(MAIN_FISH2),
                 [](engine::GameObject& root) { BuildMainFish<NemoFish>(root, "mainfish2"); });
    RegisterOnce(std::string(MAIN_FISH3),
                 [](engine::GameObject& root) { BuildMainFish<MushroomFish>(root, "mainfish3"); });
    for (const Kind& kind : KindTable()) {
        RegisterEnemy(kind, kind.look, PathOf(kind.name));
    }
}

std::string FishTemplates::RegisterLook(std::string_view kind, std::string_view look) {
    std::string path = PathOf(kind, look);
    const Kind* entry = Find(kind);
    // An unknown kind registers nothing, yet its path is still returned; getting a path back does
    // not prove that a template exists there.
    if (entry != nullptr) {
        // An empty look is replaced by the kind's own, so that the builder has a real name to look
        // up.
        RegisterEnemy(*entry, look.empty() ? entry->look : look, path);
    }
    return path;
}

int FishTemplates::IconOf(std::string_view look) {
    const FishLook* pictures = FishLook::Find(look);
    const std::vector<std::string>& frames = GameUITemplate::FishIconFrames();
    // Compares whole file names, such as "fish/predator_body.svg", so the icon list must spell
    // them as Part does.
    auto found = pictures != nullptr
                     ? std::find(frames.begin(), frames.end(), pictures->Part("body"))
                     : frames.end();
    // 0 is also the index of the fishsimple icon, so it does not tell a match from a miss. The
    // player's looks, such as "mainfish1", are not in the list and get 0.
    return found != frames.end() ? static_cast<int>(found - frames.begin()) : 0;
}

}  // namespace gillwick::content
