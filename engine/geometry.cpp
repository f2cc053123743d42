/*
 * Does the rectangle tests and the affine matrix arithmetic behind the geometry types. Overlap,
 * circle and union work on sorted spans, one per axis, so a rectangle with a negative size still
 * covers the right range. Matrix code treats a to d as the linear part and tx, ty as a shift
 * applied after it. Nothing here keeps state between calls.
 */
#include "engine/geometry.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Vec2::distance(Vec2 o) const {
    return std::hypot(x - o.x, y - o.y);
}

namespace {

struct Span {
    float lo, hi;
};

// Sorts the two edges: x 10 with width -4 gives the span 6 to 10.
Span spanX(const Rect& r) {
    return {std::min(r.minX(), r.maxX()), std::max(r.minX(), r.maxX())};
}
Span spanY(const Rect& r) {
    return {std::min(r.minY(), r.maxY()), std::max(r.minY(), r.maxY())};
}

}  // namespace

bool Rect::containsPoint(Vec2 p) const {
    // Negative sizes are turned away here too, unlike in the span-based tests.
    if (!hasArea()) return false;
    return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY();
}

bool Rect::intersectsRect(const Rect& other) const {
    Span ax = spanX(*this), ay = spanY(*this);
    Span bx = spanX(other), by = spanY(other);
    return ax.lo <= bx.hi && bx.lo <= ax.hi && ay.lo <= by.hi && by.lo <= ay.hi;
}

bool Rect::intersectsCircle(Vec2 centre, float radius) const {
    Span sx = spanX(*this), sy = spanY(*this);
    // The point of the box nearest to the centre.
    float nx = std::clamp(centre.x, sx.lo, sx.hi);
    float ny = std::clamp(centre.y, sy.lo, sy.hi);
    // Inside the box both differences are zero. For a box from 0 to 10 on both axes, centre (13,
    // 14) gives 3 and 4, so radius 5 just touches.
    float dx = centre.x - nx, dy = centre.y - ny;
    return dx * dx + dy * dy <= radius * radius;
}

// A rectangle without area still counts: a default one pulls the result out to include (0, 0).
Rect Rect::unionWith(const Rect& other) const {
    Span ax = spanX(*this), ay = spanY(*this);
    Span bx = spanX(other), by = spanY(other);
    float x0 = std::min(ax.lo, bx.lo), x1 = std::max(ax.hi, bx.hi);
    float y0 = std::min(ay.lo, by.lo), y1 = std::max(ay.hi, by.hi);
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

AffineTransform AffineTransform::operator*(const AffineTransform& o) const {
    AffineTransform r;
    r.a = a * o.a + c * o.b;
    r.b = b * o.a + d * o.b;
    r.c = a * o.c + c * o.d;
    r.d = b * o.c + d * o.d;
    // The other shift passes through this linear part first: a scale of 2 times a shift of 5 gives
    // 10.
    r.tx = a * o.tx + c * o.ty + tx;
    r.ty = b * o.tx + d * o.ty + ty;
    return r;
}

AffineTransform AffineTransform::inverted() const {
    AffineTransform translationOnly{1, 0, 0, 1, -tx, -ty};
    float det = determinant();
    if (det == 0.0f || !std::isfinite(det)) return translationOnly;
    float k = 1.0f / det;
    // A tiny nonzero determinant can still overflow its reciprocal.
    if (!std::isfinite(k)) return translationOnly;
    AffineTransform r;
    r.a = d * k;
    r.b = -b * k;
    r.c = -c * k;
    r.d = a * k;
    // Undoes the shift in the inverted axes: scale 2 with tx 6 gives -3.
    r.tx = (c * ty - d * tx) * k;
    r.ty = (b * tx - a * ty) * k;
    if (!std::isfinite(r.a) || !std::isfinite(r.b) || !std::isfinite(r.c) || !std::isfinite(r.d) ||
        !std::isfinite(r.tx) || !std::isfinite(r.ty)) {
        return translationOnly;
    }
    return r;
}

Rect AffineTransform::applyToRect(const Rect& rect) const {
    // All four corners are needed, since a rotation or a flip can make any of them the extreme
    // one.
    Vec2 p[4] = {apply({rect.minX(), rect.minY()}), apply({rect.maxX(), rect.minY()}),
                 apply({rect.maxX(), rect.maxY()}), apply({rect.minX(), rect.maxY()})};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (const Vec2& q : p) {
        x0 = std::min(x0, q.x);
        x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y);
        y1 = std::max(y1, q.y);
    }
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

}  // namespace engine
