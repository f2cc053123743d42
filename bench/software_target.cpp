/*
 * Builds the surface, the renderer and the backend in that order, stopping when one fails.
 */
#include "bench/software_target.h"

namespace bench {

SoftwareTarget::SoftwareTarget(int width, int height) {
    shell::enableRenderBatching();
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface_) return;
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (renderer_) backend_ = std::make_unique<shell::SdlRenderBackend>(renderer_);
}

SoftwareTarget::~SoftwareTarget() {
    // The backend goes before the renderer it was given, and the renderer before its surface.
    backend_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

}  // namespace bench
