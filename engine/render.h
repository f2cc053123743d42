// What the engine hands to a drawing backend: textured quads with a colour.
//
// The engine computes every corner itself (full transform, rotation inside a non-uniformly
// scaled parent included) in design coordinates, origin bottom left; the backend maps the design
// area onto its pixels and chooses the cheapest exact way to draw each quad.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/geometry.h"

namespace engine {

class Texture;

struct QuadVertex {
    float x, y;  // design coordinates
    float u, v;  // texture coordinates, 0..1, v = 0 is the top row of the picture
};

enum class BlendMode { Alpha, Additive };

struct Quad {
    const Texture* texture = nullptr;  // null: a plain colour quad
    QuadVertex v[4];                   // lower left, lower right, upper right, upper left
    Color4B color;                     // multiplies the picture; a is the opacity
    BlendMode blend = BlendMode::Alpha;
};

// The quad of a rectangle in node space under nodeToWorld. (u0, v0) is the texture coordinate
// of the rectangle's upper-left corner and (u1, v1) that of its lower-right one (v = 0 is the top
// row of the picture), so a whole picture is 0, 0, 1, 1.
Quad texturedQuad(const Texture* texture, const AffineTransform& nodeToWorld, const Rect& local,
                  float u0, float v0, float u1, float v1, Color4B color,
                  BlendMode blend = BlendMode::Alpha);

// Whether a quad may be drawn without blending and give the same pixels: its picture has no pixel
// that is not fully opaque (pictureIsOpaque: a backend asks once, when it uploads the picture),
// it is blended as usual at full opacity, and it is an unturned rectangle over the whole area
// (only a picture that hides everything beneath it is worth the question).
bool pictureIsOpaque(const Texture& texture);
bool hidesTheWholeArea(const Quad& quad, bool pictureOpaque, Size area);

// The quads of one frame, in drawing order.
class RenderQueue {
  public:
    // Room for a busy screen's frame from the start (a frame with more makes the list grow once).
    RenderQueue() { quads_.reserve(512); }
    void clear() { quads_.clear(); }
    void push(const Quad& q) { quads_.push_back(q); }
    const std::vector<Quad>& quads() const { return quads_; }

  private:
    std::vector<Quad> quads_;
};

class RenderBackend {
  public:
    virtual ~RenderBackend() = default;
    // Draws one frame: designSize is the design area that fills the whole output.
    virtual void drawFrame(const RenderQueue& queue, Size designSize) = 0;
    // The texture is about to be freed: drop whatever was made from it.
    virtual void textureDestroyed(const Texture* /*texture*/) {}
};

}  // namespace engine
