/*
 * Builds small scenes or draw calls, renders them offscreen over SVG art written to a temporary
 * folder, and checks the pixels that come back. Most tests follow one path: create GameObjects
 * with sprites or text, set their fields, render, then probe single pixels or scan a captured
 * frame. A shared fixture fixes the scale at 10 pixels per world unit, so expected pixels can be
 * worked out by hand. The last groups skip the scene and call the device, its size steps, the SVG
 * rasterizer and the PNG writer directly. Single pixels are addressed from the bottom left but
 * captured images from the top, so the two kinds of y must not be mixed.
 */
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "app/TempFolder.h"
#include "engine/art/PngWriter.h"
#include "engine/art/RgbaImage.h"
#include "engine/art/SvgRasterizer.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMeasure.h"
#include "engine/render/TextMesh.h"
#include "engine/sdl/OffscreenRenderer.h"
#include "engine/sdl/SdlRenderDevice.h"
#include "engine/sdl/SdlTextMetrics.h"
#include "support/EngineTest.h"

namespace engine {
// GoogleTest finds this by argument-dependent lookup, so it has to sit in the namespace of
// RgbaImage. The int{} conversions make the channels print as numbers; byte-sized values would
// otherwise come out as characters.
void PrintTo(const RgbaImage::Pixel& pixel, std::ostream* out) {
    *out << "rgba(" << int{pixel.r} << ", " << int{pixel.g} << ", " << int{pixel.b} << ", "
         << int{pixel.a} << ")";
}
}  // namespace engine

namespace {

using engine::Camera;
using engine::GameObject;
using engine::OffscreenRenderer;
using engine::RgbaImage;
using engine::SpriteRenderer;
using engine::Vec2;
using engine::Vec3;
using Pixel = engine::RgbaImage::Pixel;
using gillwick::app::test::TempFolder;

// The expected colours are opaque, because Near and the exact comparisons look at alpha as well as
// at the three colour channels.
constexpr Pixel BLACK{0, 0, 0, 255};
constexpr Pixel RED{255, 0, 0, 255};
constexpr Pixel GREEN{0, 255, 0, 255};
constexpr Pixel BLUE{0, 0, 255, 255};
constexpr Pixel MAGENTA{255, 0, 255, 255};
constexpr Pixel OUTLINE_GOLD{255, 217, 51, 255};  // the material's default outline colour

// The viewBox repeats the width and height, so one unit inside the body is one pixel of the
// picture's natural size, and shapes can be placed in plain pixel numbers.
std::string Svg(const std::string& body, int width = 100, int height = 100) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(width) +
           "\" height=\"" + std::to_string(height) + "\" viewBox=\"0 0 " + std::to_string(width) +
           " " + std::to_string(height) + "\">" + body + "</svg>";
}

// The rectangle fills the whole picture, which leaves no clear margin: a sprite using it shows
// colour right up to its own edges. Opacity goes through std::to_string, so 0.5 is written as
// 0.500000.
std::string Square(const std::string& fill, double opacity = 1.0) {
    return Svg("<rect width=\"100\" height=\"100\" fill=\"" + fill + "\" fill-opacity=\"" +
               std::to_string(opacity) + "\"/>");
}

::testing::AssertionResult Near(Pixel actual, Pixel expected, int tolerance = 3) {
    // Taking the channels as int lets the difference go below zero before std::abs. The bound is
    // inclusive: with tolerance 3, a channel of 252 still matches 255 and 251 does not.
    auto close = [tolerance](int a, int b) { return std::abs(a - b) <= tolerance; };
    if (close(actual.r, expected.r) && close(actual.g, expected.g) && close(actual.b, expected.b) &&
        close(actual.a, expected.a)) {
        return ::testing::AssertionSuccess();
    }
    // PrintToString ends up in the PrintTo defined above, so a failure shows both colours channel
    // by channel.
    return ::testing::AssertionFailure()
           << ::testing::PrintToString(actual) << " is not within " << tolerance << " of "
           << ::testing::PrintToString(expected);
}

// A 160 x 120 offscreen game area seen by one camera at the origin with 10 pixels per world
// unit (the centre pixel is 80, 60), over a temporary art folder of plain test pictures.
class RenderPixelTest : public testing_support::EngineTest {
  protected:
    // At 10 pixels per unit the area shows 16 x 12 world units, x from -8 to 8 and y from -6 to 6.
    // The pixel numbers in the case tables depend on these two sizes.
    static constexpr int WIDTH = 160;
    static constexpr int HEIGHT = 120;

    // The members are built before this body runs, so the renderer already exists when the
    // pictures are written; they only have to be in the folder before the first draw that uses
    // them.
    RenderPixelTest() {
        art.Write("red.svg", Square("#ff0000"));
        art.Write("blue.svg", Square("#0000ff"));
        art.Write("red_half_clear.svg", Square("#ff0000", 0.5));
        art.Write("left_red_right_green.svg",
                  Svg("<rect width=\"50\" height=\"100\" fill=\"#ff0000\"/>"
                      "<rect x=\"50\" width=\"50\" height=\"100\" fill=\"#00ff00\"/>"));
        art.Write("top_red_bottom_green.svg",
                  Svg("<rect width=\"100\" height=\"50\" fill=\"#ff0000\"/>"
                      "<rect y=\"50\" width=\"100\" height=\"50\" fill=\"#00ff00\"/>"));
        // The dot covers 10% to 30% of the width from the left and of the height from the top. The
        // margin cases work out their probe points from these fractions.
        art.Write("dot_top_left.svg",
                  Svg("<rect x=\"10\" y=\"10\" width=\"20\" height=\"20\" fill=\"#ff0000\"/>"));
        // Cut off inside a tag, so the file exists but is not well-formed XML.
        art.Write("broken.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"><rect");
        camera = &GameObject::Create("Camera")->AddComponent<Camera>();
        // Orthographic size is half the visible height: 120 pixels over 2 x 6 units gives the 10
        // pixels per unit that At and the case tables rely on.
        camera->orthographicSize = 6.0f;
        camera->backgroundColor = engine::Color::Black();
    }

    // Returns the live component, so a test can go on changing it before it renders. The default
    // size of 2 x 2 units is 20 x 20 pixels, and the object takes the art path as its name.
    SpriteRenderer& Sprite(const std::string& artPath, Vec3 at, Vec2 size = {2, 2}) {
        GameObject* object = GameObject::Create(artPath);
        object->transform().SetPosition(at);
        auto& sprite = object->AddComponent<SpriteRenderer>();
        sprite.SetSprite(artPath);
        sprite.size = size;
        return sprite;
    }

    // Pixels read afterwards belong to the latest call, so a test that changes the scene must
    // render again before it probes.
    void Render() { offscreen.Render(runtime.Service<engine::RenderWorld>()); }

    // The pixel under a world point, for the camera at the origin.
    Pixel At(float worldX, float worldY) {
        // World point (1.3, 0) becomes pixel (93, 60). PixelAt counts rows from the bottom, so
        // world y needs no flip. Rounding down before the cast matters left of or below the area:
        // -0.5 becomes -1, where a bare cast would give 0, a real pixel.
        return offscreen.PixelAt(static_cast<int>(std::floor(WIDTH / 2 + worldX * 10)),
                                 static_cast<int>(std::floor(HEIGHT / 2 + worldY * 10)));
    }

    // Compares exactly rather than with Near, so even a faintly tinted smoothed edge pixel counts.
    // The frame is captured once and then scanned.
    int CountNot(Pixel background) {
        RgbaImage image = offscreen.Capture();
        int count = 0;
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                count += image.At(x, y) == background ? 0 : 1;
            }
        }
        return count;
    }

    // Counts messages, not occurrences: an error that names the part twice still counts once.
    int ErrorsMentioning(const std::string& part) const {
        return static_cast<int>(std::count_if(errors.begin(), errors.end(), [&](const auto& e) {
            return e.find(part) != std::string::npos;
        }));
    }

    // Must stay above offscreen, whose initialiser takes this folder's path. Members are destroyed
    // in reverse order, so the renderer also goes before the folder does.
    TempFolder art;
    OffscreenRenderer offscreen{WIDTH, HEIGHT, art.Path()};
    // Set in the constructor and not owned here; it points at the component on the camera's
    // GameObject.
    Camera* camera = nullptr;
};

