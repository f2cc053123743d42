// The page's canvas as the game's drawing surface: a WebGL context on it, its drawing buffer
// kept at the canvas's size on the page (times the display's pixel ratio, at most 2, and within
// 2048 x 1536 in all), and the WebGL backend that draws into it.
#pragma once

#include <emscripten/html5.h>

#include <memory>

#include "engine/director.h"
#include "web/gl_render.h"

namespace web {

class Canvas {
  public:
    Canvas() = default;
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // Makes the WebGL context with the surface the game asked for. fixedWidth x fixedHeight
    // (when not 0) keeps the drawing buffer at that size whatever the page's size.
    bool open(const engine::SurfaceAttributes& surface, int fixedWidth = 0, int fixedHeight = 0);
    bool isOpen() const { return context_ > 0; }
    // Follows the canvas's size on the page; true when the drawing buffer changed.
    bool followPageSize();
    engine::Size pixelSize() const { return engine::Size(float(width_), float(height_)); }
    // The page's CSS pixels (origin top left of the canvas) as drawing-buffer pixels.
    engine::Vec2 toPixels(double cssX, double cssY) const;
    // Null while the context is lost.
    GlRenderBackend* backend() { return lost_ ? nullptr : backend_.get(); }

  private:
    static EM_BOOL onLost(int, const void*, void* self);
    static EM_BOOL onRestored(int, const void*, void* self);

    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_ = 0;
    std::unique_ptr<GlRenderBackend> backend_;
    int width_ = 0, height_ = 0;
    double cssWidth_ = 0, cssHeight_ = 0;
    int fixedWidth_ = 0, fixedHeight_ = 0;
    bool lost_ = false;
};

}  // namespace web
