/*
 * Holds one SDL window with its renderer and drawing backend, and passes what SDL reports on to a
 * director. open() creates the three in that order and the destructor takes them down in reverse.
 * A handleEvents() pass drains SDL's queue through handleEvent(), which turns mouse and finger
 * input into touches in pixels, and then matches the view's frame size to the renderer's output.
 * mouseDown_, fingers_ and hidden_ carry state from one event to the next, so a move or release
 * without a known press is dropped.
 */
#include "shell/window.h"

namespace shell {

GameWindow::~GameWindow() {
    backend_.reset();  // its textures belong to the renderer
    // The renderer draws into the window, so it goes first. Either pointer is null when open()
    // never ran or failed part way.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
}

// Once the window is up, a further call only makes another view: name_ and the window's title keep
// the first name.
std::unique_ptr<engine::View> GameWindow::open(const std::string& name) {
    if (!window_) {
        name_ = name;
        Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        if (options_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        window_ = SDL_CreateWindow(name.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   options_.width, options_.height, flags);
        if (!window_) {
            error_ = std::string("cannot open the window: ") + SDL_GetError();
            return nullptr;
        }
        enableRenderBatching();
        // Accelerated where there is a GPU, else the software renderer; no vsync (we pace).
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
        if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        if (!renderer_) {
            error_ = std::string("cannot draw in the window: ") + SDL_GetError();
            return nullptr;
        }
        backend_ = std::make_unique<SdlRenderBackend>(renderer_);
    }
    return std::make_unique<engine::View>(name, pixelSize());
}

engine::Size GameWindow::pixelSize() const {
    // Without a renderer the size asked for in the options stands in. With one, a 1024 x 768
    // window on a display of double density gives 2048 x 1536.
    int w = options_.width, h = options_.height;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    return engine::Size(float(w), float(h));
}

engine::Vec2 GameWindow::toPixels(int x, int y) const {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    const engine::Size px = pixelSize();
    // A window without an area would mean a division by zero, so the point is passed on unscaled.
    // Otherwise x = 100 in a window 1024 wide with an output 2048 wide becomes 200; y still counts
    // down from the top.
    if (ww <= 0 || wh <= 0) return engine::Vec2(float(x), float(y));
    return engine::Vec2(float(x) * px.width / float(ww), float(y) * px.height / float(wh));
}

// Queues no Ended for the touches it drops. Their later moves and releases find no press on record
// and are ignored.
void GameWindow::forgetTouches() {
    mouseDown_ = false;
    fingers_.clear();
}

bool GameWindow::handleEvents(engine::Director& director) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) handleEvent(event, director);
    // A resize may come as several events or none (fullscreen on some systems): follow the
    // renderer's output itself.
    if (engine::View* view = director.getView(); view && renderer_) {
        const engine::Size px = pixelSize();
        // Compared first, so the view is told of a size only when it differs from the one it has.
        if (!(view->getFrameSize() == px)) view->setFrameSize(px);
    }
    return !closed_;
}

void GameWindow::handleEvent(const SDL_Event& event, engine::Director& director) {
    using engine::TouchPhase;
    engine::EventDispatcher& input = director.events();
    auto goBackground = [&] {
        // hidden_ makes the two lambdas take turns: a window that reports both minimised and
        // hidden calls the handler once, and a "shown" without a "hidden" before it does nothing.
        if (hidden_) return;
        hidden_ = true;
        forgetTouches();
        if (backgroundHandler_) backgroundHandler_(true);
    };
    auto goForeground = [&] {
        if (!hidden_) return;
        hidden_ = false;
        if (backgroundHandler_) backgroundHandler_(false);
    };

    switch (event.type) {
        case SDL_QUIT:
            closed_ = true;
            break;

        // The left mouse button is finger 0; the mouse events SDL makes up from touches are skipped
        // because the touches themselves arrive as fingers.
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
                break;
            mouseDown_ = true;
            input.queueTouch(TouchPhase::Began, 0, toPixels(event.button.x, event.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
            input.queueTouch(TouchPhase::Moved, 0, toPixels(event.motion.x, event.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT ||
                !mouseDown_)
                break;
            mouseDown_ = false;
            input.queueTouch(TouchPhase::Ended, 0, toPixels(event.button.x, event.button.y));
            break;

        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // The device is part of the key, so equal finger ids on two touch devices stay apart.
            const auto key = std::make_pair(event.tfinger.touchId, event.tfinger.fingerId);
            const engine::Size px = pixelSize();
            // SDL gives finger positions as fractions of the window, not in points as for the
            // mouse: 0.5 across an output 2048 wide is pixel 1024.
            const engine::Vec2 at(event.tfinger.x * px.width, event.tfinger.y * px.height);
            if (event.type == SDL_FINGERDOWN) {
                // A press takes a new number even when SDL reuses a finger id, so two presses in a
                // row are two touches to the game.
                const int id = nextFinger_++;
                if (nextFinger_ <= 0) nextFinger_ = 1;
                fingers_[key] = id;
                input.queueTouch(TouchPhase::Began, id, at);
                break;
            }
            auto it = fingers_.find(key);
            if (it == fingers_.end()) break;
            if (event.type == SDL_FINGERMOTION) {
                input.queueTouch(TouchPhase::Moved, it->second, at);
            } else {
                input.queueTouch(TouchPhase::Ended, it->second, at);
                fingers_.erase(it);
            }
            break;
        }

        // Only the back key reaches the game; the window's own keys (F11) do not.
        case SDL_KEYUP:
            switch (event.key.keysym.sym) {
                case SDLK_ESCAPE:
                case SDLK_BACKSPACE:
                case SDLK_AC_BACK:
                    input.queueKeyReleased(engine::KeyCode::Back);
                    break;
                default:
                    break;
            }
            break;
        case SDL_KEYDOWN:
            // Key repeats are left out, or holding F11 would keep switching back and forth.
            if (event.key.keysym.sym == SDLK_F11 && !event.key.repeat) toggleFullscreen();
            break;

        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    closed_ = true;
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    goBackground();
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    goForeground();
                    break;
                default:
                    break;
            }
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            goBackground();
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            goForeground();
            break;

        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            if (backend_) backend_->releaseAllTextures();
            break;
        default:
            break;
    }
}

void GameWindow::present() {
    if (renderer_) SDL_RenderPresent(renderer_);
}

void GameWindow::toggleFullscreen() {
    if (!window_) return;
    // The desktop flag includes the bit of SDL_WINDOW_FULLSCREEN, so either kind of fullscreen
    // counts and is left by the next toggle.
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void GameWindow::setStatus(const std::string& status) {
    if (!window_) return;
    const std::string title = status.empty() ? name_ : name_ + "  -  " + status;
    SDL_SetWindowTitle(window_, title.c_str());
}

}  // namespace shell
