/*
 * Renders one world with two offscreen renderers, one that may reuse a picture of a still scene
 * and one that draws everything each time, and compares their pixels. The fixture lays out a row
 * of overlapping squares; each parameter changes one of them. The scene must first stand still for
 * some frames, so that the reuse is under way when the change comes.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "app/TempFolder.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/sdl/OffscreenRenderer.h"
#include "support/EngineTest.h"

namespace {

using engine::GameObject;
using engine::SpriteRenderer;
using gillwick::app::test::TempFolder;

// A scene standing still is drawn from one picture of it; any change to what it shows must
// show at once, exactly as drawing every picture afresh shows it.
struct Change {
    // Also becomes the last part of the test's name, so it must be unique and made of letters,
    // digits or underscores.
    const char* name;
    std::function<void(std::vector<SpriteRenderer*>&)> apply;
};

// GoogleTest finds this by argument lookup; without it, a failing parameter would be shown as raw
// bytes.
void PrintTo(const Change& change, std::ostream* out) {
    *out << change.name;
}

// A square in the middle of the row is the one that changes.
constexpr int SQUARES = 14;
// Index 6 starts at x = -1 with the ring picture at full opacity, so each change below gives it a
// value it did not have.
constexpr int CHANGED = 6;

const Change CHANGES[] = {
    {"Moves",
     [](auto& squares) {
         squares[CHANGED]->transform()->SetPosition({0.5f, 2.0f, 0});
     }},
    {"Recolours",
     [](auto& squares) {
         squares[CHANGED]->color = {0.2f, 1.0f, 0.4f, 0.6f};
     }},
    {"Grows",
     [](auto& squares) {
         squares[CHANGED]->size = {2.5f, 1.5f};
     }},
    {"Hides", [](auto& squares) { squares[CHANGED]->gameObject()->SetActive(false); }},
    {"ChangesPicture", [](auto& squares) { squares[CHANGED]->SetSprite("blue.svg"); }},
    {"LastOneMoves",
     [](auto& squares) {
         // The last square starts at x = 6, the right end of the row, and lands near the left end,
         // among other squares.
         squares.back()->transform()->SetPosition({-5.0f, -3.0f, 0});
     }},
};

class StillPictureTest : public testing_support::EngineTest,
                         public ::testing::WithParamInterface<Change> {
  protected:
    static constexpr int WIDTH = 160;
    static constexpr int HEIGHT = 120;

    StillPictureTest() {
        art.Write("red.svg", Square("#ff0000"));
        art.Write("blue.svg", Square("#0000ff"));
        art.Write("ring.svg",
                  "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" "
                  "height=\"100\"><circle cx=\"50\" cy=\"50\" r=\"40\" fill=\"none\" "
                  "stroke=\"#ffcc00\" stroke-width=\"12\"/></svg>");
        auto& camera = GameObject::Create("Camera")->AddComponent<engine::Camera>();
        camera.orthographicSize = 6.0f;
        // Squares stand 1 apart but are 1.7 wide, so neighbours overlap, and every second one is
        // translucent. Pixels therefore depend on drawing order and blending, and a mistake in
        // either can show up in the comparison.
        for (int i = 0; i < SQUARES; ++i) {
            GameObject* object = GameObject::Create("Square" + std::to_string(i));
            object->transform().SetPosition(
                {-7.0f + static_cast<float>(i), 0.3f * static_cast<float>(i % 4) - 0.5f, 0});
            auto& square = object->AddComponent<SpriteRenderer>();
            square.SetSprite(i % 3 == 0 ? "ring.svg" : "red.svg");
            square.size = {1.7f, 1.3f};
            square.color = {1.0f, 1.0f, 1.0f, i % 2 == 0 ? 1.0f : 0.7f};
            squares.push_back(&square);
        }
        afresh.device().SetCaching(false);
    }

    static std::string Square(const std::string& fill) {
        return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\"><rect "
               "width=\"100\" height=\"100\" fill=\"" +
               fill + "\"/></svg>";
    }

    // Both renderers see the same world in the same state, so differing pixels can come only from
    // the way they draw.
    void DrawBoth() {
        auto& world = runtime.Service<engine::RenderWorld>();
        cached.Render(world);
        afresh.Render(world);
    }

    // Declared before the renderers, whose initialisers ask for its path. The pictures are written
    // later, in the constructor body, but still before the first Render.
    TempFolder art;
    std::vector<SpriteRenderer*> squares;
    engine::OffscreenRenderer cached{WIDTH, HEIGHT, art.Path()};
    engine::OffscreenRenderer afresh{WIDTH, HEIGHT, art.Path()};
};

TEST_P(StillPictureTest, ChangeShowsAtOnce) {
    for (int frame = 0; frame < 5; ++frame) {
        DrawBoth();
    }
    const auto before = cached.Capture().bytes;
    // Clears the counts of the warm-up frames, so the comparison covers a single still frame.
    cached.device().ResetStats();
    afresh.device().ResetStats();
    DrawBoth();
    ASSERT_LT(cached.device().stats().calls, afresh.device().stats().calls)
        << "the still scene is drawn from its picture";

    GetParam().apply(squares);
    // The first round catches a stale picture right after the change; the later ones cover the
    // scene standing still again.
    for (int frame = 0; frame < 5; ++frame) {
        DrawBoth();
        ASSERT_EQ(cached.Capture().bytes, afresh.Capture().bytes) << "frame " << frame;
    }
    // Two equal pictures would prove nothing if the change were out of view, so the result must
    // also differ from the old picture.
    EXPECT_NE(cached.Capture().bytes, before) << "the change shows";
}

INSTANTIATE_TEST_SUITE_P(Changes, StillPictureTest, ::testing::ValuesIn(CHANGES),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
