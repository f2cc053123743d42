// Draws the engine's quads with an SDL_Renderer.
//
// The design area (origin bottom left) fills the renderer's whole output, x and y stretched
// independently. Each quad is drawn with the cheapest call that gives the same pixels: an
// unrotated rectangle (mirrored or not) with a copy of the texture's sub-rectangle, anything else
// with two triangles. No quad reaches SDL much larger than the output: what lies outside is cut
// off first, keeping the pixels that show as they were. A picture without a transparent pixel that
// covers the whole output at full opacity (a screen's background) is copied without blending:
// the same pixels, without reading the ones beneath.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <unordered_map>

#include "engine/render.h"

namespace shell {

// Must be set before a renderer is made: naming a render driver turns batching off otherwise.
void enableRenderBatching();

class SdlRenderBackend : public engine::RenderBackend {
  public:
    explicit SdlRenderBackend(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~SdlRenderBackend() override;
    SdlRenderBackend(const SdlRenderBackend&) = delete;
    SdlRenderBackend& operator=(const SdlRenderBackend&) = delete;

    // Clears the output to black and draws the queue (the caller presents).
    void drawFrame(const engine::RenderQueue& queue, engine::Size designSize) override;
    void textureDestroyed(const engine::Texture* texture) override;

    // Frees the uploaded pictures the last frame did not draw (for a backend that is attached to
    // the director only now and then, and so hears of no texture's end in between).
    void releaseTexturesNotInLastFrame();
    // Forgets every uploaded picture (the renderer lost them); they are uploaded again when drawn.
    void releaseAllTextures();

    struct Stats {
        int copies = 0;     // quads drawn with a rectangle copy or fill
        int geometry = 0;   // quads drawn as two triangles
        int unblended = 0;  // of the copies, those drawn without blending (opaque, full output)
    };
    const Stats& lastFrameStats() const { return stats_; }
    std::size_t uploadedTextures() const { return textures_.size(); }

  private:
    struct Uploaded {
        SDL_Texture* texture = nullptr;  // null: the picture could not be uploaded
        uint64_t drawnInFrame = 0;       // the last frame that drew it
        bool opaque = false;             // no pixel of it is transparent at all
    };
    const Uploaded& upload(const engine::Texture& texture);
    void drawQuad(const engine::Quad& quad, float kx, float ky, float designHeight);
    // p: the quad's corners in output pixels. bounded: they all lie within bounds.
    void drawTriangles(const engine::Quad& quad, const SDL_FPoint p[4], SDL_Texture* tex,
                       SDL_BlendMode blend, bool bounded);
    void drawSampled(const engine::Quad& quad, const SDL_FPoint p[4], SDL_BlendMode blend,
                     bool smooth);
    bool withinBounds(float x0, float y0, float x1, float y1) const;
    bool copyFits(float x0, float y0, float x1, float y1) const;

    SDL_Renderer* renderer_;
    std::unordered_map<uint64_t, Uploaded> textures_;  // by Texture::id()
    uint64_t frame_ = 0;                               // frames drawn so far
    float outW_ = 0, outH_ = 0;                        // the output of the frame, in pixels
    engine::Size designSize_;                          // the design area that fills it
    Stats stats_;
};

}  // namespace shell
