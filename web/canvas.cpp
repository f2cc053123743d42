#include "web/canvas.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>

#include "web/page.h"

namespace web {

namespace {
// Drawing buffers beyond twice the page's pixels cost fill rate and show nothing more, and
// beyond twice the 1024 x 768 design on each side they show nothing more of the game's
// pictures: the buffer fits in 2048 x 1536 (a larger page keeps its shape, smaller).
constexpr double kMostPixelRatio = 2.0;
constexpr double kMostWidth = 2048, kMostHeight = 1536;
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

// From the loss on, nothing is asked of the context: the backend lets go of what it made there
// without deleting it (the browser has), and draws nothing until the context is back.
EM_BOOL Canvas::onLost(int, const void*, void* self) {
    Canvas* canvas = static_cast<Canvas*>(self);
    canvas->lost_ = true;
    if (canvas->backend_) canvas->backend_->contextLost();
    return EM_TRUE;  // asks the browser to give the context back
}

// The same backend (the director may hold it) makes its program again, and each picture is
// uploaded again when it is drawn.
EM_BOOL Canvas::onRestored(int, const void*, void* self) {
    Canvas* canvas = static_cast<Canvas*>(self);
    emscripten_webgl_make_context_current(canvas->context_);
    if (canvas->backend_) {
        canvas->backend_->contextRestored();
        canvas->backend_->setOutputSize(canvas->width_, canvas->height_);
    }
    canvas->lost_ = false;
    return EM_TRUE;
}

bool Canvas::followPageSize() {
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size(kCanvas, &cssW, &cssH);
    cssWidth_ = cssW;
    cssHeight_ = cssH;
    int w = fixedWidth_, h = fixedHeight_;
    if (w <= 0 || h <= 0) {
        const double ratio = std::clamp(emscripten_get_device_pixel_ratio(), 1.0, kMostPixelRatio);
        const double fit = std::min({1.0, kMostWidth / std::max(1.0, cssW * ratio),
                                     kMostHeight / std::max(1.0, cssH * ratio)});
        w = std::max(1, int(std::lround(cssW * ratio * fit)));
        h = std::max(1, int(std::lround(cssH * ratio * fit)));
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
