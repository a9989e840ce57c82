/*
 * Checks when the focus ring shows and where its four brackets stand. The fixture serves as the
 * runtime's frame hooks, so a test hands one frame's input to Frame, which steps the runtime and
 * has ReadInput play it. The brackets are then looked up by name in the scene.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/FrameHooks.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/UiTest.h"
#include "ui/FocusRing.h"

namespace {

using engine::GameObject;
using engine::Input;
using engine::KeyCode;
using engine::Vec3;

class FocusRingTest : public testing_support::UiTest, public engine::FrameHooks {
  protected:
    FocusRingTest() {
        runtime.SetFrameHooks(this);
        GameObject::Create("Ring")->AddComponent<gillwick::FocusRing>();
    }
    // The runtime outlives this part of the fixture, so its pointer to the hooks has to be cleared
    // here.
    ~FocusRingTest() override { runtime.SetFrameHooks(nullptr); }

    // Input is played between BeginFrame and EndFrame so that it belongs to this frame. The feed
    // is dropped after one use, so a later plain Step brings no new input.
    void ReadInput() override {
        Input& input = Input::Current();
        input.BeginFrame();
        if (feed) {
            feed(input);
            feed = nullptr;
        }
        input.EndFrame();
    }
    void Frame(std::function<void(Input&)> input) {
        feed = std::move(input);
        Step();
    }

    // The brackets that show, by their centres.
    std::vector<Vec3> Corners() const {
        std::vector<Vec3> shown;
        for (const char* name : {"FocusCorner1", "FocusCorner2", "FocusCorner3", "FocusCorner4"}) {
            GameObject* corner = GameObject::Find(name);
            if (corner != nullptr) {
                shown.push_back(corner->transform().position());
            }
        }
        return shown;
    }

    std::function<void(Input&)> feed;
};

TEST_F(FocusRingTest, BracketsTheFocusedControlOnceAKeyIsUsedAndHidesForThePointer) {
    GameObject* window = GameObject::Create("Window");
    window->SetLayer(5);
    engine::TouchItem& play =
        MakeItem("Play", {1.0f, -1.0f, 2.0f}, {4.0f, 2.0f}, &window->transform());
    play.gameObject()->SetLayer(5);
    // The mask has only the bit of layer 5 set, so brackets on another layer would not be drawn by
    // this camera.
    camera.cullingMask = 1u << 5;
    runtime.Service<engine::FocusNavigator>().SetScope(window, [&play] { return &play; });
    Step();
    EXPECT_TRUE(Corners().empty()) << "no ring before a key is used";

    Frame([](Input& in) { in.SetKeyState(KeyCode::Down, true); });
    const std::vector<Vec3> corners = Corners();
    ASSERT_EQ(corners.size(), 4u);
    // The control is centred on (1, -1) and measures 4 by 2, so its edges lie 2 and 1 from the
    // centre. Each bracket may be off by up to CORNER_SIZE.
    for (const Vec3& at : corners) {
        // Just outside the box -1..3 by -2..0, over the corners, in front of the control.
        EXPECT_NEAR(std::abs(at.x - 1.0f), 2.0f, gillwick::FocusRing::CORNER_SIZE);
        EXPECT_NEAR(std::abs(at.y + 1.0f), 1.0f, gillwick::FocusRing::CORNER_SIZE);
        EXPECT_LT(at.z, 2.0f);
        EXPECT_EQ(GameObject::Find("FocusCorner1")->layer(), 5) << "seen by the control's camera";
    }
    EXPECT_LT(corners[0].x, corners[1].x) << "left, then right";
    EXPECT_GT(corners[0].y, corners[2].y) << "top, then bottom";

    Frame([](Input& in) { in.MoveMouse({30.0f, 40.0f}); });
    EXPECT_TRUE(Corners().empty());
}

}  // namespace
