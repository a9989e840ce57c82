#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/ui/TouchItem.h"
#include "engine/ui/UiTest.h"

namespace {

using engine::TouchItem;

// The button's scale as the frame is drawn: read after the button's own LateUpdate.
class DrawnScale : public engine::Behaviour {
  public:
    float x = 0.0f;
    void LateUpdate() override { x = transform()->localScale().x; }
};

// A plain button sinks in the drawn picture only and clicks its sound once per press; its touch
// area keeps its size, so a tap at the very edge of the button still counts.
class PressFeedbackTest : public testing_support::UiTest {
  protected:
    PressFeedbackTest() : saved(std::move(TouchItem::pressSound)) {
        TouchItem::pressSound = [this] { ++sounds; };
    }
    ~PressFeedbackTest() override { TouchItem::pressSound = std::move(saved); }

    std::function<void()> saved;
    int sounds = 0;
};

TEST_F(PressFeedbackTest, APlainButtonSinksInThePictureAndClicksOnce) {
    struct Case {
        const char* name;
        bool feedback;
        int sounds;
    };
    for (const Case& c : {Case{"plain button", true, 1}, Case{"window's own button", false, 0}}) {
        SCOPED_TRACE(c.name);
        sounds = 0;
        // Each case's button on its own spot: the interface camera stays for both.
        const float x = c.feedback ? -3.0f : 3.0f;
        TouchItem& button = MakeItem(c.name, {x, 0.0f, 0.0f}, {2.0f, 2.0f});
        button.pressFeedback = c.feedback;
        int clicks = 0;
        button.onClick = [&clicks](TouchItem&) { ++clicks; };
        // Scaled as authored, so the sink must come back to exactly this.
        const engine::Vec3 own{1.5f, 1.5f, 1.0f};
        button.transform()->SetLocalScale(own);
        auto& drawn = button.gameObject()->AddComponent<DrawnScale>();
        Step();

        // Just inside the edge of the authored box, where a sunk box would miss.
        const engine::Vec2 edge{x + 1.45f, 0.0f};
        Finger(Phase::Began, edge);
        for (int frame = 0; frame < 3; ++frame) {
            Finger(Phase::Stationary, edge);
            Step();
        }
        EXPECT_FLOAT_EQ(drawn.x, c.feedback ? own.x * TouchItem::PRESSED_SCALE : own.x);
        EXPECT_EQ(button.transform()->localScale(), own) << "between frames";
        Finger(Phase::Ended, edge);
        Step();
        EXPECT_EQ(clicks, 1);
        EXPECT_EQ(sounds, c.sounds);
        EXPECT_EQ(button.transform()->localScale(), own);
    }
}

}  // namespace
