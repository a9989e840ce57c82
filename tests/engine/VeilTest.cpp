/*
 * Renders one scene with two offscreen renderers, one with caching left as it is and one with
 * caching turned off, and requires the two pictures to match within a small tolerance. The fixture
 * builds the scene from SVG files it writes itself: a striped backdrop, a dark translucent veil
 * over it and a panel on top, which the test parameter then alters. The test first compares a few
 * frames, then resets the pixel counters and renders once more, to see whether the cached renderer
 * wrote fewer pixels exactly in the cases that expect it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>

#include "app/TempFolder.h"
#include "engine/core/GameObject.h"
#include "engine/math/Quat.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/sdl/OffscreenRenderer.h"
#include "support/EngineTest.h"

namespace {

using engine::GameObject;
using engine::SpriteRenderer;
using gillwick::app::test::TempFolder;

// The veil behind a dialog is filled only where the panel over it does not hide it, and the
// panel's opaque body is copied without blending; whatever the panel is like, the picture must
// be the one the plain way draws.
struct PanelCase {
    // Becomes the last part of the test's name, where GoogleTest accepts only letters, digits and
    // underscores, so it must hold no spaces and must differ from the other cases.
    const char* name;
    const char* picture;
    std::function<void(SpriteRenderer&)> set;
    // Whether the panel's body hides part of the veil, so that fewer pixels are written.
    bool hidesVeil;
};

// GoogleTest finds this by argument-dependent lookup and uses it to show the parameter; without it
// a failure would print the struct's raw bytes.
void PrintTo(const PanelCase& panel, std::ostream* out) {
    *out << panel.name;
}

// The cases marked true keep an upright, fully opaque body. Those marked false let the veil show
// through or around the panel's box, or draw the panel in a special manner, so there the veil has
// to be filled whole.
const PanelCase PANELS[] = {
    {"Plain", "panel.svg", [](SpriteRenderer&) {}, true},
    {"Flipped", "panel.svg",
     [](SpriteRenderer& panel) {
         panel.flipX = true;
         panel.flipY = true;
     },
     true},
    {"HalfOutOfView", "panel.svg",
     [](SpriteRenderer& panel) {
         // About 6.2 by 5.3 units of the 9 by 6 panel stay in view, some 3,280 pixels at 10 pixels
         // per unit, which still clears the saving the test asks for. The depth changes from 1 to
         // 0, still in front of the veil at 2.
         panel.transform()->SetPosition({6.3f, -3.7f, 0});
     },
     true},
    {"OffsetByAFraction", "panel.svg",
     [](SpriteRenderer& panel) {
         panel.transform()->SetPosition({0.37f, 0.61f, 0});
     },
     true},
    {"Tinted", "panel.svg",
     [](SpriteRenderer& panel) {
         panel.color = {0.6f, 0.9f, 0.7f, 1.0f};
     },
     true},
    {"Translucent", "panel.svg",
     [](SpriteRenderer& panel) {
         panel.color = {1.0f, 1.0f, 1.0f, 0.8f};
     },
     false},
    {"Turned", "panel.svg",
     [](SpriteRenderer& panel) {
         panel.transform()->SetRotation(engine::Quat::Euler(0.0f, 0.0f, 20.0f));
     },
     false},
    {"Outlined", "panel.svg",
     [](SpriteRenderer& panel) { panel.material().SetFloat(engine::Material::OUTLINE, 0.3f); },
     false},
    {"HalfFilled", "panel.svg",
     [](SpriteRenderer& panel) {
         panel.fillMethod = engine::FillMethod::Horizontal;
         panel.fillAmount = 0.5f;
     },
     false},
    {"OpenInTheMiddle", "frame.svg", [](SpriteRenderer&) {}, false},
};

class VeilTest : public testing_support::EngineTest,
                 public ::testing::WithParamInterface<PanelCase> {
  protected:
    static constexpr int WIDTH = 160;
    static constexpr int HEIGHT = 120;
    // Two channel steps: a blend with full alpha may round the other way over another colour.
    static constexpr int TOLERANCE = 2;

    // The renderers are members and so already exist when this body runs; the pictures must be
    // written before the layers that name them are rendered.
    VeilTest() {
        art.Write("shade.svg",
                  "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"16\" height=\"16\"><rect "
                  "width=\"16\" height=\"16\" fill=\"#ffffff\"/></svg>");
        // The yellow stripe lies off centre, so a veil that is missing or filled twice in some
        // part changes the colours there.
        art.Write("stripes.svg",
                  "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"160\" height=\"120\"><rect "
                  "width=\"160\" height=\"120\" fill=\"#2080c0\"/><rect x=\"40\" width=\"30\" "
                  "height=\"120\" fill=\"#f0d040\"/></svg>");
        // The small red box is off centre in both directions, so a flip that is lost or done along
        // the wrong axis shows in the picture.
        art.Write("panel.svg",
                  "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"120\" height=\"80\"><rect "
                  "x=\"4\" y=\"4\" width=\"112\" height=\"72\" rx=\"14\" fill=\"#e0f0ff\" "
                  "stroke=\"#103050\" stroke-width=\"4\"/><rect x=\"20\" y=\"20\" width=\"30\" "
                  "height=\"20\" fill=\"#c04020\"/></svg>");
        art.Write("frame.svg",
                  "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"120\" height=\"80\"><rect "
                  "x=\"4\" y=\"4\" width=\"112\" height=\"72\" rx=\"14\" fill=\"none\" "
                  "stroke=\"#103050\" stroke-width=\"12\"/></svg>");
        auto& camera = GameObject::Create("Camera")->AddComponent<engine::Camera>();
        camera.orthographicSize = 6.0f;
        // The backdrop covers the view: a clear would only be told apart by being skipped.
        camera.clearFlags = engine::Camera::ClearFlags::Nothing;
        Layer("Backdrop", "stripes.svg", {16.0f, 12.0f}, 3.0f);
        SpriteRenderer& veil = Layer("Veil", "shade.svg", {24.0f, 18.0f}, 2.0f);
        veil.color = {0.05f, 0.1f, 0.2f, 0.85f};
        panel = &Layer("Panel", GetParam().picture, {9.0f, 6.0f}, 1.0f);
        GetParam().set(*panel);
        // This is the one setting in which the two renderers differ, so a difference in picture or
        // pixel count comes from caching.
        afresh.device().SetCaching(false);
    }

    SpriteRenderer& Layer(const std::string& name, const std::string& picture, engine::Vec2 size,
                          float depth) {
        GameObject* object = GameObject::Create(name);
        object->transform().SetPosition({0.0f, 0.0f, depth});
        auto& layer = object->AddComponent<SpriteRenderer>();
        layer.SetSprite(picture);
        layer.size = size;
        return layer;
    }

    // The largest difference of a channel between the two pictures.
    int LargestDifference() {
        const auto a = cached.Capture().bytes;
        const auto b = afresh.Capture().bytes;
        int largest = 0;
        // Both pictures have the same WIDTH and HEIGHT; the second bound merely keeps the index
        // inside the shorter one.
        for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
            largest = std::max(largest, std::abs(static_cast<int>(a[i]) - static_cast<int>(b[i])));
        }
        return largest;
    }

    // Must stay declared above the renderers: members are initialised in order of declaration, and
    // both renderers take art.Path().
    TempFolder art;
    SpriteRenderer* panel = nullptr;
    engine::OffscreenRenderer cached{WIDTH, HEIGHT, art.Path()};
    engine::OffscreenRenderer afresh{WIDTH, HEIGHT, art.Path()};
};

TEST_P(VeilTest, PanelOverTheVeilLooksAsIfDrawnAfresh) {
    auto& world = runtime.Service<engine::RenderWorld>();
    // The first frame starts with nothing cached and the later ones can reuse what it left, so a
    // fault that needs a filled cache is seen too.
    for (int frame = 0; frame < 3; ++frame) {
        cached.Render(world);
        afresh.Render(world);
        ASSERT_LE(LargestDifference(), TOLERANCE) << "frame " << frame;
    }
    cached.device().ResetStats();
    afresh.device().ResetStats();
    cached.Render(world);
    afresh.Render(world);
    // The counters were reset just before, so this is the saving of a single frame. The view has
    // 160 * 120 = 19,200 pixels, so a hidden veil must save more than 1,920, while the unmoved
    // panel covers about 90 by 60 = 5,400.
    const double saved = afresh.device().stats().pixels - cached.device().stats().pixels;
    if (GetParam().hidesVeil) {
        EXPECT_GT(saved, WIDTH * HEIGHT / 10.0) << "the veil is not filled under the panel";
    } else {
        EXPECT_LT(saved, 1.0) << "all of the veil is filled";
    }
}

INSTANTIATE_TEST_SUITE_P(Panels, VeilTest, ::testing::ValuesIn(PANELS),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
