// A software renderer drawing into memory: the headless runner's window, and its shots.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/director.h"
#include "shell/sdl_render.h"

namespace shell {

class Offscreen {
  public:
    // A width x height RGBA picture; ok() is false when SDL could not make it.
    Offscreen(int width, int height);
    ~Offscreen();
    Offscreen(const Offscreen&) = delete;
    Offscreen& operator=(const Offscreen&) = delete;

    bool ok() const { return renderer_ != nullptr; }
    int width() const { return width_; }
    int height() const { return height_; }
    SdlRenderBackend& backend() { return *backend_; }

    // Draws the director's current frame once (the director keeps no backend afterwards).
    void drawScene(engine::Director& director);
    // The picture drawn so far, RGBA rows top to bottom.
    std::vector<uint8_t> pixels() const;

  private:
    int width_, height_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlRenderBackend> backend_;
};

// Writes an RGBA picture (rows top to bottom) as a PNG; false with a message on failure.
bool writePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
              std::string& error);

}  // namespace shell