// Hides an environment variable for as long as it lives.
class HiddenVariable {
  public:
    // Keeps the pointer and not a copy of the name, so the string must outlive this object, as a
    // literal does.
    explicit HiddenVariable(const char* name) : name_(name) {
        if (const char* value = std::getenv(name)) {
            // The value is copied before unsetenv, because the pointer from getenv may not stay
            // valid once the environment changes.
            saved_ = value;
            ::unsetenv(name);
        }
    }
    ~HiddenVariable() {
        // A variable that was not set at the start is left unset. One that was set to an empty
        // string is put back as empty, since getenv returned a non-null pointer for it.
        if (saved_) {
            ::setenv(name_, saved_->c_str(), 1);
        }
    }
    // A copy would restore the variable when the first of the two died, while the other was still
    // meant to hide it.
    HiddenVariable(const HiddenVariable&) = delete;
    HiddenVariable& operator=(const HiddenVariable&) = delete;

  private:
    const char* name_;
    std::optional<std::string> saved_;
};

// Both variables are hidden before the renderer is built and stay hidden until the test ends, so
// setting up, drawing and reading back all happen without them. Pixel (32, 32) is the middle of
// the 64 x 64 area, and (1, 1) lies near a corner, outside the sprite.
TEST(OffscreenRendererTest, DrawsWithNoDisplayAtAll) {
    HiddenVariable x11("DISPLAY");
    HiddenVariable wayland("WAYLAND_DISPLAY");
    engine::Runtime runtime;
    TempFolder art;
    art.Write("red.svg", Square("#ff0000"));
    auto& camera = GameObject::Create("Camera")->AddComponent<Camera>();
    camera.backgroundColor = engine::Color::Black();
    auto& sprite = GameObject::Create("Square")->AddComponent<SpriteRenderer>();
    sprite.SetSprite("red.svg");
    OffscreenRenderer offscreen(64, 64, art.Path());
    ASSERT_TRUE(offscreen.valid());
    offscreen.Render(runtime.Service<engine::RenderWorld>());
    EXPECT_TRUE(Near(offscreen.PixelAt(32, 32), RED));
    EXPECT_TRUE(Near(offscreen.PixelAt(1, 1), BLACK));
}

// The right and top edges are one past the last covered pixel: a 20 pixel sprite centred on 80 has
// left 70 and right 90 and covers columns 70 to 89.
struct PlacementCase {
    const char* name;
    Vec3 cameraAt;
    Vec3 spriteAt;
    Vec2 pivot;
    // Pixels of the game area (origin bottom left) the 2 x 2 sprite should cover.
    int left, bottom, right, top;
};

class SpritePlacementTest : public RenderPixelTest,
                            public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(SpritePlacementTest, SpriteCoversThePixelsTheCameraMapsItTo) {
    const PlacementCase& c = GetParam();
    camera->transform()->SetPosition(c.cameraAt);
    Sprite("red.svg", c.spriteAt).pivot = c.pivot;
    Render();
    // Two probes lie just inside opposite corners and four just outside the sides, each at least a
    // pixel clear of the edge so smoothing cannot decide the result. For the centred case, (71,
    // 51) and (88, 68) are red, while (68, 55), (91, 55), (75, 48) and (75, 71) are black.
    EXPECT_TRUE(Near(offscreen.PixelAt(c.left + 1, c.bottom + 1), RED));
    EXPECT_TRUE(Near(offscreen.PixelAt(c.right - 2, c.top - 2), RED));
    EXPECT_TRUE(Near(offscreen.PixelAt(c.left - 2, c.bottom + 5), BLACK));
    EXPECT_TRUE(Near(offscreen.PixelAt(c.right + 1, c.bottom + 5), BLACK));
    EXPECT_TRUE(Near(offscreen.PixelAt(c.left + 5, c.bottom - 2), BLACK));
    EXPECT_TRUE(Near(offscreen.PixelAt(c.left + 5, c.top + 1), BLACK));
}

