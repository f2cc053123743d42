// Points, sizes, rectangles, colours and 2D affine transforms.
#pragma once

#include <cstdint>

namespace engine {

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float k) const { return {x * k, y * k}; }
    constexpr bool operator==(Vec2 o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(Vec2 o) const { return !(*this == o); }
    float distance(Vec2 o) const;
};

struct Size {
    float width = 0.0f;
    float height = 0.0f;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr bool operator==(Size o) const { return width == o.width && height == o.height; }
};

// An axis-aligned rectangle given by its lower-left corner and its size.
//
// containsPoint is inclusive on every edge of a rectangle that has an area; a rectangle of zero
// width or zero height contains no point at all (a button collapsed to zero width answers no
// touch). intersectsRect and intersectsCircle are inclusive and also work for rectangles without
// area: a zero-width rectangle is met by any rectangle that covers its line.
struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(Vec2 o, Size s) : origin(o), size(s) {}

    float minX() const { return origin.x; }
    float maxX() const { return origin.x + size.width; }
    float minY() const { return origin.y; }
    float maxY() const { return origin.y + size.height; }
    float midX() const { return origin.x + size.width * 0.5f; }
    float midY() const { return origin.y + size.height * 0.5f; }
    bool hasArea() const { return size.width > 0.0f && size.height > 0.0f; }

    bool containsPoint(Vec2 p) const;
    bool intersectsRect(const Rect& other) const;
    bool intersectsCircle(Vec2 centre, float radius) const;
    // The smallest rectangle holding both.
    Rect unionWith(const Rect& other) const;
};

struct Color3B {
    uint8_t r = 255, g = 255, b = 255;
    constexpr bool operator==(Color3B o) const { return r == o.r && g == o.g && b == o.b; }
};

struct Color4B {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr bool operator==(Color4B o) const {
        return r == o.r && g == o.g && b == o.b && a == o.a;
    }
};

namespace colors {
constexpr Color3B white{255, 255, 255};
constexpr Color3B black{0, 0, 0};
}  // namespace colors

// x' = a*x + c*y + tx ; y' = b*x + d*y + ty
struct AffineTransform {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static AffineTransform identity() { return {}; }
    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // this after other: (this * other)(p) == this(other(p)).
    AffineTransform operator*(const AffineTransform& other) const;
    float determinant() const { return a * d - b * c; }
    // The inverse transform. A singular transform (a zero scale) has no inverse: it then
    // returns the transform that only undoes the translation, so callers get finite numbers.
    AffineTransform inverted() const;
    // Axis-aligned box of a rectangle under this transform.
    Rect applyToRect(const Rect& r) const;
};

}  // namespace engine
