// The floor for drawing: the quads of one frame drawn by a minimal hand-written SDL loop, the
// way a program that knew its pictures in advance would draw them. Which call each quad needs
// and its rectangles or corners are worked out beforehand (outside the timing); drawing clears
// the output and makes one SDL call for each visible quad: SDL_RenderCopyF for an unrotated
// picture, SDL_RenderCopyExF for a mirrored one, SDL_RenderFillRectF for an unrotated plain
// colour, SDL_RenderGeometry for anything else. A picture without a single see-through pixel,
// drawn fully opaque and not added, is copied without blending, as such a program would.
#pragma once

#include <SDL.h>

#include <unordered_map>
#include <vector>

#include "engine/render.h"

namespace bench {

class RawQuadLoop {
  public:
    RawQuadLoop(SDL_Renderer* renderer, const engine::RenderQueue& frame, engine::Size design);
    ~RawQuadLoop();
    // Works out the calls for another frame's quads (the pictures stay uploaded).
    void setFrame(const engine::RenderQueue& frame, engine::Size design);
    RawQuadLoop(const RawQuadLoop&) = delete;
    RawQuadLoop& operator=(const RawQuadLoop&) = delete;

    // Clears to black and draws every quad (the caller flushes).
    void draw();
    int copies() const { return copies_; }
    int geometry() const { return geometry_; }

  private:
    enum class Kind { Copy, CopyFlipped, Fill, Geometry };
    struct Call {
        Kind kind;
        SDL_Texture* texture;
        SDL_BlendMode blend;
        SDL_Color color;
        SDL_Rect src;
        SDL_FRect dst;
        SDL_RendererFlip flip;
        SDL_Vertex corners[4];
    };
    struct Uploaded {
        SDL_Texture* texture = nullptr;
        bool opaque = false;  // every pixel's alpha is full
    };
    const Uploaded& upload(const engine::Texture& texture);

    SDL_Renderer* renderer_;
    std::unordered_map<const engine::Texture*, Uploaded> textures_;
    std::vector<Call> calls_;
    int copies_ = 0, geometry_ = 0;
};

}  // namespace bench
