/*
 * Builds the prefab objects for the shark, the jellyfish, the bomb and the warning sign, and the
 * animator controllers that move the first two. RegisterAll ties each resource path to a build
 * function, which fills the root object it is given with pictures, colliders, behaviour and
 * effects. The behaviour components are handed pointers to the parts they work with. The
 * controllers find their parts by path, such as Armature/Tail, so the child names set here and in
 * FishArt must agree with those paths.
 */
#include "content/DangerTemplates.h"

#include <vector>

#include "content/EffectTemplates.h"
#include "content/FishArt.h"
#include "content/FishLook.h"
#include "content/LayerTable.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorControllerBuilder.h"
#include "engine/animation/CompositeMotion.h"
#include "engine/animation/PoseMotion.h"
#include "engine/animation/PulseMotion.h"
#include "engine/animation/WagMotion.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Resources.h"
#include "level/Bomb.h"
#include "level/BombBlink.h"
#include "level/Medusa.h"
#include "level/Mouth.h"
#include "level/Shark.h"
#include "level/TypeDefinition.h"

namespace gillwick::content {
namespace {

using Builder = engine::AnimatorControllerBuilder;

// Dangers draw over the enemies and the bonuses, under the player's fish; their effects on top.
constexpr int DANGER_SORTING = 24;
// Leaves room above the dangers' own pictures, which run from 24 up to 26 for the shark's jaw.
constexpr int EFFECT_SORTING = 45;
// Colliders cover the solid middle of each picture, not its fins, fringe or fuse.
constexpr engine::Vec2 SHARK_BODY_SHARE{0.8f, 0.5f};
// In world units, whereas the body shares are fractions of the drawn picture.
constexpr float SHARK_MOUTH_SIZE = 0.4f;
constexpr engine::Vec2 MEDUSA_BODY_SHARE{0.7f, 0.75f};
constexpr float BOMB_BODY_SHARE = 0.7f;
// The shark's tail beats slowly and wide; its bite is quick.
constexpr float SHARK_TAIL_DEGREES = 12.0f;
constexpr float SHARK_TAIL_SWINGS = 1.4f;
constexpr float SHARK_JAW_DEGREES = -28.0f;
constexpr float SHARK_JAW_SECONDS = 0.1f;
// The jaw takes 0.1 of these 0.35 seconds to open, so it stays wide for about 0.25 before it
// closes.
constexpr float SHARK_BITE_SECONDS = 0.35f;
// The jellyfish's pulse: a quick squeeze of the bell while the tentacles trail long, then a
// coast as long as the speed takes to ease off (Medusa::WAIT_EASE), with a faint breath.
constexpr float PULSE_SECONDS = 0.5f;
constexpr float BELL_SQUEEZE = -0.18f;
constexpr float TENTACLE_STRETCH = 0.12f;
constexpr float COAST_BREATH = 0.04f;
// The jellyfish pictures share a 200 x 260 frame: the bell pulses about the bottom of the bell
// and the tentacles hang from just above it.
constexpr engine::Vec2 MEDUSA_FRAME{200.0f, 260.0f};
constexpr engine::Vec2 BELL_PIVOT{100.0f, 122.0f};
constexpr engine::Vec2 TENTACLE_PIVOT{100.0f, 116.0f};
// The bomb pictures share a 200 x 200 frame: the body's middle and the fuse end.
constexpr engine::Vec2 BOMB_FRAME{200.0f, 200.0f};
constexpr engine::Vec2 BOMB_CENTRE{94.0f, 118.0f};
constexpr engine::Vec2 FUSE_END{166.0f, 30.0f};
// warning.svg is 200 x 180.
constexpr float SIGN_ASPECT = 180.0f / 200.0f;
// A frozen shark is tinted icy.
constexpr engine::Color ICE{0.62f, 0.86f, 1.0f, 1.0f};

engine::GameObject& Child(engine::GameObject& parent, const char* name) {
    return *engine::GameObject::Create(name, &parent.transform());
}

engine::Material Showing(const std::string& picture, engine::Color color = {}) {
    engine::Material material;
    material.name = picture;
    material.mainTexture = picture;
    material.color = color;
    return material;
}

// A point of a picture frame (origin top left, y down) in the space of the frame's middle,
// for a picture drawn `width` units wide.
engine::Vec2 FramePoint(engine::Vec2 frame, float width, engine::Vec2 point) {
    // One scale serves both axes, so the picture keeps its proportions. For the bell, 1 / 200 =
    // 0.005 puts the point (100, 122) at (0, 0.04).
    const float scale = width / frame.x;
    return {(point.x - frame.x * 0.5f) * scale, (frame.y * 0.5f - point.y) * scale};
}

// Gives the point as a fraction of the picture, measured from the bottom left. It is used together
// with FramePoint: the pivot moves to the point and the object is placed there, so the two shifts
// cancel and the resting picture stays centred on its parent. For the bell the pivot's y is 1 -
// 122 / 260 = 0.531, and the 0.031 above the middle, times the height 1.3, is the 0.04 from
// FramePoint.
engine::Vec2 PivotOf(engine::Vec2 frame, engine::Vec2 point) {
    return {point.x / frame.x, 1.0f - point.y / frame.y};
}

// Each picture gets a child of its own, so it can be shifted, or moved by a motion that names it,
// without moving the root and its collider.
engine::SpriteRenderer& AddPicture(engine::GameObject& parent, const char* name,
                                   const std::string& art, engine::Vec2 size, int sortingOrder) {
    auto& sprite = Child(parent, name).AddComponent<engine::SpriteRenderer>();
    sprite.SetSprite(art);
    sprite.size = size;
    sprite.sortingOrder = sortingOrder;
    return sprite;
}

// Gives about 12 * 0.8 = 10 bubbles over one duration, sent downwards within the spread.
engine::ParticleSystem& AddBubbles(engine::GameObject& root) {
    auto& bubbles = Child(root, "Bubbles").AddComponent<engine::ParticleSystem>();
    bubbles.texture = "fx/bubble.svg";
    bubbles.duration = 0.8f;
    bubbles.emissionRate = 12.0f;
    bubbles.startLifetime = {0.8f, 1.4f};
    bubbles.startSpeed = {0.2f, 0.5f};
    bubbles.startSize = {0.06f, 0.14f};
    bubbles.direction = {0.0f, -1.0f};
    bubbles.spreadDegrees = 40.0f;
    bubbles.shapeRadius = 0.2f;
    bubbles.sortingOrder = EFFECT_SORTING;
    return bubbles;
}

void BuildShark(engine::GameObject& root) {
    const FishLook* look = FishLook::Find("shark");
    // Stops before anything is added, so a missing look leaves the root without a Shark component
    // or colliders.
    if (look == nullptr) {
        engine::Log::Error("DangerTemplates: no pictures for the shark");
        return;
    }
    root.SetLayer(LayerTable::DANGER);
    // Creates the Armature with the Tail and Jaw that SharkController addresses; the returned
    // size, mouth point and body renderer feed the colliders and the component below.
    const FishArt::Parts parts =
        FishArt::Build(root, *look, DangerTemplates::SHARK_LENGTH, DANGER_SORTING);
    auto& animator = root.AddComponent<engine::Animator>(DangerTemplates::SharkController());
    Shark& shark = root.AddComponent<Shark>();
    root.AddComponent<TypeDefinition>().typeOfThisObject = TypeDefinition::ObjectTypes::Danger;
    auto& body = root.AddComponent<engine::BoxCollider2D>();
    // Scaled from the drawn size: 0.8 of the length 3.2 gives a box 2.56 long.
    body.size = {parts.size.x * SHARK_BODY_SHARE.x, parts.size.y * SHARK_BODY_SHARE.y};

    // The mouth is an object of its own because it needs a different layer from the body, and a
    // layer is set on a whole object.
    engine::GameObject& mouth = Child(root, "Mouth");
    mouth.transform().SetLocalPosition(engine::Vec3(parts.mouth));
    mouth.SetLayer(LayerTable::INACTIVE_MOUTH);
    mouth.AddComponent<engine::BoxCollider2D>().size = {SHARK_MOUTH_SIZE, SHARK_MOUTH_SIZE};
    mouth.AddComponent<Mouth>().shark = true;

    shark.animator = &animator;
    shark.bodyCollider = &body;
    shark.mouthCollider = &mouth;
    shark.objRenderer = parts.body;
    // The plain look comes first and the frozen one second. Both use the body picture and differ
    // only in tint.
    shark.materials = {Showing(look->Part("body")), Showing(look->Part("body"), ICE)};
    shark.stun = &EffectTemplates::Stun(root, 0.4f, EFFECT_SORTING);
    shark.growth = &EffectTemplates::SparkleBurst(root, "Growth", 18, EFFECT_SORTING);
}

void BuildMedusa(engine::GameObject& root) {
    root.SetLayer(Danger::INACTIVE_LAYER);
    const float width = DangerTemplates::MEDUSA_WIDTH;
    // The height follows the frame's proportions: 1.0 * 260 / 200 = 1.3.
    const engine::Vec2 size{width, width * MEDUSA_FRAME.y / MEDUSA_FRAME.x};
    engine::GameObject& armature = Child(root, "Armature");
    // The bell draws after the tentacles, over their roots.
    engine::SpriteRenderer& tentacles =
        AddPicture(armature, "Tentacles", "danger/jellyfish_tentacles.svg", size, DANGER_SORTING);
    // Pivot and position come from the same frame point, so the tentacles stretch from their roots
    // while at rest they stay in line with the bell.
    tentacles.pivot = PivotOf(MEDUSA_FRAME, TENTACLE_PIVOT);
    tentacles.transform()->SetLocalPosition(
        engine::Vec3(FramePoint(MEDUSA_FRAME, width, TENTACLE_PIVOT)));
    engine::SpriteRenderer& bell =
        AddPicture(armature, "Bell", "danger/jellyfish_bell.svg", size, DANGER_SORTING + 1);
    bell.pivot = PivotOf(MEDUSA_FRAME, BELL_PIVOT);
    bell.transform()->SetLocalPosition(engine::Vec3(FramePoint(MEDUSA_FRAME, width, BELL_PIVOT)));

    auto& animator = root.AddComponent<engine::Animator>(DangerTemplates::MedusaController());
    Medusa& medusa = root.AddComponent<Medusa>();
    root.AddComponent<TypeDefinition>().typeOfThisObject = TypeDefinition::ObjectTypes::Danger;
    // Comes to 0.7 by 0.975 units, centred on the root.
    root.AddComponent<engine::BoxCollider2D>().size = {size.x * MEDUSA_BODY_SHARE.x,
                                                       size.y * MEDUSA_BODY_SHARE.y};
    medusa.animator = &animator;
    medusa.armature = &armature.transform();
    medusa.bubbles = &AddBubbles(root);
    // A stun long enough to be felt; the level file sets its own.
    medusa.freezeTime = 2.0f;
}

void BuildBomb(engine::GameObject& root) {
    root.SetLayer(Danger::INACTIVE_LAYER);
    const float size = DangerTemplates::BOMB_SIZE;
    // The pictures are placed so that the round body sits on the object's position.
    const engine::Vec2 offset = -FramePoint(BOMB_FRAME, size, BOMB_CENTRE);
    // The frame's 200 units are drawn 0.9 wide, so the body's middle lies at (-0.027, -0.081) and
    // the offset is (0.027, 0.081). The collider below is given no offset of its own and relies on
    // this shift to cover the round body.
    engine::SpriteRenderer& body =
        AddPicture(root, "Body", "danger/bomb.svg", {size, size}, DANGER_SORTING);
    body.transform()->SetLocalPosition(engine::Vec3(offset));
    root.AddComponent<BombBlink>().body = &body;
    // Takes the same offset because it shares the body's frame, and draws one step above it.
    AddPicture(root, "Spark", "danger/bomb_spark.svg", {size, size}, DANGER_SORTING + 1)
        .transform()
        ->SetLocalPosition(engine::Vec3(offset));

    Bomb& bomb = root.AddComponent<Bomb>();
    root.AddComponent<TypeDefinition>().typeOfThisObject = TypeDefinition::ObjectTypes::Danger;
    root.AddComponent<engine::BoxCollider2D>().size = {size * BOMB_BODY_SHARE,
                                                       size * BOMB_BODY_SHARE};

    engine::GameObject& fuseObject = Child(root, "Fuse");
    // The fuse end must shift with the pictures, or the sparks would burn beside it: (0.297,
    // 0.315) plus the offset gives (0.324, 0.396).
    fuseObject.transform().SetLocalPosition(
        engine::Vec3(offset + FramePoint(BOMB_FRAME, size, FUSE_END)));
    auto& fuse = fuseObject.AddComponent<engine::ParticleSystem>();
    fuse.texture = "fx/sparkle.svg";
    fuse.loop = true;
    fuse.duration = 1.0f;
    // With a mean life of 0.25 seconds, about 16 * 0.25 = 4 sparks are alive at a time.
    fuse.emissionRate = 16.0f;
    fuse.startLifetime = {0.15f, 0.35f};
    fuse.startSpeed = {0.3f, 0.8f};
    fuse.startSize = {0.05f, 0.12f};
    fuse.sortingOrder = EFFECT_SORTING;
    bomb.fuse = &fuse;

    auto& explosion = Child(root, "Explosion").AddComponent<engine::ParticleSystem>();
    explosion.texture = "fx/explosion.svg";
    explosion.duration = 0.8f;
    // With no steady stream, the bursts supply all the particles: one at the start and three more
    // 0.05 seconds later.
    explosion.emissionRate = 0.0f;
    explosion.bursts = {{0.0f, 1}, {0.05f, 3}};
    // The longest life in the second burst ends at 0.05 + 0.75 = 0.8 seconds, just as the duration
    // does.
    explosion.startLifetime = {0.5f, 0.75f};
    explosion.startSpeed = {0.0f, 0.6f};
    explosion.startSize = {1.2f, 1.6f};
    // The puffs start 1.2 to 1.6 across and grow to twice that, 2.4 to 3.2.
    explosion.endSizeFactor = 2.0f;
    explosion.startRotation = {0.0f, 360.0f};
    explosion.sortingOrder = EFFECT_SORTING;
    bomb.explosion = &explosion;
}

void BuildAlert(engine::GameObject& root) {
    const float width = DangerTemplates::SIGN_WIDTH;
    // Drawn 1.0 wide and 0.9 high, at the effects' order so that it shows over the dangers. It is
    // a picture alone, with no collider or behaviour.
    AddPicture(root, "Sign", "danger/warning.svg", {width, width * SIGN_ASPECT}, EFFECT_SORTING);
}

}  // namespace

// Joins the text without checking it: "Bomb" gives the path in BOMB, but a misspelt kind gives a
// path that RegisterAll does not register.
std::string DangerTemplates::PathOf(std::string_view kind) {
    return "Prefabs/Danger/" + std::string(kind);
}

// The keys for the dangers must equal what PathOf composes. A new danger needs its path constant,
// its build function and a line here.
void DangerTemplates::RegisterAll() {
    engine::Resources::Register(std::string(SHARK), BuildShark);
    engine::Resources::Register(std::string(MEDUSA), BuildMedusa);
    engine::Resources::Register(std::string(BOMB), BuildBomb);
    engine::Resources::Register(std::string(ALERT), BuildAlert);
}

std::shared_ptr<const engine::AnimatorController> DangerTemplates::SharkController() {
    // The lambda runs on the first call only. Later calls return the same controller, which is
    // const because its users share it.
    static const std::shared_ptr<const engine::AnimatorController> shared = [] {
        Builder shark("Shark");
        shark.AddBool(std::string(Shark::EAT_PARAMETER))
            .AddBool(std::string(Shark::FREEZE_PARAMETER));
        // Swimming and biting sit on separate layers, so the tail keeps its own state while the
        // jaw moves. Swim is added first to be layer 0.
        const int swim = shark.AddLayer("Swim");
        shark.AddState(swim, {.name = "Swim",
                              .motion = std::make_shared<engine::WagMotion>(
                                  engine::WagMotion::Settings{.part = "Armature/Tail",
                                                              .amplitude = SHARK_TAIL_DEGREES,
                                                              .frequency = SHARK_TAIL_SWINGS})});
        // Has no motion, so this layer does not drive the tail while the shark is frozen.
        shark.AddState(swim, {.name = "Frozen"});
        shark.AddTransition(
            swim,
            {.from = "Swim",
             .to = "Frozen",
             .conditions = {Builder::Condition::IsTrue(std::string(Shark::FREEZE_PARAMETER))}});
        shark.AddTransition(
            swim,
            {.from = "Frozen",
             .to = "Swim",
             .conditions = {Builder::Condition::IsFalse(std::string(Shark::FREEZE_PARAMETER))}});
        const int action = shark.AddLayer("Action");
        // Both action states pose the jaw, so going back to the resting state closes it over 0.1
        // seconds.
        auto jaw = [](float angle) {
            return std::make_shared<engine::PoseMotion>(engine::PoseMotion::Settings{
                .part = "Armature/Jaw", .angle = angle, .duration = SHARK_JAW_SECONDS});
        };
        shark.AddState(action, {.name = std::string(Shark::offId), .motion = jaw(0.0f)});
        // Leaving this state takes both the end of the 0.35 seconds and a false "eat", so a bool
        // left true holds the jaw open and starts no second bite.
        shark.AddState(action, {.name = std::string(Shark::eatId),
                                .motion = jaw(SHARK_JAW_DEGREES),
                                .loop = false,
                                .length = SHARK_BITE_SECONDS});
        shark.SetDefaultState(action, std::string(Shark::offId));
        shark.AddTransition(
            action,
            {.from = std::string(Shark::offId),
             .to = std::string(Shark::eatId),
             .conditions = {Builder::Condition::IsTrue(std::string(Shark::EAT_PARAMETER))}});
        // The shark clears "eat" as soon as the bite has begun; the bite plays out in full.
        shark.AddTransition(
            action, {.from = std::string(Shark::eatId),
                     .to = std::string(Shark::offId),
                     .conditions = {Builder::Condition::IsFalse(std::string(Shark::EAT_PARAMETER))},
                     .exitTime = 1.0f});
        return shark.Build();
    }();
    return shared;
}

std::shared_ptr<const engine::AnimatorController> DangerTemplates::MedusaController() {
    static const std::shared_ptr<const engine::AnimatorController> shared = [] {
        // The frequency makes a state cover half a cycle: 0.5 seconds gives 0.5 / 0.5 = 1 cycle a
        // second. A part is then back at its resting size when the state ends, so the next state
        // takes over without a jump.
        auto pulse = [](const char* part, float amplitude, float seconds) {
            // One swell (or squeeze) and back over the state's length.
            return std::make_shared<engine::PulseMotion>(engine::PulseMotion::Settings{
                .part = part, .amplitude = amplitude, .frequency = 0.5f / seconds});
        };
        Builder medusa("Medusa");
        const int layer = medusa.AddLayer("Pulse");
        // The two pulses share one length but have opposite signs, so the bell is squeezed while
        // the tentacles stretch.
        medusa.AddState(layer,
                        {.name = std::string(Medusa::SPEED_STATE),
                         .motion = std::make_shared<engine::CompositeMotion>(
                             std::vector<std::shared_ptr<const engine::Motion>>{
                                 pulse("Armature/Bell", BELL_SQUEEZE, PULSE_SECONDS),
                                 pulse("Armature/Tentacles", TENTACLE_STRETCH, PULSE_SECONDS)}),
                         .loop = false,
                         .length = PULSE_SECONDS});
        // Only the bell moves during the coast. Length and breath both come from
        // Medusa::WAIT_EASE, so changing that constant retimes them together.
        medusa.AddState(layer, {.name = std::string(Medusa::WAIT_STATE),
                                .motion = pulse("Armature/Bell", COAST_BREATH, Medusa::WAIT_EASE),
                                .loop = false,
                                .length = Medusa::WAIT_EASE});
        medusa.SetDefaultState(layer, std::string(Medusa::SPEED_STATE));
        // This transition and the one back have no conditions, only an exit time, so the two
        // states keep taking turns. One round lasts 0.5 seconds plus Medusa::WAIT_EASE.
        medusa.AddTransition(layer, {.from = std::string(Medusa::SPEED_STATE),
                                     .to = std::string(Medusa::WAIT_STATE),
                                     .exitTime = 1.0f});
        medusa.AddTransition(layer, {.from = std::string(Medusa::WAIT_STATE),
                                     .to = std::string(Medusa::SPEED_STATE),
                                     .exitTime = 1.0f});
        return medusa.Build();
    }();
    return shared;
}

}  // namespace gillwick::content
