/*
 * Owns the page's WebGL context and the backend that draws into it, and keeps the drawing buffer
 * in step with the canvas's size on the page. Opening creates the context, then the backend, then
 * hooks up the loss and restore callbacks and takes the first size. After that followPageSize
 * refreshes the stored sizes, which toPixels uses to map page positions and the restore callback
 * uses to set up a new backend.
 */
#include "web/canvas.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>

#include "web/page.h"

namespace web {

namespace {
// Drawing buffers beyond twice the page's pixels cost fill rate and show nothing more.
constexpr double kMostPixelRatio = 2.0;
}  // namespace

Canvas::~Canvas() {
    // The backend goes first, while the context its GL objects belong to still exists.
    backend_.reset();
    if (context_ > 0) emscripten_webgl_destroy_context(context_);
}

bool Canvas::open(const engine::SurfaceAttributes& surface, int fixedWidth, int fixedHeight) {
    if (context_ > 0) return true;
    fixedWidth_ = fixedWidth;
    fixedHeight_ = fixedHeight;
    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    attrs.alpha = EM_FALSE;  // the page never shows through
    attrs.depth = surface.depth > 0;
    attrs.stencil = surface.stencil > 0;
    attrs.antialias = surface.multisamples > 0;
    attrs.premultipliedAlpha = EM_FALSE;
    attrs.preserveDrawingBuffer = EM_FALSE;
    attrs.majorVersion = 1;
    attrs.minorVersion = 0;
    context_ = emscripten_webgl_create_context(kCanvas, &attrs);
    if (context_ <= 0) return false;
    emscripten_webgl_make_context_current(context_);
    backend_ = std::make_unique<GlRenderBackend>();
    if (!backend_->ok()) return false;
    // The browser keeps this pointer, so the Canvas must stay at the same address while the
    // callbacks are set.
    emscripten_set_webglcontextlost_callback(kCanvas, this, EM_FALSE, onLost);
    emscripten_set_webglcontextrestored_callback(kCanvas, this, EM_FALSE, onRestored);
    followPageSize();
    return true;
}

EM_BOOL Canvas::onLost(int, const void*, void* self) {
    static_cast<Canvas*>(self)->lost_ = true;
    return EM_TRUE;  // asks the browser to give the context back
}

// Everything made in the lost context is gone: the backend is made anew, and each picture is
// uploaded again when it is drawn.
EM_BOOL Canvas::onRestored(int, const void*, void* self) {
    Canvas* canvas = static_cast<Canvas*>(self);
    emscripten_webgl_make_context_current(canvas->context_);
    canvas->backend_ = std::make_unique<GlRenderBackend>();
    canvas->backend_->setOutputSize(canvas->width_, canvas->height_);
    canvas->lost_ = false;
    return EM_TRUE;
}

bool Canvas::followPageSize() {
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size(kCanvas, &cssW, &cssH);
    // Stored before the early return: with a fixed buffer the page size can change alone, and
    // toPixels needs the new one.
    cssWidth_ = cssW;
    cssHeight_ = cssH;
    int w = fixedWidth_, h = fixedHeight_;
    // Fixed sizes count only if both are positive. Otherwise an 800 x 600 canvas at ratio 3 is
    // clamped to 2 and gets 1600 x 1200.
    if (w <= 0 || h <= 0) {
        const double ratio = std::clamp(emscripten_get_device_pixel_ratio(), 1.0, kMostPixelRatio);
        w = std::max(1, int(std::lround(cssW * ratio)));
        h = std::max(1, int(std::lround(cssH * ratio)));
    }
    if (w == width_ && h == height_) return false;
    width_ = w;
    height_ = h;
    emscripten_set_canvas_element_size(kCanvas, w, h);
    if (backend_) backend_->setOutputSize(w, h);
    return true;
}

engine::Vec2 Canvas::toPixels(double cssX, double cssY) const {
    // Avoids dividing by zero while the canvas has no size on the page.
    if (cssWidth_ <= 0 || cssHeight_ <= 0) return engine::Vec2(float(cssX), float(cssY));
    return engine::Vec2(float(cssX * width_ / cssWidth_), float(cssY * height_ / cssHeight_));
}

}  // namespace web
