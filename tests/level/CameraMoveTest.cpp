#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "level/CameraMove.h"
#include "support/EngineTest.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using gillwick::CameraMove;

// Swims its object along a fixed path in Update, as the player's fish moves in its own
// per-frame work before the camera follows.
class Swimmer : public engine::Behaviour {
  public:
    Vec3 step;
    void Update() override { transform()->Translate(step); }
};

class CameraMoveTest : public testing_support::EngineTest {
  protected:
    CameraMoveTest() { engine::Screen::SetSize(1280, 720); }

    // A camera showing 10 units of height at 16:9 (half view 8.889 x 5) over a background of
    // the given size centred on the origin.
    CameraMove& Scene(Vec2 backgroundSize) {
        engine::GameObject* background = engine::GameObject::Create("Background");
        background->transform().SetPosition({0.0f, 0.0f, 50.0f});
        auto& picture = background->AddComponent<engine::SpriteRenderer>();
        picture.size = backgroundSize;
        target = engine::GameObject::Create("Fish");
        engine::GameObject* camera = engine::GameObject::Create("GameCamera");
        camera->transform().SetPosition({0.0f, 0.0f, -10.0f});
        camera->AddComponent<engine::Camera>().orthographicSize = 5.0f;
        auto& follow = camera->AddComponent<CameraMove>();
        follow.back = &picture;
        follow.target = target;
        return follow;
    }

    engine::GameObject* target = nullptr;
};

struct ClampCase {
    const char* name;
    Vec2 background;
    Vec3 fish;
    Vec2 camera;
};

class CameraClampTest : public CameraMoveTest, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(CameraClampTest, FollowsTheFishButNeverShowsBeyondTheBackground) {
    const ClampCase& c = GetParam();
    CameraMove& follow = Scene(c.background);
    target->transform().SetPosition(c.fish);
    Step();
    Vec3 at = follow.transform()->position();
    EXPECT_NEAR(at.x, c.camera.x, 1e-3f);
    EXPECT_NEAR(at.y, c.camera.y, 1e-3f);
    EXPECT_FLOAT_EQ(at.z, -10.0f);
}

// A 24 x 14 stage leaves the camera 12 - 8.889 = 3.111 units of travel either side and 2 up or
// down; a picture narrower than the view puts the camera on its lower limit unless the fish is
// beyond it, and then on the upper one.
INSTANTIATE_TEST_SUITE_P(
    Targets, CameraClampTest,
    ::testing::Values(ClampCase{"Centre", {24, 14}, {0, 0, 0}, {0, 0}},
                      ClampCase{"InsideTheLimits", {24, 14}, {2.5f, -1.5f, 3}, {2.5f, -1.5f}},
                      ClampCase{"BeyondTheRightEdge", {24, 14}, {11, 0, 0}, {3.1111f, 0}},
                      ClampCase{"BeyondTheTopLeft", {24, 14}, {-40, 9, 0}, {-3.1111f, 2}},
                      ClampCase{"BelowTheBottom", {24, 14}, {0, -6.5f, 0}, {0, -2}},
                      ClampCase{"NarrowPictureFishOnTheLeft", {10, 14}, {-1, 0, 0}, {3.8889f, 0}},
                      ClampCase{"NarrowPictureFishOnTheRight", {10, 14}, {4, 0, 0}, {-3.8889f, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CameraMoveTest, FollowsWhereTheFishEndedUpInTheSameFrame) {
    CameraMove& follow = Scene({24, 14});
    // Made after the camera, so its per-frame work runs after the camera's would.
    auto& swimmer = target->AddComponent<Swimmer>();
    swimmer.step = {0.1f, 0.05f, 0.0f};
    Step(10);
    Vec3 fish = target->transform().position();
    EXPECT_FLOAT_EQ(follow.transform()->position().x, fish.x);
    EXPECT_FLOAT_EQ(follow.transform()->position().y, fish.y);
}

TEST_F(CameraMoveTest, KeepsItsPlaceOnceTheTargetIsGone) {
    CameraMove& follow = Scene({24, 14});
    target->transform().SetPosition({2, 1, 0});
    Step();
    engine::Object::Destroy(target);
    Step(3);
    EXPECT_EQ(follow.transform()->position(), (Vec3{2, 1, -10}));
    EXPECT_TRUE(errors.empty());
}

}  // namespace
