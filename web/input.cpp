/*
 * Translates browser events into touches and back keys queued on the director, and visibility
 * changes into calls of the background handler. The static callbacks get the object through their
 * data pointer and turn positions into drawing-buffer pixels with the canvas. fingers_ and
 * mouseDown_ remember which touches have begun, so moves and releases without a known beginning
 * are ignored. Hiding the page clears both before the handler runs.
 */
#include "web/input.h"

#include <cstring>

#include "web/page.h"

namespace web {

using engine::TouchPhase;

PageInput::PageInput(engine::Director& director, Canvas& canvas)
    : director_(director), canvas_(canvas) {
    // The browser side keeps this address until the destructor removes the callbacks, so the
    // object must stay where it is.
    emscripten_set_touchstart_callback(kCanvas, this, EM_TRUE, onTouch);
    emscripten_set_touchmove_callback(kCanvas, this, EM_TRUE, onTouch);
    emscripten_set_touchend_callback(kCanvas, this, EM_TRUE, onTouch);
    emscripten_set_touchcancel_callback(kCanvas, this, EM_TRUE, onTouch);
    emscripten_set_mousedown_callback(kCanvas, this, EM_TRUE, onMouse);
    // Moves and the release are heard wherever the mouse is, so a drag that leaves the canvas
    // still ends.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onMouse);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onKey);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onKey);
    emscripten_set_visibilitychange_callback(this, EM_TRUE, onVisibility);
}

PageInput::~PageInput() {
    // Clears every listener set through Emscripten's HTML5 functions, not just those set here.
    emscripten_html5_remove_all_event_listeners();
}

// Queues no end for the touches; the game's background handler cancels them at the director.
void PageInput::forgetTouches() {
    mouseDown_ = false;
    fingers_.clear();
}

void PageInput::backKey() {
    director_.events().queueKeyReleased(engine::KeyCode::Back);
}

// The canvas fills the page from its top left corner, so a point's client coordinates are its
// place on the canvas.
EM_BOOL PageInput::onTouch(int type, const EmscriptenTouchEvent* e, void* data) {
    PageInput* self = static_cast<PageInput*>(data);
    engine::EventDispatcher& input = self->director_.events();
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        // The event also lists fingers that are down but did not change; those need no new touch.
        if (!t.isChanged) continue;
        const engine::Vec2 at = self->canvas_.toPixels(double(t.clientX), double(t.clientY));
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
            // A second start for a finger already down would otherwise replace its id and leave
            // the first touch without an end.
            if (self->fingers_.count(t.identifier)) continue;
            // The browser's identifiers may start at 0, which is the mouse's id here, so the game
            // gets its own numbers.
            const int id = self->nextFinger_++;
            if (self->nextFinger_ <= 0) self->nextFinger_ = 1;
            self->fingers_[t.identifier] = id;
            input.queueTouch(TouchPhase::Began, id, at);
            continue;
        }
        auto it = self->fingers_.find(t.identifier);
        // Happens when the page was hidden during the touch and the finger was forgotten.
        if (it == self->fingers_.end()) continue;
        if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
            input.queueTouch(TouchPhase::Moved, it->second, at);
        } else {
            input.queueTouch(
                type == EMSCRIPTEN_EVENT_TOUCHEND ? TouchPhase::Ended : TouchPhase::Cancelled,
                it->second, at);
            // The browser may use the identifier again; the next start then gets a new id.
            self->fingers_.erase(it);
        }
    }
    return EM_TRUE;  // no scrolling, no zoom, and no mouse events made up from the touch
}

EM_BOOL PageInput::onMouse(int type, const EmscriptenMouseEvent* e, void* data) {
    PageInput* self = static_cast<PageInput*>(data);
    engine::EventDispatcher& input = self->director_.events();
    const engine::Vec2 at = self->canvas_.toPixels(double(e->clientX), double(e->clientY));
    switch (type) {
        case EMSCRIPTEN_EVENT_MOUSEDOWN:
            // Only the left button counts. False leaves the event to the page.
            if (e->button != 0 || self->mouseDown_) return EM_FALSE;
            self->mouseDown_ = true;
            input.queueTouch(TouchPhase::Began, 0, at);
            return EM_TRUE;
        case EMSCRIPTEN_EVENT_MOUSEMOVE:
            // The listener is on the window, so it also hears moves with no drag under way.
            if (!self->mouseDown_) return EM_FALSE;
            input.queueTouch(TouchPhase::Moved, 0, at);
            return EM_TRUE;
        case EMSCRIPTEN_EVENT_MOUSEUP:
            if (e->button != 0 || !self->mouseDown_) return EM_FALSE;
            self->mouseDown_ = false;
            input.queueTouch(TouchPhase::Ended, 0, at);
            return EM_TRUE;
        default:
            return EM_FALSE;
    }
}

EM_BOOL PageInput::onKey(int type, const EmscriptenKeyboardEvent* e, void* data) {
    PageInput* self = static_cast<PageInput*>(data);
    const bool back = std::strcmp(e->key, "Escape") == 0 || std::strcmp(e->key, "Backspace") == 0;
    if (!back) return EM_FALSE;
    // Holding a key repeats its keydown, so only the release counts and one press gives one back
    // key.
    if (type == EMSCRIPTEN_EVENT_KEYUP) self->backKey();
    return EM_TRUE;  // Backspace does not leave the page
}

EM_BOOL PageInput::onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* data) {
    PageInput* self = static_cast<PageInput*>(data);
    const bool hidden = e->hidden != 0;
    // The handler hears only real changes, so going to the background and coming back take turns.
    if (hidden == self->hidden_) return EM_FALSE;
    self->hidden_ = hidden;
    if (hidden) self->forgetTouches();
    if (self->background_) self->background_(hidden);
    return EM_FALSE;
}

}  // namespace web
