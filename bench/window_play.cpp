/*
 * Plays a script through the desktop shell in an SDL window and sums the run up in one line of
 * text. playInWindow sets the environment and the render hint before the shell starts, then hands
 * each command to shell::playMotion, which drives WindowPlayer; the player queues input and steps
 * the shell. parseWindowPlayReport finds the values by the words in front of them, so the writer
 * and the reader must use the same words.
 */
#include "bench/window_play.h"

#include <SDL.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>

#include "bench/game_world.h"
#include "shell/desktop.h"
#include "shell/script.h"

namespace bench {

namespace {

// What playMotion plays, on the desktop shell: each touch is queued as the window queues a
// finger's, and every frame is a step of the shell (its events, the frame, the picture shown).
class WindowPlayer {
  public:
    explicit WindowPlayer(shell::Desktop& desktop) : desktop_(desktop) {}
    unsigned long long frames() const { return frames_; }
    bool running() const { return running_; }

  private:
    template <typename Player>
    friend bool shell::playMotion(const shell::Command& cmd, Player& player);

    // Once the shell's step returns false, running_ stays false and later steps do nothing; the
    // step that ended the run is still counted in frames_.
    void step() {
        if (!running_) return;
        ++frames_;
        running_ = desktop_.step(kFrame);
    }
    // Scripts give design coordinates and the event queue takes view coordinates; without a view
    // the point goes through unchanged. Each touch costs one frame.
    void touch(engine::TouchPhase phase, engine::Vec2 design) {
        const engine::View* view = desktop_.director().getView();
        desktop_.director().events().queueTouch(phase, finger_,
                                                view ? view->designToView(design) : design);
        step();
    }
    void wait(long frames) {
        for (long i = 0; i < frames && running_; ++i) step();
    }
    void setFinger(int finger) { finger_ = finger; }
    void backKey() {
        desktop_.director().events().queueKeyReleased(engine::KeyCode::Back);
        step();
    }
    // No playthrough sends the game to the background; the window stays shown.
    void background() {}
    void foreground() {}
    void banner(int height) { desktop_.ads().setBannerHeight(height); }

    shell::Desktop& desktop_;
    unsigned long long frames_ = 0;
    bool running_ = true;
    int finger_ = 0;
};

}  // namespace

// readlink writes no terminating zero, so the string is built from the returned length; a failure
// gives an empty string.
std::string windowPlayerProgram() {
    char path[4096];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    return n > 0 ? std::string(path, std::size_t(n)) : std::string();
}

int playInWindow(const std::string& scriptPath, const std::string& renderer, std::ostream& out) {
    // The last argument 0 keeps a driver the caller has already chosen in the environment.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, renderer.c_str());
    const shell::Script script = loadScriptPrefix(scriptPath, "");
    if (script.commands.empty()) {
        out << "error the script could not be read\n";
        return 1;
    }
    shell::DesktopOptions options;
    options.assets = assetDir();
    shell::Desktop desktop(options);
    // Seeded before start(), so the first screen already draws from the fixed sequence.
    desktop.director().random().seed(1);
    if (!desktop.start(script.firstScreen())) {
        out << "error " << desktop.error() << "\n";
        return 1;
    }
    SDL_RendererInfo info{};
    SDL_Renderer* sdlRenderer = SDL_GetRenderer(desktop.window().sdlWindow());
    if (!sdlRenderer || SDL_GetRendererInfo(sdlRenderer, &info) != 0) info.name = "unknown";
    WindowPlayer player(desktop);
    for (const shell::Command& cmd : script.commands) {
        // A shell that stops early skips the remaining commands, yet the report is written and 0
        // returned.
        if (!player.running()) break;
        shell::playMotion(cmd, player);
    }
    const char* video = SDL_GetCurrentVideoDriver();
    out << "renderer " << info.name << " video " << (video ? video : "none") << " frames "
        << player.frames() << "\n";
    return 0;
}

WindowPlayReport parseWindowPlayReport(const std::string& said) {
    WindowPlayReport report;
    std::istringstream in(said);
    std::string word;
    while (in >> word) {
        if (word == "renderer") {
            in >> report.renderer;
        } else if (word == "video") {
            in >> report.video;
        } else if (word == "frames") {
            in >> report.frames;
            // Set only at the word frames, the last one written, so output without it leaves ok
            // false.
            report.ok = true;
        }
    }
    return report;
}

}  // namespace bench
