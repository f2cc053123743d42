// The 1024 x 768 design space. Every screen places and scales its nodes through these helpers,
// which compute sx and sy from the window size each time they are needed:
//   sx = W / 768 when W < H, else W / 1024;  sy = H / 768 when W > H, else H / 1024.
// With the exact-fit design resolution both are 1.0.
#pragma once

#include "engine/geometry.h"
#include "engine/node.h"

namespace app {

float designScaleX();
float designScaleY();
// (sx + sy) / 2: scale-to actions that end at the normal size use it.
float meanScale();
// The scene position of a design point: (sx * X, sy * Y).
engine::Vec2 designPoint(float X, float Y);
inline engine::Vec2 designPoint(engine::Vec2 p) {
    return designPoint(p.x, p.y);
}
// A design offset (a probe's distance from a tool) in scene units: (sx * dX, sy * dY).
inline engine::Vec2 designOffset(engine::Vec2 d) {
    return designPoint(d.x, d.y);
}
// The window centre (W / 2, H / 2), the design point (512, 384).
engine::Vec2 windowCentre();

// Places a node at a design position.
void placeAt(engine::Node* node, float X, float Y);
// Design-space scale times k: scale x = k * sx, scale y = k * sy.
void designScale(engine::Node* node, float k = 1.0f);
// Both at once, the most common line of a layout.
void placeScaled(engine::Node* node, float X, float Y, float k = 1.0f);

// Window width / 1024 and height / 768, which some screens compute once on entry.
struct WindowScale {
    float x, y;
};
WindowScale windowScale();

}  // namespace app
