// A 1024 x 768 software renderer drawing into memory, as the headless runner's shots do, with
// the game's SDL drawing backend on it.
#pragma once

#include <SDL.h>

#include <memory>

#include "shell/sdl_render.h"

namespace bench {

class SoftwareTarget {
  public:
    SoftwareTarget(int width, int height);
    ~SoftwareTarget();
    SoftwareTarget(const SoftwareTarget&) = delete;
    SoftwareTarget& operator=(const SoftwareTarget&) = delete;

    bool ok() const { return renderer_ != nullptr; }
    SDL_Renderer* renderer() const { return renderer_; }
    shell::SdlRenderBackend& backend() { return *backend_; }
    // Carries out the batched drawing commands, so that the pixels are really written.
    void finish() { SDL_RenderFlush(renderer_); }

  private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<shell::SdlRenderBackend> backend_;
};

}  // namespace bench
