/*
 * Converts 1024 x 768 design coordinates and scales to the window by asking the director for its
 * size on each call. Nodes already placed keep their old values until they are placed again.
 */
#include "app/design.h"

#include "engine/director.h"

namespace app {

namespace {
engine::Size win() {
    return engine::director().getWinSize();
}
}  // namespace

float designScaleX() {
    const engine::Size s = win();
    // A square window takes the 1024 divisor here and in designScaleY: 768 x 768 gives 0.75 on
    // both axes.
    return s.width < s.height ? s.width / 768.0f : s.width / 1024.0f;
}

float designScaleY() {
    const engine::Size s = win();
    return s.width > s.height ? s.height / 768.0f : s.height / 1024.0f;
}

float meanScale() {
    return (designScaleX() + designScaleY()) / 2.0f;
}

engine::Vec2 designPoint(float X, float Y) {
    return {designScaleX() * X, designScaleY() * Y};
}

engine::Vec2 windowCentre() {
    const engine::Size s = win();
    return {s.width / 2.0f, s.height / 2.0f};
}

void placeAt(engine::Node* node, float X, float Y) {
    if (node) node->setPosition(designPoint(X, Y));
}

void designScale(engine::Node* node, float k) {
    if (node) node->setScale(k * designScaleX(), k * designScaleY());
}

void placeScaled(engine::Node* node, float X, float Y, float k) {
    placeAt(node, X, Y);
    designScale(node, k);
}

// Ignores orientation, unlike designScaleX and designScaleY: 768 x 1024 gives x 0.75 and y about
// 1.33.
WindowScale windowScale() {
    const engine::Size s = win();
    return {s.width / 1024.0f, s.height / 768.0f};
}

}  // namespace app
