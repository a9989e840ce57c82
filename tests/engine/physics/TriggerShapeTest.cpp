/*
 * Checks the shapes behind trigger contacts: whether two circles or boxes overlap, the bounds
 * around them, and the empty shape that bad numbers give. Hand-made tables cover touching, nesting
 * and turning, where contact at a single point counts as overlap. A separate geometry in double
 * precision, built from Corners, Inside, SegmentsCross and SegmentDistance and joined in
 * ReferenceOverlap, then judges thousands of random pairs. Pairs too close to touching for float
 * and double to agree on are skipped.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/physics/TriggerShape.h"

namespace engine {
namespace {

TriggerShape Circle(float x, float y, float r) {
    return TriggerShape::Circle({x, y}, r);
}
TriggerShape Box(float x, float y, float hx, float hy, float angle = 0.0f) {
    return TriggerShape::Box({x, y}, {hx, hy}, angle);
}

struct OverlapCase {
    const char* name;
    TriggerShape a;
    TriggerShape b;
    bool overlaps;
};

// The numbers sit close to the limit on both sides. A unit box turned 45 degrees has its tip at
// 1.414, so a box starting at 1.5 misses it and one starting at 1.4 meets it. The circle at (4, 5)
// is 3 and 4 away from the corner (1, 1), so its distance of 5 equals its radius. Exact quarter
// turns must give exact contact as well.
TEST(TriggerShapeTest, OverlapTable) {
    const OverlapCase cases[] = {
        {"circles apart", Circle(0, 0, 1), Circle(3.0625f, 0, 2), false},
        {"circles touching", Circle(0, 0, 1), Circle(3, 0, 2), true},
        {"circles crossing diagonally", Circle(0, 0, 1), Circle(1, 1, 0.5f), true},
        {"circle inside circle", Circle(0, 0, 5), Circle(1, 1, 0.5f), true},
        {"boxes sharing an edge", Box(0, 0, 1, 1), Box(2, 0, 1, 1), true},
        {"boxes sharing a corner", Box(0, 0, 1, 1), Box(2, 2, 1, 1), true},
        {"boxes with a gap", Box(0, 0, 1, 1), Box(2.0625f, 0, 1, 1), false},
        {"box inside box", Box(0, 0, 3, 3), Box(0.5f, 0.5f, 1, 1), true},
        {"diamond short of a box", Box(0, 0, 1, 1, 45), Box(2.5f, 0, 1, 1), false},
        {"diamond tip in a box", Box(0, 0, 1, 1, 45), Box(2.4f, 0, 1, 1), true},
        // The bounds of these two overlap; only a rotated axis keeps them apart.
        {"diamonds side by side", Box(0, 0, 1, 1, 45), Box(1.5f, 1.5f, 1, 1, 45), false},
        {"diamonds face to face", Box(0, 0, 1, 1, 45), Box(1.4f, 1.4f, 1, 1, 45), true},
        {"long thin boxes crossed", Box(0, 0, 3, 0.1f), Box(0, 0, 3, 0.1f, 90), true},
        {"thin box past a corner", Box(0, 0, 1, 1), Box(2, 2, 1.5f, 0.1f, -45), false},
        {"thin box over a corner", Box(0, 0, 1, 1), Box(1.05f, 1.05f, 1.5f, 0.1f, -45), true},
        {"flipped box edge to edge", Box(0, 0, 1, 0.5f, 180), Box(2, 0, 1, 0.5f), true},
        {"quarter-turned box edge to edge", Box(0, 0, 1, 0.5f, 90), Box(1.5f, 0, 1, 1), true},
        {"quarter turn given as -270", Box(0, 0, 1, 0.5f, -270), Box(1.5f, 0, 1, 1), true},
        {"quarter turn past the edge", Box(0, 0, 1, 0.5f, 450), Box(1.5625f, 0, 1, 1), false},
        {"circle on a box face", Box(0, 0, 1, 1), Circle(2, 0, 1), true},
        {"circle on a box corner", Box(0, 0, 1, 1), Circle(4, 5, 5), true},
        {"circle off a box corner", Box(0, 0, 1, 1), Circle(1.8f, 1.8f, 1), false},
        {"circle inside a box", Box(0, 0, 1, 1), Circle(0.2f, 0.3f, 0.1f), true},
        {"box inside a circle", Box(0, 0, 0.5f, 0.5f, 30), Circle(0, 0, 10), true},
        {"circle short of a diamond tip", Box(0, 0, 1, 1, 45), Circle(2, 0, 0.5f), false},
        {"circle over a diamond tip", Box(0, 0, 1, 1, 45), Circle(2, 0, 0.6f), true},
        {"circle off a rotated corner", Box(0, 0, 2, 0.5f, 30), Circle(1.6285f, 1.9794f, 0.5f),
         false},
        {"circle on a rotated corner", Box(0, 0, 2, 0.5f, 30), Circle(1.5919f, 1.8428f, 0.5f),
         true},
        {"circle on a rotated face", Box(0, 0, 2, 0.5f, 30), Circle(-0.45f, 0.7794f, 0.5f), true},
        {"mirrored sizes keep their size", Box(0, 0, -1, -1), Circle(1.5f, 0, -0.6f), true},
    };
    for (const OverlapCase& c : cases) {
        EXPECT_EQ(TriggerShape::Overlaps(c.a, c.b), c.overlaps) << c.name;
        // Swapping the arguments makes circle against box run as box against circle too, and the
        // answer must not depend on it.
        EXPECT_EQ(TriggerShape::Overlaps(c.b, c.a), c.overlaps) << c.name << " (swapped)";
    }
}

struct BoundsCase {
    const char* name;
    TriggerShape shape;
    Vec2 min;
    Vec2 max;
};

// A 2 by 1 half size turned by 90 degrees must give bounds of 1 by 2, and a negative half size the
// same bounds as a positive one.
TEST(TriggerShapeTest, BoundsEncloseTheTurnedShape) {
    const float diagonal = std::sqrt(2.0f);
    const BoundsCase cases[] = {
        {"circle", Circle(1, 2, 0.5f), {0.5f, 1.5f}, {1.5f, 2.5f}},
        {"box", Box(1, 2, 2, 1), {-1, 1}, {3, 3}},
        {"quarter-turned box", Box(0, 0, 2, 1, 90), {-1, -2}, {1, 2}},
        {"diamond", Box(0, 0, 1, 1, 45), {-diagonal, -diagonal}, {diagonal, diagonal}},
        {"mirrored box", Box(0, 0, -2, 1), {-2, -1}, {2, 1}},
    };
    for (const BoundsCase& c : cases) {
        const TriggerShape::Aabb& bounds = c.shape.Bounds();
        EXPECT_NEAR(bounds.min.x, c.min.x, 1e-5f) << c.name;
        EXPECT_NEAR(bounds.min.y, c.min.y, 1e-5f) << c.name;
        EXPECT_NEAR(bounds.max.x, c.max.x, 1e-5f) << c.name;
        EXPECT_NEAR(bounds.max.y, c.max.y, 1e-5f) << c.name;
    }
}

TEST(TriggerShapeTest, NumbersThatAreNotFiniteGiveAnEmptyShape) {
    std::vector<std::string> errors;
    Log::SetEchoToStderr(false);
    Log::SetSink([&](Log::Level level, std::string_view text) {
        if (level == Log::Level::Error) {
            errors.emplace_back(text);
        }
    });
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Odd numbers keep these messages apart from any other test's: each is logged only once.
    const TriggerShape bad[] = {
        Circle(nan, 7.25f, 1.5f),
        Circle(3.5f, -2.25f, inf),
        Box(1.75f, 0, 1, 1, nan),
        Box(0.5f, -inf, 2.5f, 1),
    };
    Log::SetSink({});
    Log::SetEchoToStderr(true);

    const TriggerShape everything = Box(0, 0, 1e6f, 1e6f);
    // The shapes in the array are built in order and each logs one error, so errors[i] belongs to
    // bad[i]; the assert also guards that index.
    ASSERT_EQ(errors.size(), std::size(bad));
    for (std::size_t i = 0; i < std::size(bad); ++i) {
        EXPECT_TRUE(bad[i].IsEmpty()) << i;
        EXPECT_FALSE(TriggerShape::Overlaps(bad[i], everything)) << i;
        EXPECT_FALSE(TriggerShape::Overlaps(everything, bad[i])) << i;
        // An empty shape keeps its minimum above its maximum, so a comparison of bounds can't find
        // it touching something.
        EXPECT_GT(bad[i].Bounds().min.x, bad[i].Bounds().max.x) << i;
        EXPECT_NE(errors[i].find("not finite"), std::string::npos) << errors[i];
    }
    EXPECT_TRUE(TriggerShape().IsEmpty());
}

// An independent answer from the corners, in double precision: convex polygons overlap when a
// corner of one lies inside the other or two edges cross; a circle meets a polygon when its
// centre is inside or an edge comes within the radius.
struct Point {
    double x;
    double y;
};

// Holds the numbers in double precision so that the reference works from them directly; for a
// circle, half.x is the radius.
struct RandomShape {
    bool box;
    Point centre;
    Point half;
    float angle;

    // Rounds centre and sizes to float for the tested class. This small loss is one reason why
    // nearly touching pairs can't be judged.
    TriggerShape Shape() const {
        Vec2 c{static_cast<float>(centre.x), static_cast<float>(centre.y)};
        return box ? TriggerShape::Box(c, {static_cast<float>(half.x), static_cast<float>(half.y)},
                                       angle)
                   : TriggerShape::Circle(c, static_cast<float>(half.x));
    }

    // Returns the corners counter-clockwise, an order that Inside relies on. With half sizes 2 and
    // 0.5 and a turn of 90 degrees, the local corner (2, 0.5) goes to (-0.5, 2) from the centre. A
    // negative grow shrinks the box and must stay smaller than its half sizes, or the corners
    // would change places.
    std::array<Point, 4> Corners(double grow) const {
        double radians = angle * 3.14159265358979323846 / 180.0;
        double c = std::cos(radians);
        double s = std::sin(radians);
        double hx = half.x + grow;
        double hy = half.y + grow;
        std::array<Point, 4> corners;
        const Point local[4] = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
        for (int i = 0; i < 4; ++i) {
            corners[i] = {centre.x + c * local[i].x - s * local[i].y,
                          centre.y + s * local[i].x + c * local[i].y};
        }
        return corners;
    }
};

// Positive when b lies to the left of the line from o to a, negative to the right and zero on it:
// (0,0), (1,0), (0,1) gives 1.
double Cross(Point o, Point a, Point b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// A point is inside when it is on the right of no edge; a point on an edge gives zero and counts
// as inside.
bool Inside(Point p, const std::array<Point, 4>& polygon) {
    for (int i = 0; i < 4; ++i) {
        if (Cross(polygon[i], polygon[(i + 1) % 4], p) < 0.0) {
            return false;
        }
    }
    return true;
}

// Each segment's ends must lie on different sides of the other's line, which makes the products of
// the signs negative; an end resting on the other line gives zero and counts too.
bool SegmentsCross(Point a, Point b, Point c, Point d) {
    return Cross(a, b, c) * Cross(a, b, d) <= 0.0 && Cross(c, d, a) * Cross(c, d, b) <= 0.0;
}

double SegmentDistance(Point p, Point a, Point b) {
    double dx = b.x - a.x;
    double dy = b.y - a.y;
    // Finds the nearest place along the segment as a fraction and holds it between its ends. For p
    // (3,1) and a segment from (0,0) to (2,0) the raw value 1.5 becomes 1, so the distance is
    // taken to the end and is 1.414. The ends must differ, or the division has a zero divisor.
    double t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// Grow is added to both shapes, hence twice for two circles, so a negative value asks for a clear
// overlap and a positive one accepts a near miss.
bool ReferenceOverlap(const RandomShape& a, const RandomShape& b, double grow) {
    if (!a.box && !b.box) {
        return std::hypot(a.centre.x - b.centre.x, a.centre.y - b.centre.y) <=
               a.half.x + b.half.x + 2.0 * grow;
    }
    // Two circles are already dealt with, so b is a box here and the swap happens at most once;
    // below this a is always a box.
    if (!a.box) {
        return ReferenceOverlap(b, a, grow);
    }
    std::array<Point, 4> pa = a.Corners(grow);
    if (!b.box) {
        // Needed for a small circle deep in a large box, whose centre is farther from every edge
        // than its radius.
        if (Inside(b.centre, pa)) {
            return true;
        }
        for (int i = 0; i < 4; ++i) {
            if (SegmentDistance(b.centre, pa[i], pa[(i + 1) % 4]) <= b.half.x + grow) {
                return true;
            }
        }
        return false;
    }
    std::array<Point, 4> pb = b.Corners(grow);
    for (int i = 0; i < 4; ++i) {
        // Corners catch a box that lies wholly inside the other, where no edges cross; the edge
        // test below catches thin boxes laid crosswise, where no corner is inside.
        if (Inside(pa[i], pb) || Inside(pb[i], pa)) {
            return true;
        }
        for (int j = 0; j < 4; ++j) {
            if (SegmentsCross(pa[i], pa[(i + 1) % 4], pb[j], pb[(j + 1) % 4])) {
                return true;
            }
        }
    }
    return false;
}

TEST(TriggerShapeTest, AgreesWithCornerGeometryOnRandomPairs) {
    std::mt19937 random(20240611);
    std::uniform_real_distribution<double> position(-3.0, 3.0);
    std::uniform_real_distribution<double> size(0.05, 2.0);
    std::uniform_real_distribution<float> angle(-720.0f, 720.0f);
    auto make = [&] {
        // Braces evaluate their parts from left to right, so the random draws come in a fixed
        // order.
        RandomShape shape{random() % 3 != 0,
                          {position(random), position(random)},
                          {size(random), size(random)},
                          angle(random)};
        if (!shape.box) {
            shape.half.y = shape.half.x;
        }
        return shape;
    };
    int compared = 0;
    int overlapping = 0;
    for (int i = 0; i < 20000; ++i) {
        RandomShape a = make();
        RandomShape b = make();
        // Pairs within rounding of touching may go either way; leave them out.
        bool expected = ReferenceOverlap(a, b, -1e-4);
        // Two circles with a gap of 0.0001 miss each other when shrunk but meet when each grows by
        // 0.0001, so the answers differ and the pair is left out.
        if (expected != ReferenceOverlap(a, b, 1e-4)) {
            continue;
        }
        ++compared;
        overlapping += expected;
        ASSERT_EQ(TriggerShape::Overlaps(a.Shape(), b.Shape()), expected)
            << "pair " << i << ": " << (a.box ? "box" : "circle") << " (" << a.centre.x << ", "
            << a.centre.y << ") half (" << a.half.x << ", " << a.half.y << ") angle " << a.angle
            << " vs " << (b.box ? "box" : "circle") << " (" << b.centre.x << ", " << b.centre.y
            << ") half (" << b.half.x << ", " << b.half.y << ") angle " << b.angle;
    }
    // Both answers must be well represented for the comparison to mean anything.
    EXPECT_GT(overlapping, compared / 5);
    // With 15,000 pairs compared, the overlapping ones must number more than 3,000 and fewer than
    // 12,000; otherwise a function that gives one fixed answer would pass most pairs unnoticed.
    EXPECT_LT(overlapping, compared * 4 / 5);
}

}  // namespace
}  // namespace engine
