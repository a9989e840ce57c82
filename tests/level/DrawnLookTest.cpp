#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "level/BodySquash.h"
#include "level/CameraPunch.h"
#include "support/EngineTest.h"

namespace {

// Reads a value in LateUpdate, after the looks were laid on: what the frame is drawn with.
class DrawProbe : public engine::Behaviour {
  public:
    std::function<float()> read;
    std::vector<float> seen;
    void LateUpdate() override { seen.push_back(read()); }
};

class DrawnLookTest : public testing_support::EngineTest {
  protected:
    static constexpr float VIEW = 5.0f;

    engine::Camera& PunchedCamera(bool reduceMotion) {
        engine::GameObject* object = engine::GameObject::Create("GameCamera");
        auto& camera = object->AddComponent<engine::Camera>();
        camera.orthographicSize = VIEW;
        punch = &object->AddComponent<gillwick::CameraPunch>();
        punch->reduceMotion = reduceMotion;
        probe = &object->AddComponent<DrawProbe>();
        probe->read = [&camera] { return camera.orthographicSize; };
        Step();
        return camera;
    }

    gillwick::CameraPunch* punch = nullptr;
    DrawProbe* probe = nullptr;
};

// The punch is drawn and never kept: between frames the camera has its own size to the last
// bit, and only the drawn view closes in. Reduced motion leaves the camera alone.
TEST_F(DrawnLookTest, ThePunchIsOnlyDrawnAndReducedMotionLeavesItOut) {
    for (bool reduce : {false, true}) {
        SCOPED_TRACE(reduce ? "reduced motion" : "full motion");
        runtime.scenes().DestroyAll();
        engine::Camera& camera = PunchedCamera(reduce);
        punch->Punch();
        std::vector<float> between;
        for (int frame = 0; frame < 30; ++frame) {
            Step();
            between.push_back(camera.orthographicSize);
        }
        EXPECT_TRUE(std::all_of(between.begin(), between.end(), [](float s) { return s == VIEW; }));
        const float closest = *std::min_element(probe->seen.begin(), probe->seen.end());
        if (reduce) {
            EXPECT_EQ(closest, VIEW);
        } else {
            EXPECT_NEAR(closest, VIEW * (1.0f - gillwick::CameraPunch::DEPTH), 0.05f);
            EXPECT_EQ(probe->seen.back(), VIEW) << "the punch is over within its time";
        }
    }
}

// The body squashes only in the drawn picture: a meal's snap shows, yet the body's own scale,
// which the dying routine and the second chance read, is untouched between frames.
TEST_F(DrawnLookTest, TheSnapOfAMealIsOnlyDrawn) {
    engine::GameObject* armature = engine::GameObject::Create("Armature");
    const engine::Vec3 own{1.25f, 1.25f, 1.0f};
    armature->transform().SetLocalScale(own);
    auto& squash = armature->AddComponent<gillwick::BodySquash>();
    auto& seen = armature->AddComponent<DrawProbe>();
    seen.read = [armature] { return armature->transform().localScale().y; };
    Step();
    squash.Snap(true);
    for (int frame = 0; frame < 20; ++frame) {
        Step();
        ASSERT_EQ(armature->transform().localScale(), own) << "frame " << frame;
    }
    EXPECT_GT(*std::max_element(seen.seen.begin(), seen.seen.end()), own.y * 1.15f);
    EXPECT_EQ(seen.seen.back(), own.y);
}

struct SquashCase {
    const char* name;
    float snap;
    float swell;
    float edgeOn;
    engine::Vec3 factors;
};

// The body's factors at telling moments: rest, the peak of each squash, a turn edge-on.
TEST(BodySquashFactors, AtTheirPeaksAndAtRest) {
    using gillwick::BodySquash;
    const SquashCase cases[] = {
        {"at rest", 1.0f, 1.0f, 0.0f, {1.0f, 1.0f, 1.0f}},
        {"peak of a snap",
         0.5f,
         1.0f,
         0.0f,
         {1.0f - BodySquash::SNAP_DEPTH, 1.0f + BodySquash::SNAP_DEPTH, 1.0f}},
        {"peak of a swell",
         1.0f,
         0.5f,
         0.0f,
         {1.0f + BodySquash::SWELL_DEPTH, 1.0f + BodySquash::SWELL_DEPTH, 1.0f}},
        {"edge-on in a turn", 1.0f, 1.0f, 1.0f, {1.0f, 1.0f + BodySquash::TURN_STRETCH, 1.0f}},
        {"before a snap began", -0.1f, 1.0f, 0.0f, {1.0f, 1.0f, 1.0f}},
    };
    for (const SquashCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Vec3 f = BodySquash::Factors(c.snap, BodySquash::SNAP_DEPTH, c.swell, c.edgeOn);
        EXPECT_NEAR(f.x, c.factors.x, 1e-5f);
        EXPECT_NEAR(f.y, c.factors.y, 1e-5f);
    }
}

}  // namespace
