/*
 * Puts a swimmer together from tail, body and jaw pictures under an Armature child, and supplies
 * the animator controller that wags the tail and works the jaw. The pictures share one frame, so a
 * single scale, the wanted length over the frame's width, sizes and places them all. Build leaves
 * colliders, behaviour and the animator to its caller. The controller finds the parts as
 * Armature/Tail and Armature/Jaw, so those names must stay as Build sets them.
 */
#include "content/FishArt.h"

#include "engine/animation/AnimatorControllerBuilder.h"
#include "engine/animation/PoseMotion.h"
#include "engine/animation/WagMotion.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

namespace gillwick::content {
namespace {

// Tail swings and jaw opening that read well at fish size; the pictures allow up to about
// 20 and 30 degrees.
constexpr float TAIL_SWING_DEGREES = 16.0f;
constexpr float TAIL_SWINGS_PER_SECOND = 2.2f;
constexpr float JAW_OPEN_DEGREES = -26.0f;
constexpr float JAW_OPEN_SECONDS = 0.12f;
constexpr float EAT_SECONDS = 0.25f;
constexpr float EAT_END_SECONDS = 0.2f;

engine::SpriteRenderer* AddPart(engine::GameObject& parent, const char* name,
                                const std::string& picture, engine::Vec2 at, engine::Vec2 size,
                                engine::Vec2 pivot, int sortingOrder) {
    engine::GameObject* part = engine::GameObject::Create(name, &parent.transform());
    part->transform().SetLocalPosition(engine::Vec3(at));
    auto& renderer = part->AddComponent<engine::SpriteRenderer>();
    renderer.SetSprite(picture);
    renderer.size = size;
    renderer.pivot = pivot;
    renderer.sortingOrder = sortingOrder;
    return &renderer;
}

}  // namespace

engine::Vec2 FishArt::FramePoint(const FishLook& look, float length, engine::Vec2 point) {
    // Frame y runs down and world y runs up, hence the swapped terms below. In a frame 400 wide
    // drawn 3.2 long, the scale is 0.008 and a point at x 300 lands at 0.8.
    float scale = length / look.frame.x;
    return {(point.x - look.frame.x * 0.5f) * scale, (look.frame.y * 0.5f - point.y) * scale};
}

FishArt::Parts FishArt::Build(engine::GameObject& root, const FishLook& look, float length,
                              int sortingOrder) {
    Parts parts;
    float scale = length / look.frame.x;
    parts.size = look.frame * scale;
    parts.mouth = FramePoint(look, length, look.mouth);
    parts.armature = engine::GameObject::Create("Armature", &root.transform());
    // Turns a frame point into a fraction from the bottom left. Tail and jaw are placed at the
    // same point their pivot marks, so they turn about the joint and still line up with the body
    // at rest.
    auto pivotOf = [&look](engine::Vec2 point) {
        return engine::Vec2{point.x / look.frame.x, 1.0f - point.y / look.frame.y};
    };
    parts.tail = AddPart(*parts.armature, "Tail", look.Part("tail"),
                         FramePoint(look, length, look.tailPivot), parts.size,
                         pivotOf(look.tailPivot), sortingOrder);
    // Sits at the frame's middle, drawn over the tail and under the jaw.
    parts.body = AddPart(*parts.armature, "Body", look.Part("body"), {0, 0}, parts.size,
                         {0.5f, 0.5f}, sortingOrder + 1);
    parts.jaw =
        AddPart(*parts.armature, "Jaw", look.Part("jaw"), FramePoint(look, length, look.jawPivot),
                parts.size, pivotOf(look.jawPivot), sortingOrder + 2);
    return parts;
}

std::shared_ptr<const engine::AnimatorController> FishArt::FishController() {
    using Builder = engine::AnimatorControllerBuilder;
    // Built on the first call and shared from then on, so it holds nothing that belongs to a
    // single fish.
    static std::shared_ptr<const engine::AnimatorController> shared = [] {
        Builder fish("Fish");
        fish.AddBool("eat").AddFloat("swimspeed", 1.0f).AddBool("ability");
        int swim = fish.AddLayer("Swim");
        // The wag reads its frequency parameter by name, so "swimspeed" must match the float added
        // above, which starts at 1.
        fish.AddState(swim, {.name = "Swim",
                             .motion = std::make_shared<engine::WagMotion>(
                                 engine::WagMotion::Settings{.part = "Armature/Tail",
                                                             .amplitude = TAIL_SWING_DEGREES,
                                                             .frequency = TAIL_SWINGS_PER_SECOND,
                                                             .frequencyParameter = "swimspeed"})});
        int action = fish.AddLayer("Action");
        // All the action states pose the jaw, so whichever one is entered brings it to a known
        // angle.
        auto jaw = [](float angle, float seconds) {
            return std::make_shared<engine::PoseMotion>(engine::PoseMotion::Settings{
                .part = "Armature/Jaw", .angle = angle, .duration = seconds});
        };
        fish.AddState(action, {.name = "Action.Off", .motion = jaw(0.0f, JAW_OPEN_SECONDS)});
        fish.AddState(action, {.name = "Action.Eat",
                               .motion = jaw(JAW_OPEN_DEGREES, JAW_OPEN_SECONDS),
                               .loop = false,
                               .length = EAT_SECONDS});
        // The jaw needs 0.12 of these 0.2 seconds to close, so it is shut before the state ends.
        fish.AddState(action, {.name = "Action.EatEnd",
                               .motion = jaw(0.0f, JAW_OPEN_SECONDS),
                               .loop = false,
                               .length = EAT_END_SECONDS});
        fish.AddState(
            action, {.name = "Action.Ability", .motion = jaw(JAW_OPEN_DEGREES, JAW_OPEN_SECONDS)});
        fish.SetDefaultState(action, "Action.Off");
        fish.AddTransition(action, {.from = "Action.Off",
                                    .to = "Action.Eat",
                                    .conditions = {Builder::Condition::IsTrue("eat")}});
        // Leaves on time alone: clearing "eat" early does not cut the bite short, and leaving it
        // true starts another from "Action.Off" after 0.25 + 0.2 = 0.45 seconds.
        fish.AddTransition(action, {.from = "Action.Eat", .to = "Action.EatEnd", .exitTime = 1.0f});
        fish.AddTransition(action, {.from = "Action.EatEnd", .to = "Action.Off", .exitTime = 1.0f});
        // Starts from whatever state the layer is in, so the ability can break into a bite. The
        // jaw then stays open until the bool goes false.
        fish.AddTransition(action, {.from = Builder::ANY_STATE.data(),
                                    .to = "Action.Ability",
                                    .conditions = {Builder::Condition::IsTrue("ability")}});
        fish.AddTransition(action, {.from = "Action.Ability",
                                    .to = "Action.Off",
                                    .conditions = {Builder::Condition::IsFalse("ability")}});
        return fish.Build();
    }();
    return shared;
}

}  // namespace gillwick::content
