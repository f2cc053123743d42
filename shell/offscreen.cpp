/*
 * Renders the director's frames in software onto an SDL surface and copies them out as bytes.
 * Surface, renderer and backend are made in that order, each needing the one before; after a
 * failed step the later ones stay null and drawScene does nothing.
 */
#include "shell/offscreen.h"

namespace shell {

Offscreen::Offscreen(int width, int height) : width_(width), height_(height) {
    enableRenderBatching();
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface_) return;
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (renderer_) backend_ = std::make_unique<SdlRenderBackend>(renderer_);
}

Offscreen::~Offscreen() {
    backend_.reset();  // its textures belong to the renderer
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

void Offscreen::drawScene(engine::Director& director) {
    if (!ok()) return;
    engine::RenderBackend* previous = director.renderBackend();
    director.setRenderBackend(backend_.get());
    director.drawScene();
    director.setRenderBackend(previous);
    // Between shots no texture's end is heard; keep only what this frame needs.
    backend_->releaseTexturesNotInLastFrame();
}

std::vector<uint8_t> Offscreen::pixels() const {
    // Zeroed first, so without a renderer the caller still gets a full-sized buffer: 16 bytes for
    // a 2x2 picture.
    std::vector<uint8_t> rgba(std::size_t(width_) * height_ * 4, 0);
    if (ok())
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), width_ * 4);
    return rgba;
}

}  // namespace shell
