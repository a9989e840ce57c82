/*
 * Checks how text is shrunk or wrapped to fit a box, first through TextFit alone and then through
 * TextMesh. A metrics class with fixed proportions replaces real fonts, so each expected size
 * follows from simple arithmetic. Measurements are taken at size 1 and scale with the character
 * size. TextMesh gets its metrics from the TextMeasure service, where a test can install others
 * while a label exists.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/render/TextFit.h"
#include "engine/render/TextMeasure.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TextMetrics.h"
#include "support/EngineTest.h"

namespace {

using engine::TextFit;
using engine::Vec2;
using Overflow = engine::TextFit::Overflow;

// Every character half a line height wide, every line one high: sizes can be worked out by hand.
class HalfWidthMetrics : public engine::TextMetrics {
  public:
    // The line count starts at one, so empty text measures 0 by 1. For example, "ab\ncd" gives a
    // longest line of 1.0 and a height of 2.0.
    Vec2 Measure(std::string_view text, bool) override {
        float longest = 0.0f;
        float lines = 1.0f;
        float line = 0.0f;
        for (char c : text) {
            if (c == '\n') {
                lines += 1.0f;
                line = 0.0f;
            } else {
                line += 0.5f;
                longest = std::max(longest, line);
            }
        }
        return {longest, lines};
    }
};

struct FitCase {
    const char* name;
    std::string text;
    // The size asked for, which is also the largest one expected: the cases shrink text but do not
    // enlarge it.
    float size;
    // A side that is zero, negative or not a number sets no limit in that direction.
    Vec2 box;
    Overflow overflow;
    std::string shown;
    float shownSize;
};

// Needs no engine fixture, because Fit is handed its metrics directly.
class TextFitTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(TextFitTest, SetsTheTextAsLargeAsItsBoxAllows) {
    const FitCase& c = GetParam();
    HalfWidthMetrics metrics;
    TextFit::Result fitted = TextFit::Fit(c.text, c.size, c.box, c.overflow, false, metrics);
    EXPECT_EQ(fitted.text, c.shown);
    EXPECT_NEAR(fitted.characterSize, c.shownSize, 1e-4f);
    const Vec2 measured = metrics.Measure(fitted.text, false);
    EXPECT_NEAR(fitted.size.x, measured.x * fitted.characterSize, 1e-4f);
    EXPECT_NEAR(fitted.size.y, measured.y * fitted.characterSize, 1e-4f);
    // False for zero, negative and NaN sides alike, so unlimited directions are left out of the
    // check.
    if (c.box.x > 0.0f) {
        EXPECT_LE(fitted.size.x, c.box.x + 1e-4f);
    }
    if (c.box.y > 0.0f) {
        EXPECT_LE(fitted.size.y, c.box.y + 1e-4f);
    }
}

// Widths are characters times 0.5 times size. "abcd efgh" has 9 characters and is 9 wide at size
// 2, so a box of 4.5 halves the size to 1. "aa bb" is 2.5 wide and fits in 2.6, but " cc" would
// make it 4, so the break falls before "cc". "abcdefgh" is 4 wide and needs size 0.5 in a box of
// 2. Three lines in a height of 2 give 2/3, where "aa bb" would still be 1.67 wide, too much for a
// box of 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextFitTest,
    ::testing::Values(
        FitCase{"FitsAsItIs", "abcd", 1.0f, {3.0f, 1.0f}, Overflow::Shrink, "abcd", 1.0f},
        FitCase{"NoBoxNoLimit", "abcdefgh", 1.0f, {0.0f, 0.0f}, Overflow::Wrap, "abcdefgh", 1.0f},
        FitCase{"ShrinksToTheWidth",
                "abcd efgh",
                2.0f,
                {4.5f, 0.0f},
                Overflow::Shrink,
                "abcd efgh",
                1.0f},
        FitCase{
            "ShrinksToTheHeight", "ab\ncd", 1.0f, {10.0f, 1.0f}, Overflow::Shrink, "ab\ncd", 0.5f},
        FitCase{"WrapsAtTheLastSpaceThatFits",
                "aa bb cc",
                1.0f,
                {2.6f, 0.0f},
                Overflow::Wrap,
                "aa bb\ncc",
                1.0f},
        FitCase{"WrapKeepsItsOwnBreaks",
                "aa\nbb cc",
                1.0f,
                {1.6f, 0.0f},
                Overflow::Wrap,
                "aa\nbb\ncc",
                1.0f},
        FitCase{"WrapShrinksAWordLongerThanTheBox",
                "abcdefgh ab",
                1.0f,
                {2.0f, 0.0f},
                Overflow::Wrap,
                "abcdefgh\nab",
                0.5f},
        // Two lines would have to be set at 0.6 to fit the height; one line fits at 0.95.
        FitCase{"WrapPrefersALargerSizeToMoreLines",
                "aa bb",
                1.0f,
                {2.4f, 1.2f},
                Overflow::Wrap,
                "aa bb",
                0.95f},
        FitCase{"WrapShrinksWhenTheLinesAreTooMany",
                "aa bb cc",
                1.0f,
                {1.0f, 2.0f},
                Overflow::Wrap,
                "aa\nbb\ncc",
                2.0f / 3.0f},
        FitCase{"EmptyText", "", 1.0f, {1.0f, 1.0f}, Overflow::Wrap, "", 1.0f},
        FitCase{"NonsenseBoxIsUnbounded",
                "abcd",
                1.0f,
                {std::numeric_limits<float>::quiet_NaN(), -1.0f},
                Overflow::Wrap,
                "abcd",
                1.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// At size 1 this text would be too wide for the box and would wrap, so unchanged text shows that
// fitting was skipped. Sizes are not compared, since NaN does not equal itself.
TEST(TextFitNonsenseTest, ANonsenseSizeIsLeftAsItIs) {
    HalfWidthMetrics metrics;
    for (float size : {0.0f, -1.0f, std::numeric_limits<float>::infinity(),
                       std::numeric_limits<float>::quiet_NaN()}) {
        TextFit::Result fitted =
            TextFit::Fit("aa bb", size, {1.0f, 1.0f}, Overflow::Wrap, false, metrics);
        EXPECT_EQ(fitted.text, "aa bb");
    }
}

class TextMeshFitTest : public testing_support::EngineTest {
  protected:
    engine::TextMesh& Text(const std::string& shown, engine::TextMesh::Anchor anchor) {
        auto& text = engine::GameObject::Create("Label")->AddComponent<engine::TextMesh>();
        text.text = shown;
        text.characterSize = 1.0f;
        text.anchor = anchor;
        return text;
    }
};

TEST_F(TextMeshFitTest, FollowsTheInstalledMetricsAndTheTextsChanges) {
    engine::TextMesh& text = Text("abcdefgh", engine::TextMesh::Anchor::MiddleLeft);
    text.box = {2.0f, 0.0f};
    const float estimated = text.Fitted().characterSize;
    // With no metrics installed, the width is estimated as a fixed advance for each of the 8
    // characters.
    EXPECT_NEAR(estimated, 2.0f / (8 * engine::TextMeasure::ESTIMATED_ADVANCE), 1e-4f);

    runtime.Service<engine::TextMeasure>().Install(std::make_unique<HalfWidthMetrics>());
    // 8 characters are 4 wide at size 1, twice the box. The label itself was not touched, so a
    // result kept from before the installation would fail here.
    EXPECT_NEAR(text.Fitted().characterSize, 0.5f, 1e-4f);
    text.text = "abcd";
    // "abcd" is exactly 2 wide, so the size returns to the full 1.0 and does not stay at the
    // shrunken value.
    EXPECT_NEAR(text.Fitted().characterSize, 1.0f, 1e-4f);
    text.overflow = engine::TextMesh::Overflow::Wrap;
    text.text = "ab cd ef";
    // "ab cd" would be 2.5 wide in a box of 2, so each word gets its own line.
    EXPECT_EQ(text.Fitted().text, "ab\ncd\nef");
}

TEST_F(TextMeshFitTest, ItsBoundsLieAroundItsAnchor) {
    runtime.Service<engine::TextMeasure>().Install(std::make_unique<HalfWidthMetrics>());
    struct Case {
        engine::TextMesh::Anchor anchor;
        float left, bottom;
    };
    using A = engine::TextMesh::Anchor;
    // The text is 2 wide and 1 high with its anchor at the origin. Hung from the upper left corner
    // it reaches from 0 to 2 across and from -1 to 0 upwards; the other anchors shift that same
    // rectangle.
    for (const Case& c : {Case{A::UpperLeft, 0.0f, -1.0f}, Case{A::MiddleCenter, -1.0f, -0.5f},
                          Case{A::LowerRight, -2.0f, 0.0f}}) {
        const engine::Bounds bounds = Text("abcd", c.anchor).LocalBounds();
        EXPECT_NEAR(bounds.Min().x, c.left, 1e-4f);
        EXPECT_NEAR(bounds.Min().y, c.bottom, 1e-4f);
        EXPECT_NEAR(bounds.Size().x, 2.0f, 1e-4f);
        EXPECT_NEAR(bounds.Size().y, 1.0f, 1e-4f);
    }
}

}  // namespace
