/*
 * Builds the advert as a tree of objects under the root it is given, and registers that builder
 * under the template name held by platform::RewardedAds. Build makes the camera first because the
 * corner parts follow it, then stacks backdrop, fish, texts, label and controls at rising
 * multiples of Parts::STEP. The layer pass comes last, over the finished tree, since the camera
 * draws nothing but the advert's layer. Animation and swimming are set up here, while the
 * countdown's text is left for other code to fill in.
 */
#include "content/HouseAdvertTemplate.h"

#include <string>

#include "content/FishArt.h"
#include "content/FishLook.h"
#include "content/LayerTable.h"
#include "content/ShowcaseSwim.h"
#include "content/WindowParts.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Resources.h"
#include "engine/ui/CameraAnchor.h"
#include "engine/ui/TouchCollider.h"
#include "engine/ui/TouchRouter.h"
#include "platform/RewardedAds.h"

namespace gillwick::content {
namespace {

using Parts = WindowParts;
using Anchor = engine::CameraAnchor::Anchor;

// Far above every stage and menu view, and nearer than any window could be stacked, so a tap
// on the advert is the nearest hit of all.
constexpr engine::Vec3 PLACE{0.0f, 1000.0f, -5000.0f};
constexpr float CAMERA_DISTANCE = 10.0f;
// Over every other camera.
constexpr float CAMERA_DEPTH = 100.0f;
constexpr engine::Color DEEP{0.01f, 0.05f, 0.12f, 1.0f};
// background/world2.svg is 24:14; a little larger than the view so no edge shows.
constexpr engine::Vec2 BACKDROP{18.6f, 10.85f};
constexpr float CORNER = 0.75f;
constexpr float CLOSE_SIZE = 1.0f;
constexpr float RING_SIZE = 1.1f;
constexpr engine::Color GLOW{0.62f, 0.95f, 1.0f, 1.0f};
// The texts keep clear of the corners' controls on a 4:3 view as well.
constexpr float TEXT_WIDTH = 12.5f;
constexpr engine::Vec2 LABEL_SIZE{1.9f, 0.95f};

// Every part on the advert's own layer, also those the fish builder made.
void ToAdvertLayer(engine::GameObject& object) {
    // The recursion reaches the tree as it stands at the time of the call. A child attached
    // afterwards is not visited, so it would need its own pass before the advert's camera could
    // draw it.
    object.SetLayer(LayerTable::ADVERT);
    engine::Transform& transform = object.transform();
    for (int i = 0; i < transform.childCount(); ++i) {
        ToAdvertLayer(*transform.GetChild(i)->gameObject());
    }
}

// The camera sits CAMERA_DISTANCE before the root along its local z. orthographicSize counts half
// the visible height, hence the factor of 0.5 that makes the whole VIEW_HEIGHT fit.
engine::Camera& AddCamera(engine::GameObject& root) {
    engine::GameObject& object = Parts::Child(root, "AdvertCamera", {0.0f, 0.0f, -CAMERA_DISTANCE});
    auto& camera = object.AddComponent<engine::Camera>();
    camera.orthographicSize = Parts::VIEW_HEIGHT * 0.5f;
    camera.depth = CAMERA_DEPTH;
    // One bit stands for each layer: ADVERT is 6, so the mask is 1 << 6 = 64 and objects on other
    // layers are not drawn.
    camera.cullingMask = 1u << LayerTable::ADVERT;
    camera.clearFlags = engine::Camera::ClearFlags::SolidColor;
    camera.backgroundColor = DEEP;
    // The router forgets the camera when the advert goes.
    engine::Runtime::Current().Service<engine::TouchRouter>().AddCamera(camera);
    return camera;
}

// Makes a part that follows one corner of the camera's view. Its x and y come from the anchor and
// offset, while z is set here for the stacking. The anchor keeps a pointer to the camera, so the
// camera must live as long as the part does.
engine::GameObject& Corner(engine::GameObject& root, const std::string& name, Anchor anchor,
                           engine::Vec2 offset, engine::Camera& camera, float z) {
    engine::GameObject& placed = Parts::Child(root, name, {0.0f, 0.0f, z});
    auto& follow = placed.AddComponent<engine::CameraAnchor>();
    follow.anchor = anchor;
    follow.offset = offset;
    follow.camera = &camera;
    return placed;
}

// The look is both the object's name and the key for FishLook::Find, whose result is dereferenced
// at once, so it must name a look that exists.
void AddFish(engine::GameObject& root, const char* look, engine::Vec3 place, float length,
             float halfWidth, float speed) {
    engine::GameObject& fish = Parts::Child(root, look, place);
    FishArt::Build(fish, *FishLook::Find(look), length, 10);
    auto& animator = fish.AddComponent<engine::Animator>();
    // Unscaled time keeps the fish animated while game time is slowed or stopped.
    animator.updateMode = engine::AnimatorUpdateMode::UnscaledTime;
    animator.SetController(FishArt::FishController());
    auto& swim = fish.AddComponent<ShowcaseSwim>();
    swim.halfWidth = halfWidth;
    swim.speed = speed;
    swim.interfaceTime = true;
    swim.snapEvery = 2.0f;
}

}  // namespace

void HouseAdvertTemplate::Register() {
    engine::Resources::Register(std::string(platform::RewardedAds::ADVERT_TEMPLATE), Build);
}

void HouseAdvertTemplate::Build(engine::GameObject& root) {
    root.transform().SetLocalPosition(PLACE);
    engine::Camera& camera = AddCamera(root);
    // Taps anywhere on the advert stay on it.
    root.AddComponent<engine::TouchCollider>().size = {Parts::VIEW_WIDTH * 1.5f,
                                                       Parts::VIEW_HEIGHT * 1.5f};
    Parts::Picture(Parts::Child(root, "Backdrop"), "background/world2.svg", BACKDROP);

    AddFish(root, "fishmoon", {3.5f, 1.3f, 2 * Parts::STEP}, 1.5f, 2.5f, 0.5f);
    AddFish(root, "fishdark", {-4.0f, -3.0f, 2 * Parts::STEP}, 1.3f, 2.0f, 0.7f);
    AddFish(root, "mainfish3", {0.0f, -0.7f, 3 * Parts::STEP}, 4.0f, 3.0f, 0.9f);

    Parts::Text(root, "Title", "advert_title", {0.0f, 3.2f, 4 * Parts::STEP}, 1.0f, {TEXT_WIDTH},
                GLOW, Parts::SHADOW, true);
    Parts::Text(root, "Tagline", "advert_tagline", {0.0f, 2.2f, 4 * Parts::STEP}, 0.42f,
                {TEXT_WIDTH, 1.0f, true}, engine::Color::White(), Parts::SHADOW);
    Parts::Text(root, "Call", "advert_call", {0.0f, -3.5f, 4 * Parts::STEP}, 0.5f, {TEXT_WIDTH},
                GLOW, Parts::SHADOW, true);
    Parts::Text(root, "RewardHint", "advert_reward_hint", {0.0f, -4.3f, 4 * Parts::STEP}, 0.34f,
                {TEXT_WIDTH}, engine::Color::White(), Parts::SHADOW);

    engine::GameObject& label = Corner(root, "AdvertLabel", Anchor::UpperLeft,
                                       {CORNER + 0.3f, -CORNER + 0.15f}, camera, 4 * Parts::STEP);
    Parts::Picture(label, "ui/price_badge.svg", LABEL_SIZE);
    Parts::Text(label, "Text", "advert_label", {0.0f, 0.04f, Parts::STEP}, 0.4f,
                {LABEL_SIZE.x * 0.8f, LABEL_SIZE.y * 0.6f}, Parts::INK, engine::Color::Clear(),
                true);

    engine::GameObject& controls =
        Corner(root, "Controls", Anchor::UpperRight, {-CORNER, -CORNER}, camera, 4 * Parts::STEP);
    // The offset is -(1.0 + 1.1) * 0.6 = -1.26, against 1.05 for half of both sizes together, so
    // the ring stays 0.21 clear of the close control.
    engine::GameObject& ring =
        Parts::Child(controls, "CountdownRing", {-(CLOSE_SIZE + RING_SIZE) * 0.6f, 0.0f, 0.0f});
    Parts::Picture(ring, "ui/countdown_ring.svg", {RING_SIZE, RING_SIZE});
    // The name comes from the constant in RewardedAds, so a lookup by that constant finds this
    // part.
    auto& seconds = Parts::Child(ring, std::string(platform::RewardedAds::COUNTDOWN_PART),
                                 {0.0f, 0.0f, Parts::STEP})
                        .AddComponent<engine::TextMesh>();
    seconds.characterSize = RING_SIZE * 0.45f;
    seconds.color = engine::Color::White();
    seconds.bold = true;
    // The advert hooks the control up itself.
    Parts::CloseButton(controls, {0.0f, 0.0f, 0.0f}, CLOSE_SIZE, [] {});

    // This has to stay behind the last part added, or later parts would be missing from the
    // picture.
    ToAdvertLayer(root);
}

}  // namespace gillwick::content
