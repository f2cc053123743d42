// The page's events as the game's input: each finger on the canvas is a touch (ids from 1), the
// mouse's left button is touch 0, Escape, Backspace and the browser's back are the back key, and
// the page's visibility is going to the background and coming back.
#pragma once

#include <emscripten/html5.h>

#include <functional>
#include <map>

#include "engine/director.h"
#include "web/canvas.h"

namespace web {

class PageInput {
  public:
    PageInput(engine::Director& director, Canvas& canvas);
    ~PageInput();
    PageInput(const PageInput&) = delete;
    PageInput& operator=(const PageInput&) = delete;

    // Called with true when the page is hidden, with false when it is shown again.
    void setBackgroundHandler(std::function<void(bool toBackground)> handler) {
        background_ = std::move(handler);
    }
    // The browser's back (the page's history script calls this) and the keys.
    void backKey();
    bool hidden() const { return hidden_; }

  private:
    static EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void* self);
    static EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void* self);
    static EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* e, void* self);
    static EM_BOOL onVisibility(int type, const EmscriptenVisibilityChangeEvent* e, void* self);
    void forgetTouches();

    engine::Director& director_;
    Canvas& canvas_;
    std::function<void(bool)> background_;
    std::map<long, int> fingers_;  // the browser's touch identifier -> the game's touch id
    int nextFinger_ = 1;           // touch id 0 is the mouse
    bool mouseDown_ = false;
    bool hidden_ = false;
};

}  // namespace web
