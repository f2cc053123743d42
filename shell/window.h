// The game window: an SDL window and renderer, and the translation of SDL's events into the
// game's touches, back key and going to the background.
#pragma once

#include <SDL.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/director.h"
#include "shell/sdl_render.h"

namespace shell {

struct WindowOptions {
    int width = 1024, height = 768;
    bool fullscreen = false;
};

class GameWindow {
  public:
    explicit GameWindow(WindowOptions options) : options_(options) {}
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // Opens the window titled name (the director's view factory calls this) and returns its view,
    // sized in pixels; null when SDL cannot open it (see error()).
    std::unique_ptr<engine::View> open(const std::string& name);
    bool isOpen() const { return renderer_ != nullptr; }
    const std::string& error() const { return error_; }
    SdlRenderBackend* backend() { return backend_.get(); }
    SDL_Window* sdlWindow() { return window_; }

    // Called with true when the window is minimised or hidden (the app goes to the background),
    // with false when it is shown again.
    void setBackgroundHandler(std::function<void(bool toBackground)> handler) {
        backgroundHandler_ = std::move(handler);
    }

    // Handles every pending event: touches and the back key are queued on the director's input,
    // size changes reach its view. Returns false once the window has been closed.
    bool handleEvents(engine::Director& director);
    void handleEvent(const SDL_Event& event, engine::Director& director);
    bool closed() const { return closed_; }

    void present();
    void toggleFullscreen();
    // Shown after the window's name in its title (empty: the name alone).
    void setStatus(const std::string& status);

  private:
    // The renderer's output in pixels: the view's frame size.
    engine::Size pixelSize() const;
    // A window coordinate (points) as a pixel of the view.
    engine::Vec2 toPixels(int x, int y) const;
    void forgetTouches();

    WindowOptions options_;
    std::string name_;
    std::string error_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlRenderBackend> backend_;
    bool mouseDown_ = false;
    bool hidden_ = false;
    bool closed_ = false;
    std::function<void(bool)> backgroundHandler_;
    std::map<std::pair<SDL_TouchID, SDL_FingerID>, int> fingers_;  // -> the game's touch id
    int nextFinger_ = 1;                                           // touch id 0 is the mouse
};

}  // namespace shell
