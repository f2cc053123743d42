// Rectangles and transforms: the hit tests every screen relies on.
#include "engine/geometry.h"

#include <gtest/gtest.h>

#include <cmath>

using engine::AffineTransform;
using engine::Rect;
using engine::Vec2;

namespace {

// Checks rectangle hit tests and affine transforms against values worked out by hand. The
// rectangle tests run through tables whose text column is printed when a row fails. Borders count
// as inside throughout, but a box without area behaves differently by question: it contains no
// point, yet it can still meet another box or a circle. The transform tests cover the order of
// composition, inverses including singular ones, and the box around a turned rectangle.
struct PointCase {
    const char* what;
    Rect box;
    Vec2 point;
    bool inside;
};

// The box spans x 10 to 110 and y 20 to 70, so (110, 70) is inside and x 110.01 is not. Inclusive
// comparisons alone would accept a point on a box of zero width, so the missing area has to be
// tested separately.
TEST(RectContains, InclusiveEdgesAndNoPointWithoutArea) {
    const PointCase cases[] = {
        {"centre", {10, 20, 100, 50}, {60, 45}, true},
        {"lower-left corner", {10, 20, 100, 50}, {10, 20}, true},
        {"upper-right corner", {10, 20, 100, 50}, {110, 70}, true},
        {"on the right edge", {10, 20, 100, 50}, {110, 40}, true},
        {"just right of it", {10, 20, 100, 50}, {110.01f, 40}, false},
        {"just below", {10, 20, 100, 50}, {50, 19.99f}, false},
        // A button collapsed to zero width answers no touch, not even on its centre line.
        {"zero width, on its line", {100, 20, 0, 50}, {100, 40}, false},
        {"zero height, on its line", {10, 20, 100, 0}, {50, 20}, false},
        {"a point box, at the point", {5, 5, 0, 0}, {5, 5}, false},
    };
    for (const auto& c : cases) EXPECT_EQ(c.box.containsPoint(c.point), c.inside) << c.what;
}

struct RectCase {
    const char* what;
    Rect a, b;
    bool meet;
};

// A zero size is treated as a line or a point. The line x = 50 lies within 45 to 55 and is met,
// but not within 51 to 61.
TEST(RectIntersects, InclusiveAndWorksWithoutArea) {
    const RectCase cases[] = {
        {"overlap", {0, 0, 10, 10}, {5, 5, 10, 10}, true},
        {"touching edges", {0, 0, 10, 10}, {10, 0, 10, 10}, true},
        {"touching corners", {0, 0, 10, 10}, {10, 10, 5, 5}, true},
        {"apart", {0, 0, 10, 10}, {10.5f, 0, 10, 10}, false},
        {"one inside the other", {0, 0, 100, 100}, {40, 40, 1, 1}, true},
        // A hole of zero width is met by any box covering its line.
        {"zero-width hole crossed", {50, 0, 0, 40}, {45, 10, 10, 10}, true},
        {"zero-width hole missed", {50, 0, 0, 40}, {51, 10, 10, 10}, false},
        // A foam spot shrunk to a point is met by a box that covers the point.
        {"point inside a box", {20, 20, 0, 0}, {10, 10, 20, 20}, true},
        {"point on a box corner", {25, 5, 0, 0}, {20, 0, 5, 5}, true},
        {"point above a box", {20, 20, 0, 0}, {20, 0, 5, 5}, false},
        {"two equal points", {3, 3, 0, 0}, {3, 3, 0, 0}, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.a.intersectsRect(c.b), c.meet) << c.what;
        // The answer must not depend on which box is asked.
        EXPECT_EQ(c.b.intersectsRect(c.a), c.meet) << c.what << " (swapped)";
    }
}

struct CircleCase {
    const char* what;
    Rect box;
    Vec2 centre;
    float radius;
    bool meet;
};

// What counts is the distance from the centre to the nearest point of the box. From (13, 14) that
// is the corner (10, 10), 3 across and 4 up, so 5 away: radius 5 meets it and 4.9 does not.
TEST(RectIntersectsCircle, InclusiveAndWorksWithoutArea) {
    const CircleCase cases[] = {
        {"centre inside", {0, 0, 10, 10}, {5, 5}, 1, true},
        {"touching the right edge", {0, 0, 10, 10}, {20, 5}, 10, true},
        {"short of the right edge", {0, 0, 10, 10}, {20.01f, 5}, 10, false},
        {"near a corner, in reach", {0, 0, 10, 10}, {13, 14}, 5, true},
        {"near a corner, out of reach", {0, 0, 10, 10}, {13, 14}, 4.9f, false},
        {"point box in the circle", {100, 100, 0, 0}, {103, 104}, 5, true},
        {"point box out of it", {100, 100, 0, 0}, {103, 104}, 4.9f, false},
        {"zero radius on an edge", {0, 0, 10, 10}, {10, 3}, 0, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.box.intersectsCircle(c.centre, c.radius), c.meet) << c.what;
}

TEST(RectUnion, HoldsBoth) {
    // Together the boxes span x 0 to 25 and y -5 to 10.
    Rect u = Rect(0, 0, 10, 10).unionWith(Rect(20, -5, 5, 5));
    EXPECT_EQ(u.origin, Vec2(0, -5));
    EXPECT_EQ(u.size, engine::Size(25, 15));
}

TEST(AffineTransform, ComposesAndInverts) {
    // The last two numbers are the translation, the first four the linear part.
    AffineTransform scale{2, 0, 0, 3, 0, 0};
    AffineTransform move{1, 0, 0, 1, 10, 20};
    // "this after other": scale first, then move.
    EXPECT_EQ((move * scale).apply({1, 1}), Vec2(12, 23));
    // Here the move comes first: (1, 1) goes to (11, 21) and is then scaled to (22, 63).
    EXPECT_EQ((scale * move).apply({1, 1}), Vec2(22, 63));

    AffineTransform m = move * scale;
    Vec2 back = m.inverted().apply(m.apply({7, -4}));
    EXPECT_NEAR(back.x, 7, 1e-5);
    EXPECT_NEAR(back.y, -4, 1e-5);
}

// All three matrices have determinant 0, the last because 1 * 4 equals 2 * 2. A division by it
// would give infinities or NaN; instead the inverse just subtracts (30, 40), taking (31, 45) to
// (1, 5).
TEST(AffineTransform, SingularInverseOnlyUndoesTheTranslation) {
    for (AffineTransform m :
         {AffineTransform{0, 0, 0, 1, 30, 40}, AffineTransform{0, 0, 0, 0, 30, 40},
          AffineTransform{1, 2, 2, 4, 30, 40}}) {
        AffineTransform inv = m.inverted();
        Vec2 p = inv.apply({31, 45});
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
        EXPECT_EQ(p, Vec2(1, 5));
    }
}

TEST(AffineTransform, BoxOfATransformedRect) {
    // A quarter turn about the origin: (x, y) -> (y, -x).
    AffineTransform turn{0, -1, 1, 0, 0, 0};
    // The corners land on (0, 0), (0, -100), (50, 0) and (50, -100). The origin must be the lowest
    // x and y among them, not the image of the old origin.
    Rect r = turn.applyToRect(Rect(0, 0, 100, 50));
    EXPECT_EQ(r.origin, Vec2(0, -100));
    EXPECT_EQ(r.size, engine::Size(50, 100));
}

}  // namespace