// A sprite at (3, 2) has its centre at pixel (80 + 30, 60 + 20) = (110, 80) and so spans 100 to
// 120 by 70 to 90. Moving the camera by the same amount shifts the picture the other way, to a
// centre of (50, 40). The pivot is the point of the sprite that sits on its position: (0, 0) puts
// the lower left corner at (80, 60).
INSTANTIATE_TEST_SUITE_P(
    Cases, SpritePlacementTest,
    ::testing::Values(
        PlacementCase{"Centred", {0, 0, -10}, {0, 0, 0}, {0.5f, 0.5f}, 70, 50, 90, 70},
        PlacementCase{"UpAndRight", {0, 0, -10}, {3, 2, 0}, {0.5f, 0.5f}, 100, 70, 120, 90},
        PlacementCase{"CameraMoved", {3, 2, -10}, {0, 0, 0}, {0.5f, 0.5f}, 40, 30, 60, 50},
        PlacementCase{"PivotBottomLeft", {0, 0, -10}, {0, 0, 0}, {0, 0}, 80, 60, 100, 80},
        PlacementCase{"PivotTopRight", {0, 0, -10}, {0, 0, 0}, {1, 1}, 60, 40, 80, 60}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RenderPixelTest, CapturedRowsRunFromTheTopDown) {
    Sprite("red.svg", {0, 4, 0});  // high in the world
    Render();
    // World y 4 is pixel 100 from the bottom, so the sprite covers 90 to 109 there. Row 20 of the
    // capture is 119 - 20 = 99 from the bottom, inside it; row 100 is 19 from the bottom, well
    // below it.
    RgbaImage image = offscreen.Capture();
    EXPECT_TRUE(Near(image.At(80, 20), RED)) << "20 rows from the top is 4 units up";
    EXPECT_TRUE(Near(image.At(80, 100), BLACK));
}

struct OrderCase {
    const char* name;
    float redZ;
    int redOrder;
    float blueZ;
    int blueOrder;
    Pixel seen;
};

class SpriteDrawOrderTest : public RenderPixelTest,
                            public ::testing::WithParamInterface<OrderCase> {};

TEST_P(SpriteDrawOrderTest, NearerOrHigherSortedSpriteCoversTheOther) {
    const OrderCase& c = GetParam();
    // Red covers columns 70 to 89 and blue, half a unit to the right, 75 to 94. The probes fall at
    // column 82, where both lie, at 72, where only red does, and at 93, where only blue does.
    Sprite("red.svg", {0, 0, c.redZ}).sortingOrder = c.redOrder;
    Sprite("blue.svg", {0.5f, 0, c.blueZ}).sortingOrder = c.blueOrder;
    Render();
    EXPECT_TRUE(Near(At(0.2f, 0), c.seen)) << "where both overlap";
    EXPECT_TRUE(Near(At(-0.8f, 0), RED));
    EXPECT_TRUE(Near(At(1.3f, 0), BLUE));
}

// A smaller z is nearer to the camera. Depth decides first, so red at z 0 covers blue at z 5 even
// though blue has sorting order 10. Sorting order counts at equal depth, and if that ties too, the
// sprite enabled later wins, which is blue because it is created second.
INSTANTIATE_TEST_SUITE_P(Cases, SpriteDrawOrderTest,
                         ::testing::Values(OrderCase{"BlueNearer", 5, 0, 0, 0, BLUE},
                                           OrderCase{"RedNearer", 0, 0, 5, 0, RED},
                                           OrderCase{"NearerWinsOverOrder", 0, 0, 5, 10, RED},
                                           OrderCase{"SameDepthHigherOrder", 0, 3, 0, 1, RED},
                                           OrderCase{"SameDepthLaterEnabled", 0, 0, 0, 0, BLUE}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RenderPixelTest, CullingMaskHidesLayersTheCameraDoesNotShow) {
    const int layer = 8;
    Sprite("red.svg", {-3, 0, 0}).gameObject()->SetLayer(layer);
    Sprite("blue.svg", {3, 0, 0});
    // One bit per layer: with layer 8 this clears the bit worth 256 and leaves the others set.
    // Blue stays on its default layer, so it remains visible.
    camera->cullingMask = ~(1u << layer);
    Render();
    EXPECT_TRUE(Near(At(-3, 0), BLACK));
    EXPECT_TRUE(Near(At(3, 0), BLUE));

    // Now only layer 8 is shown. Blue's place turning black also proves that a new frame replaces
    // the last one instead of drawing over it.
    camera->cullingMask = 1u << layer;
    Render();
    EXPECT_TRUE(Near(At(-3, 0), RED));
    EXPECT_TRUE(Near(At(3, 0), BLACK));
}

TEST_F(RenderPixelTest, CameraViewportClipsWhatItDraws) {
    // The viewport is the left half of the area, columns 0 to 79. The sprite is 30 x 30 units,
    // larger than the whole 16 x 12 view, so only clipping can keep it out of the right half.
    camera->rect = {0.0f, 0.0f, 0.5f, 1.0f};
    Sprite("red.svg", {0, 0, 0}, {30, 30});
    Render();
    EXPECT_TRUE(Near(offscreen.PixelAt(10, 60), RED));
    // The camera's background is opaque black with alpha 255, so an alpha of 0 shows that the
    // background was not painted there either.
    EXPECT_EQ(offscreen.PixelAt(150, 60).a, 0) << "right of the viewport nothing is drawn";
}

struct OutlineCase {
    float width;        // world units
    int outsidePixels;  // probed this far right of the sprite's edge
    Pixel seen;
};

class SpriteOutlineTest : public RenderPixelTest,
                          public ::testing::WithParamInterface<OutlineCase> {};

// At 10 pixels per unit, a width of 0.3 reaches 3 pixels past the edge, columns 90 to 92: the
// probe at 91 is gold and the one at 94 is black. A width of 0.6 reaches column 95, so 94 is gold
// and 98 is black. The colour is not set here, so the material's default shows.
TEST_P(SpriteOutlineTest, OutlineWidthDecidesHowFarTheRimReaches) {
    const OutlineCase& c = GetParam();
    Sprite("red.svg", {0, 0, 0}).material().SetFloat(engine::Material::OUTLINE, c.width);
    Render();
    // The sprite spans pixels 70..89 across.
    EXPECT_TRUE(Near(offscreen.PixelAt(89 + c.outsidePixels, 60), c.seen, 6));
    EXPECT_TRUE(Near(offscreen.PixelAt(80, 60), RED)) << "the outline stays behind the picture";
}

INSTANTIATE_TEST_SUITE_P(Widths, SpriteOutlineTest,
                         ::testing::Values(OutlineCase{0.0f, 2, BLACK},
                                           OutlineCase{0.3f, 2, OUTLINE_GOLD},
                                           OutlineCase{0.3f, 5, BLACK},
                                           OutlineCase{0.6f, 5, OUTLINE_GOLD},
                                           OutlineCase{0.6f, 9, BLACK}));

// The same sprite is drawn again at each width, and the comparisons are strict: every step has to
// add pixels beyond the picture, whatever the exact shape of the rim.
TEST_F(RenderPixelTest, WiderOutlineColoursMorePixels) {
    SpriteRenderer& sprite = Sprite("red.svg", {0, 0, 0});
    std::vector<int> counts;
    for (float width : {0.0f, 0.2f, 0.5f}) {
        sprite.material().SetFloat(engine::Material::OUTLINE, width);
        Render();
        counts.push_back(CountNot(BLACK));
    }
    EXPECT_LT(counts[0], counts[1]);
    EXPECT_LT(counts[1], counts[2]);
}

struct BlendCase {
    const char* art;
    float alpha;  // of the sprite's colour
    Pixel seen;   // over a blue background
};

class SpriteBlendTest : public RenderPixelTest, public ::testing::WithParamInterface<BlendCase> {};

// Over opaque blue, a red of opacity a gives 255 x a of red and 255 x (1 - a) of blue: 0.25 gives
// 64 and 191. Opacity in the picture and in the sprite's colour multiply, so the half-clear
// picture at alpha 0.5 gives that same result. The final alpha stays 255 because the background is
// opaque.
TEST_P(SpriteBlendTest, TranslucentPicturesMixWithWhatIsBehind) {
    const BlendCase& c = GetParam();
    camera->backgroundColor = {0, 0, 1, 1};
    Sprite(c.art, {0, 0, 0}).color = engine::Color::White().WithAlpha(c.alpha);
    Render();
    EXPECT_TRUE(Near(At(0, 0), c.seen, 4));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SpriteBlendTest,
    ::testing::Values(BlendCase{"red.svg", 1.0f, {255, 0, 0, 255}},
                      BlendCase{"red.svg", 0.5f, {128, 0, 127, 255}},
                      BlendCase{"red.svg", 0.25f, {64, 0, 191, 255}},
                      BlendCase{"red.svg", 0.0f, {0, 0, 255, 255}},
                      BlendCase{"red_half_clear.svg", 1.0f, {128, 0, 127, 255}},
                      BlendCase{"red_half_clear.svg", 0.5f, {64, 0, 191, 255}}));

struct FlipCase {
    const char* name;
    const char* art;
    Vec2 textureScale;
    float rollDegrees;  // the object's rotation about z, counter-clockwise
    // Probed 0.5 units from the centre towards (dx, dy): red there, green opposite.
    Vec2 redSide;
};

class SpriteFlipTest : public RenderPixelTest, public ::testing::WithParamInterface<FlipCase> {};

// The probes lie 5 pixels either side of the centre, well away from the seam between the colours.
// A turn of 90 degrees counter-clockwise takes the left side (-1, 0) to the bottom (0, -1), which
// is where red is expected.
TEST_P(SpriteFlipTest, TextureScaleAndRotationTurnThePicture) {
    const FlipCase& c = GetParam();
    SpriteRenderer& sprite = Sprite(c.art, {0, 0, 0});
    sprite.material().textureScale = c.textureScale;
    sprite.transform()->SetLocalEulerAngles({0, 0, c.rollDegrees});
    Render();
    EXPECT_TRUE(Near(At(c.redSide.x * 0.5f, c.redSide.y * 0.5f), RED, 8));
    EXPECT_TRUE(Near(At(-c.redSide.x * 0.5f, -c.redSide.y * 0.5f), GREEN, 8));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SpriteFlipTest,
    ::testing::Values(FlipCase{"Plain", "left_red_right_green.svg", {1, 1}, 0, {-1, 0}},
                      FlipCase{"MirroredX", "left_red_right_green.svg", {-1, 1}, 0, {1, 0}},
                      FlipCase{"MirroredXKeepsY", "left_red_right_green.svg", {-1, -1}, 0, {1, 0}},
                      FlipCase{"PlainTop", "top_red_bottom_green.svg", {1, 1}, 0, {0, 1}},
                      FlipCase{"MirroredY", "top_red_bottom_green.svg", {1, -1}, 0, {0, -1}},
                      FlipCase{"QuarterTurn", "left_red_right_green.svg", {1, 1}, 90, {0, -1}},
                      FlipCase{"QuarterTurnBack", "left_red_right_green.svg", {1, 1}, -90, {0, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

// A small dot near the top left of an otherwise empty picture: the empty margins are left
// out of the drawing, and what remains must still land where the whole picture says.
struct MarginCase {
    const char* name;
    Vec2 textureScale;
    float rollDegrees;
    Vec2 pivot;
    engine::FillMethod fill;
    float amount;
    Vec2 probe;  // world point
    bool red;
};

class SpriteMarginTest : public RenderPixelTest,
                         public ::testing::WithParamInterface<MarginCase> {};

// The 4 x 4 sprite spans -2 to 2, so the dot lies at x -1.6 to -0.8 and y 0.8 to 1.6, centred on
// (-1.2, 1.2). Turned 90 degrees about the centre, that becomes (-1.2, -1.2). With the pivot on
// the lower left corner, the dot is at (0.8, 3.2) from it and turns to (-3.2, 0.8).
TEST_P(SpriteMarginTest, PartOfAPictureLandsWhereTheWholePictureWould) {
    const MarginCase& c = GetParam();
    SpriteRenderer& sprite = Sprite("dot_top_left.svg", {0, 0, 0}, {4, 4});
    sprite.material().textureScale = c.textureScale;
    sprite.transform()->SetLocalEulerAngles({0, 0, c.rollDegrees});
    sprite.pivot = c.pivot;
    sprite.fillMethod = c.fill;
    sprite.fillAmount = c.amount;
    Render();
    EXPECT_TRUE(Near(At(c.probe.x, c.probe.y), c.red ? RED : BLACK, 8));
    EXPECT_EQ(CountNot(BLACK) > 0, c.red) << "nothing shows anywhere else";
}

constexpr Vec2 UPRIGHT{1, 1};
constexpr Vec2 MIRROR_X{-1, 1};
constexpr Vec2 MIRROR_Y{1, -1};
constexpr Vec2 CENTRE{0.5f, 0.5f};
constexpr auto WHOLE = engine::FillMethod::None;
constexpr auto BAR = engine::FillMethod::Horizontal;
constexpr auto COLUMN = engine::FillMethod::Vertical;

// The fill cuts the sprite as it appears, after mirroring. The dot sits at 20% of the width,
// inside the left half; mirrored in x it moves to 80% and is cut away. In the column cases it
// starts near the top and is hidden, and mirroring in y brings it down into the visible half.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpriteMarginTest,
    ::testing::Values(
        MarginCase{"Plain", UPRIGHT, 0, CENTRE, WHOLE, 1, {-1.2f, 1.2f}, true},
        MarginCase{"MirroredX", MIRROR_X, 0, CENTRE, WHOLE, 1, {1.2f, 1.2f}, true},
        MarginCase{"MirroredY", MIRROR_Y, 0, CENTRE, WHOLE, 1, {-1.2f, -1.2f}, true},
        MarginCase{"Turned", UPRIGHT, 90, CENTRE, WHOLE, 1, {-1.2f, -1.2f}, true},
        MarginCase{"TurnedOnCorner", UPRIGHT, 90, {0, 0}, WHOLE, 1, {-3.2f, 0.8f}, true},
        MarginCase{"LeftHalf", UPRIGHT, 0, CENTRE, BAR, 0.5f, {-1.2f, 1.2f}, true},
        MarginCase{"LeftHalfMirrored", MIRROR_X, 0, CENTRE, BAR, 0.5f, {1.2f, 1.2f}, false},
        MarginCase{"BottomHalf", UPRIGHT, 0, CENTRE, COLUMN, 0.5f, {-1.2f, 1.2f}, false},
        MarginCase{"BottomHalfMirrored", MIRROR_Y, 0, CENTRE, COLUMN, 0.5f, {-1.2f, -1.2f}, true}),
    [](const auto& info) { return std::string(info.param.name); });

struct FillCase {
    const char* name;
    engine::FillMethod method;
    float amount;
    bool clockwise;
    // Which quarters of the sprite show, probed at (+-0.5, +-0.5) units.
    bool topLeft, topRight, bottomLeft, bottomRight;
};

class SpriteFillTest : public RenderPixelTest, public ::testing::WithParamInterface<FillCase> {};

// Each probe sits in the middle of one quarter of the sprite, at pixel 75 or 85 across and 55 or
// 65 up, so a cut along the centre lines never passes through one.
TEST_P(SpriteFillTest, FillShowsOnlyItsPartOfThePicture) {
    const FillCase& c = GetParam();
    SpriteRenderer& sprite = Sprite("red.svg", {0, 0, 0});
    sprite.fillMethod = c.method;
    sprite.fillAmount = c.amount;
    sprite.fillClockwise = c.clockwise;
    Render();
    auto expect = [](bool shown) { return shown ? RED : BLACK; };
    EXPECT_TRUE(Near(At(-0.5f, 0.5f), expect(c.topLeft), 8)) << "top left";
    EXPECT_TRUE(Near(At(0.5f, 0.5f), expect(c.topRight), 8)) << "top right";
    EXPECT_TRUE(Near(At(-0.5f, -0.5f), expect(c.bottomLeft), 8)) << "bottom left";
    EXPECT_TRUE(Near(At(0.5f, -0.5f), expect(c.bottomRight), 8)) << "bottom right";
}

// Horizontal fill grows from the left and vertical fill from the bottom. Radial fill starts at the
// top: a quarter clockwise shows the top right and a quarter the other way the top left, while
// three quarters clockwise leaves only the top left empty. With no fill method the amount is
// ignored, so 0.3 still shows everything.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpriteFillTest,
    ::testing::Values(
        FillCase{"Whole", engine::FillMethod::None, 0.3f, true, true, true, true, true},
        FillCase{"HorizontalHalf", engine::FillMethod::Horizontal, 0.5f, true, true, false, true,
                 false},
        FillCase{"VerticalHalf", engine::FillMethod::Vertical, 0.5f, true, false, false, true,
                 true},
        FillCase{"HorizontalEmpty", engine::FillMethod::Horizontal, 0.0f, true, false, false, false,
                 false},
        FillCase{"RadialQuarterClockwise", engine::FillMethod::Radial360, 0.25f, true, false, true,
                 false, false},
        FillCase{"RadialQuarterAgainstTheClock", engine::FillMethod::Radial360, 0.25f, false, true,
                 false, false, false},
        FillCase{"RadialThreeQuarters", engine::FillMethod::Radial360, 0.75f, true, false, true,
                 true, true},
        FillCase{"RadialFull", engine::FillMethod::Radial360, 1.0f, true, true, true, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RenderPixelTest, RadialFillKeepsTheSpriteColour) {
    SpriteRenderer& sprite = Sprite("red.svg", {0, 0, 0});
    sprite.fillMethod = engine::FillMethod::Radial360;
    sprite.fillAmount = 0.5f;
    sprite.color = {1, 1, 1, 0.5f};
    Render();
    // The probe is at three o'clock, the middle of the first half turn clockwise. Red at half
    // opacity over black gives 128, so a radial fill that dropped the sprite's alpha would show
    // 255 here.
    EXPECT_TRUE(Near(At(0.5f, 0), {128, 0, 0, 255}, 4));
}

class MissingArtTest : public RenderPixelTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(MissingArtTest, DrawsThePlaceholderAndReportsTheFileOnce) {
    const std::string file = GetParam();
    // Two sprites of different sizes over two frames ask for the file again and again, yet one
    // message is expected: reporting goes by file, not by sprite, size or frame.
    Sprite(file, {-3, 0, 0}, {4, 4});
    Sprite(file, {3, 0, 0}, {2, 2});
    Render();
    Render();
    EXPECT_EQ(ErrorsMentioning(file), 1);
    std::set<std::pair<int, int>> colours;
    for (int x = 0; x < 40; ++x) {
        Pixel p = offscreen.PixelAt(40 + x - 20, 60 + x / 2 - 10);
        colours.insert({p.r, p.b});
    }
    EXPECT_TRUE(colours.count({MAGENTA.r, MAGENTA.b}) > 0) << "magenta checks";
    EXPECT_TRUE(colours.count({0, 0}) > 0) << "black checks";
}

// One file is never written and the other is cut short, so failing to open and failing to parse
// must end in the same way.
INSTANTIATE_TEST_SUITE_P(Files, MissingArtTest, ::testing::Values("missing.svg", "broken.svg"));

// The anchor (-2, -1) maps to pixel (60, 50). The letters are 20 pixels high, so ink may reach 70,
// with 2 pixels to spare.
TEST_F(RenderPixelTest, TextIsDrawnAtItsAnchorInItsColour) {
    GameObject* label = GameObject::Create("Label");
    label->transform().SetPosition({-2, -1, 0});
    auto& text = label->AddComponent<engine::TextMesh>();
    text.text = "Gillwick";
    text.characterSize = 2.0f;  // 20 pixels
    text.anchor = engine::TextMesh::Anchor::LowerLeft;
    text.color = {0, 1, 0, 1};
    Render();
    RgbaImage image = offscreen.Capture();
    int inked = 0;
    int misplaced = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            Pixel p = image.At(x, y);
            if (p == BLACK) {
                continue;
            }
            ++inked;
            // Smoothed edges mix green with black and so change only the green channel; red or
            // blue in an inked pixel would mean the wrong text colour.
            EXPECT_EQ(p.r, 0);
            EXPECT_EQ(p.b, 0);
            // Turns a capture row into a height from the bottom: row 69 becomes 119 - 69 = 50, the
            // level of the anchor.
            int up = HEIGHT - 1 - y;
            misplaced += (x < 60 || up < 50 || up > 72) ? 1 : 0;
        }
    }
    EXPECT_GT(inked, 100);
    EXPECT_EQ(misplaced, 0) << "ink lies right of and above the lower-left anchor (60, 50)";
    EXPECT_TRUE(errors.empty());
}

// Green letters over black with a blue rim: what of the rim and of the letters shows.
struct TextInk {
    int rimPixels = 0;  // blue with no green: the rim alone
    long rimBlue = 0;   // all the blue, a measure of how strong the rim is
    int letterPixels = 0;
};

class TextOutlineTest : public RenderPixelTest {
  protected:
    TextOutlineTest() {
        text.text = "Gillwick";
        text.characterSize = 2.0f;  // 20 pixels
    }

    // Sets the width and both colours on each call, so a result does not depend on what was drawn
    // before. The alpha goes to the letters only, which lets a test see whether the rim follows
    // it.
    TextInk Draw(float width, engine::Color outline, float alpha = 1.0f) {
        text.outlineWidth = width;
        text.outlineColor = outline;
        text.color = engine::Color{0, 1, 0, alpha};
        Render();
        TextInk ink;
        RgbaImage image = offscreen.Capture();
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                Pixel p = image.At(x, y);
                // Where the rim meets a letter's smoothed edge, blue and green mix. Such pixels
                // add to rimBlue but are not counted as rim alone.
                ink.rimPixels += p.b > 0 && p.g == 0 ? 1 : 0;
                ink.rimBlue += p.b;
                // The limit of 200 keeps nearly solid letter pixels and leaves out smoothed edges.
                // Letters drawn at alpha 0.5 over black reach only about 128, so this count means
                // something only for opaque text.
                ink.letterPixels += p.g > 200 ? 1 : 0;
            }
        }
        return ink;
    }

    // Created after the base fixture, so the runtime and the camera already exist, and before the
    // constructor body above fills in the text.
    engine::TextMesh& text = GameObject::Create("Label")->AddComponent<engine::TextMesh>();
};

TEST_F(TextOutlineTest, RimLiesAroundTheLettersAndGrowsWithItsWidth) {
    const engine::Color blue{0, 0, 1, 1};
    const TextInk none = Draw(0.0f, blue);
    const TextInk thin = Draw(0.05f, blue);
    const TextInk wide = Draw(0.2f, blue);
    EXPECT_EQ(none.rimBlue, 0);
    EXPECT_GT(thin.rimPixels, 50);
    // Multiplying before dividing keeps the factor at one and a half in whole numbers: 51 gives
    // 153 / 2 = 76, whereas 3 / 2 on its own would be 1.
    EXPECT_GT(wide.rimPixels, thin.rimPixels * 3 / 2);
    // The rim is drawn behind: every letter keeps its full colour.
    EXPECT_EQ(thin.letterPixels, none.letterPixels);
    EXPECT_EQ(wide.letterPixels, none.letterPixels);
}

// The rim colour is fully opaque in the first three draws, so any weakening comes from the text's
// own alpha. The last draw turns this round, with opaque letters and a clear rim.
TEST_F(TextOutlineTest, RimFadesWithTheText) {
    const engine::Color blue{0, 0, 1, 1};
    const TextInk full = Draw(0.1f, blue);
    const TextInk half = Draw(0.1f, blue, 0.5f);
    const TextInk gone = Draw(0.1f, blue, 0.0f);
    EXPECT_LT(half.rimBlue, full.rimBlue);
    EXPECT_GT(half.rimBlue, 0);
    EXPECT_EQ(gone.rimBlue, 0);
    EXPECT_EQ(Draw(0.1f, engine::Color::Clear()).rimBlue, 0) << "a clear rim draws nothing";
}

TEST_F(RenderPixelTest, CyrillicLettersHaveRealGlyphs) {
    auto& text = GameObject::Create("Label")->AddComponent<engine::TextMesh>();
    text.characterSize = 3.0f;
    // Returns the bytes of the whole frame by value, as the captured image is a temporary.
    // Position, size and colour stay the same between calls, so two frames differ only if the
    // glyphs do.
    auto inkOf = [&](const char* utf8) {
        text.text = utf8;
        Render();
        return offscreen.Capture().bytes;
    };
    // An unassigned code point shows what the font draws when it has no glyph. A letter that the
    // font lacks would give this very frame.
    auto missingGlyph = inkOf("\xCD\xB8");  // U+0378, no character at all
    EXPECT_NE(inkOf("\xD0\x96"), missingGlyph) << "Ж";
    EXPECT_NE(inkOf("\xD1\x91"), missingGlyph) << "ё";
    // Guards against both letters sharing one wrong glyph, which the two checks above would let
    // through.
    EXPECT_NE(inkOf("\xD0\x96"), inkOf("\xD1\x91"));
}

// A box height of 0 sets no limit on height; the expected line count is that of the text after
// fitting.
struct BoxedTextCase {
    const char* name;
    const char* text;
    Vec2 box;
    engine::TextMesh::Overflow overflow;
    int lines;
};

class BoxedTextTest : public RenderPixelTest,
                      public ::testing::WithParamInterface<BoxedTextCase> {};

// Set 2 units (20 pixels) high at the centre, each text is too large for its box at that size.
TEST_P(BoxedTextTest, KeepsItsInkInsideItsBoxAsMeasured) {
    const BoxedTextCase& c = GetParam();
    // Put in place before the text is drawn or measured, so that Fitted works with the font's own
    // widths. Without it the size comparisons below would mean nothing, hence the ASSERT.
    ASSERT_TRUE(engine::SdlTextMetrics::InstallInto(runtime.Service<engine::TextMeasure>()));
    auto& text = GameObject::Create("Label")->AddComponent<engine::TextMesh>();
    text.text = c.text;
    text.characterSize = 2.0f;
    text.bold = true;
    text.box = c.box;
    text.overflow = c.overflow;
    text.color = {0, 1, 0, 1};
    Render();
    RgbaImage image = offscreen.Capture();
    // The bounds start inside out, so the first inked pixel sets all four. With no ink, right
    // stays -1 and left 160, which the assertion after the loop catches.
    int left = WIDTH;
    int right = -1;
    int top = HEIGHT;
    int bottom = -1;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (image.At(x, y) != BLACK) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    ASSERT_GE(right, left) << "nothing drawn";
    const engine::TextFit::Result& fitted = text.Fitted();
    // Wrapping puts a newline into the fitted text at each break, so one newline means two lines.
    EXPECT_EQ(static_cast<int>(std::count(fitted.text.begin(), fitted.text.end(), '\n')) + 1,
              c.lines);
    const float inkWidth = static_cast<float>(right - left + 1);
    const float inkHeight = static_cast<float>(bottom - top + 1);
    // Ink lies within the glyphs' advances and line heights, which are what is measured; a
    // pixel of smoothing either side.
    EXPECT_LE(inkWidth, c.box.x * 10.0f + 2.0f);
    EXPECT_LE(inkWidth, fitted.size.x * 10.0f + 2.0f);
    // The upper limits alone would accept a measure that is far too large. For a fitted width of 6
    // units, or 60 pixels, the ink must be between 51 and 62 pixels wide.
    EXPECT_GE(inkWidth, fitted.size.x * 10.0f * 0.85f) << "the measure is the font's own";
    EXPECT_LE(inkHeight, fitted.size.y * 10.0f + 2.0f);
    if (c.box.y > 0.0f) {
        EXPECT_LE(inkHeight, c.box.y * 10.0f + 2.0f);
    }
}

// The first box is 60 pixels wide with no height limit, so width alone forces the shrinking; in
// the second, 12 pixels of height do it. The third is 50 pixels high, room for two lines of 20. In
// the escaped text the comma ends the last escape: a letter from a to f or a digit right after it
// would be read as part of the number.
INSTANTIATE_TEST_SUITE_P(
    Cases, BoxedTextTest,
    ::testing::Values(
        BoxedTextCase{"Shrunk",
                      "\xD0\x9D\xD0\xB0\xD0\xB6\xD0\xBC\xD0\xB8, tap",
                      {6.0f, 0.0f},
                      engine::TextMesh::Overflow::Shrink,
                      1},
        BoxedTextCase{
            "ShrunkToItsHeight", "Gillwick", {12.0f, 1.2f}, engine::TextMesh::Overflow::Shrink, 1},
        BoxedTextCase{"Wrapped", "Tap to play", {8.0f, 5.0f}, engine::TextMesh::Overflow::Wrap, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RenderPixelTest, RedrawingTheSameFrameRasterisesNothingNew) {
    SpriteRenderer& fish = Sprite("red.svg", {0, 0, 0});
    auto& text = GameObject::Create("Label")->AddComponent<engine::TextMesh>();
    text.text = "Score 10";
    Render();
    // The first frame has to rasterise its pictures, so its count is the baseline and only later
    // growth is checked.
    int first = offscreen.device().rasterizeCount();
    Render();
    EXPECT_EQ(offscreen.device().rasterizeCount(), first);
    // 20 pixels become 21, and the picture already made is used again. At 4 units, 40 pixels, the
    // next change needs a picture of a new size, and exactly one is made for the sprite.
    fish.size = {2.1f, 2.1f};  // grows a little: same size step
    Render();
    EXPECT_EQ(offscreen.device().rasterizeCount(), first);
    fish.size = {4, 4};
    Render();
    EXPECT_EQ(offscreen.device().rasterizeCount(), first + 1);
}

TEST_F(RenderPixelTest, NonsenseNumbersDrawNothingAndDoNotCrash) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Leaves a black frame behind. The draws below go straight to the device with no clearing in
    // between, so anything that any of them painted would still be there for the final count.
    Render();
    engine::SdlRenderDevice& device = offscreen.device();
    for (Vec2 size : {Vec2{nan, 10}, Vec2{10, inf}, Vec2{-inf, -inf}}) {
        engine::SpriteDraw sprite;
        sprite.texture = "red.svg";
        sprite.position = {80, 60};
        sprite.size = size;
        device.DrawSprite(sprite);
    }
    engine::SpriteDraw lost;
    lost.texture = "red.svg";
    lost.size = {10, 10};
    lost.position = {nan, 60};
    device.DrawSprite(lost);
    // Back to a finite position, so that the endless outline is the only bad number in this draw.
    // The clear colour keeps the sprite itself from showing.
    lost.position = {80, 60};
    lost.outlineWidth = inf;
    lost.color.a = 0.0f;
    device.DrawSprite(lost);
    // 1e30 is finite, so a test for infinity or NaN alone would let it through, yet it is far too
    // large for an int, and C++ leaves such a conversion undefined.
    for (float height : {nan, inf, 1e30f}) {
        engine::TextDraw text;
        text.text = "Gillwick";
        text.position = {80, 60};
        text.pixelHeight = height;
        text.color = {0, 0, 0, 1};  // black on black: only a crash would show
        device.DrawText(text);
    }
    EXPECT_EQ(CountNot(BLACK), 0);
}

// Tries every size from 1 to 3000 pixels in tenths. For 100 pixels the side must be from 100 to
// 126: never smaller, so pictures are not enlarged, and little larger, so memory is not wasted.
// ASSERT stops at the first bad size instead of reporting thousands.
TEST(SdlRenderDeviceBuckets, SizeStepsAreNeverSmallerAndAtMostAQuarterLarger) {
    std::set<int> steps;
    for (int tenths = 10; tenths <= 30000; ++tenths) {
        float pixels = tenths / 10.0f;
        int side = engine::SdlRenderDevice::BucketSide(pixels);
        ASSERT_GE(side, pixels) << pixels;
        ASSERT_LE(side, std::ceil(pixels * 1.25f) + 1) << pixels;
        if (pixels > 64) {
            steps.insert(side);
        }
    }
    // From 64 to 3000 is a factor of about 47, which steps of a quarter cover in about 18, so 30
    // leaves some slack while ruling out a separate picture for nearly every size.
    EXPECT_LT(steps.size(), 30u) << "few distinct sizes for a growing fish";
}

TEST(SdlRenderDeviceCache, StaysWithinItsBudgetDroppingTheOldest) {
    TempFolder art;
    art.Write("a.svg", Square("#ff0000"));
    const std::size_t budget = 8000;  // a 39 x 39 picture and a little more
    OffscreenRenderer offscreen(64, 64, art.Path(), budget);
    engine::SdlRenderDevice& device = offscreen.device();
    engine::SpriteDraw draw;
    draw.texture = "a.svg";
    draw.position = {32, 32};
    // The sides run 10, 13 and so on to 37. At four bytes a pixel these ten pictures need at least
    // 25060 bytes together, over three times the budget, so old ones have to be dropped along the
    // way. The total is checked after each draw, not just at the end.
    for (float side = 10; side < 40; side += 3) {
        draw.size = {side, side};
        device.DrawSprite(draw);
        EXPECT_LE(device.textureBytes(), budget);
    }
    int made = device.rasterizeCount();
    device.DrawSprite(draw);  // the newest stays
    EXPECT_EQ(device.rasterizeCount(), made);
    draw.size = {10, 10};  // the oldest went
    device.DrawSprite(draw);
    EXPECT_EQ(device.rasterizeCount(), made + 1);
}

class SvgRasterizerTest : public ::testing::Test {
  protected:
    SvgRasterizerTest() {
        engine::Log::SetEchoToStderr(false);
        // The sink is shared by the whole program and holds a pointer to this fixture, so the
        // destructor must remove it while the list still exists. The text is copied into a string
        // because the view need not outlive the call. Messages of every level are kept.
        engine::Log::SetSink(
            [this](engine::Log::Level, std::string_view text) { logged.emplace_back(text); });
    }
    ~SvgRasterizerTest() override {
        engine::Log::SetSink(nullptr);
        engine::Log::SetEchoToStderr(true);
    }
    TempFolder art;
    // Declared after the folder, whose path it takes.
    engine::SvgRasterizer rasterizer{art.Path()};
    std::vector<std::string> logged;
};

TEST_F(SvgRasterizerTest, ReportsTheFilesOwnSizeAndStretchesToTheAskedSize) {
    art.Write("wide.svg", Svg("<rect width=\"120\" height=\"60\" fill=\"#00ff00\"/>"
                              "<rect width=\"60\" height=\"60\" fill=\"#ff0000\"/>",
                              120, 60));
    EXPECT_EQ(rasterizer.NaturalSize("wide.svg"), (Vec2{120, 60}));
    EXPECT_FLOAT_EQ(rasterizer.Aspect("wide.svg"), 2.0f);
    // The picture is squeezed to a third of its width and two thirds of its height, so the red
    // part, 60 of 120 units, ends at column 20. Columns 5 and 34 are well inside red and green.
    RgbaImage image = rasterizer.Rasterize("wide.svg", 40, 40);
    ASSERT_EQ(image.width, 40);
    ASSERT_EQ(image.height, 40);
    EXPECT_TRUE(Near(image.At(5, 20), RED));
    EXPECT_TRUE(Near(image.At(34, 20), GREEN)) << "stretched, not letterboxed";
    EXPECT_TRUE(logged.empty());
}

TEST_F(SvgRasterizerTest, GivesStraightAlpha) {
    art.Write("faint.svg", Square("#ff8000", 0.25));
    RgbaImage image = rasterizer.Rasterize("faint.svg", 8, 8);
    // Straight alpha keeps the colour at full strength and puts the opacity in alpha alone: 0.25 x
    // 255 is about 64. Premultiplied, the same pixel would be (64, 32, 0, 64).
    EXPECT_TRUE(Near(image.At(4, 4), {255, 128, 0, 64}, 3));
}

TEST_F(SvgRasterizerTest, SizeComesFromTheViewBoxWhenWidthAndHeightAreMissing) {
    // With no width or height, the last two viewBox numbers, 30 and 90, have to supply the size.
    art.Write("boxed.svg",
              "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 30 90\">"
              "<rect width=\"30\" height=\"90\" fill=\"red\"/></svg>");
    EXPECT_EQ(rasterizer.NaturalSize("boxed.svg"), (Vec2{30, 90}));
}

// Each of the three calls must return the placeholder at the asked size, byte for byte, while only
// the first may log. The ASSERT on the count comes before logged[0] is read, which would be out of
// bounds on an empty list.
TEST_F(SvgRasterizerTest, UnreadableFileIsReportedOnceAndGivesThePlaceholder) {
    for (int i = 0; i < 3; ++i) {
        RgbaImage image = rasterizer.Rasterize("fish/nothere.svg", 32, 32);
        EXPECT_EQ(image.bytes, engine::SvgRasterizer::Placeholder(32, 32).bytes);
    }
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("fish/nothere.svg"), std::string::npos) << logged[0];
    EXPECT_FALSE(rasterizer.IsReadable("fish/nothere.svg"));
}

TEST_F(SvgRasterizerTest, PngHoldsThePicturePixels) {
    // Pixels that are not set are expected to be fully clear, as the check of (1, 0) below shows.
    RgbaImage image(3, 2);
    image.Set(0, 0, RED);
    image.Set(2, 1, {0, 0, 255, 128});
    std::filesystem::path file = art.Path() / "shot.png";
    ASSERT_TRUE(engine::PngWriter::Write(file, image));
    // Reads the file back with cairo rather than the engine's own code, so a mistake in writing
    // cannot be hidden by the same mistake in reading. The deleter frees the surface even when an
    // ASSERT returns early.
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> read(
        cairo_image_surface_create_from_png(file.c_str()), &cairo_surface_destroy);
    // Cairo reports a failed read through the status of the surface and not with a null pointer,
    // so this has to pass before the size and data are used.
    ASSERT_EQ(cairo_surface_status(read.get()), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(read.get()), 3);
    EXPECT_EQ(cairo_image_surface_get_height(read.get()), 2);
    const auto* rows = cairo_image_surface_get_data(read.get());
    int stride = cairo_image_surface_get_stride(read.get());
    // Rows are stride bytes apart, which may be more than width x 4. Each pixel is a 32-bit word
    // in the machine's own byte order with alpha in the top byte, so reading whole words keeps the
    // expected values the same on any machine; memcpy avoids an unaligned or aliased read.
    auto word = [&](int x, int y) {
        std::uint32_t value;
        std::memcpy(&value, rows + y * stride + x * 4, 4);
        return value;
    };
    EXPECT_EQ(word(0, 0), 0xFFFF0000u);
    EXPECT_EQ(word(1, 0), 0x00000000u);
    // Cairo multiplies colour by alpha when it loads a PNG: blue 255 at alpha 128 becomes 128, or
    // 0x80 in both bytes.
    EXPECT_EQ(word(2, 1), 0x80000080u) << "premultiplied half-clear blue";
}

// The writer does not create missing folders. It returns false and logs a single message that
// holds the full path, so the caller learns of the failure both ways.
TEST_F(SvgRasterizerTest, PngIntoAMissingFolderFailsWithTheFileNamed) {
    std::filesystem::path file = art.Path() / "no" / "such" / "shot.png";
    EXPECT_FALSE(engine::PngWriter::Write(file, RgbaImage(2, 2)));
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find(file.string()), std::string::npos) << logged[0];
}

}  // namespace
