#include "shell/runner.h"

#include <SDL.h>

#include <memory>

#include "shell/offscreen.h"
#include "shell/script_player.h"

namespace shell {

int runHeadless(const RunnerOptions& options, std::istream& in, std::ostream& trace,
                std::ostream& errors) {
    // A shot is drawn by SDL's software renderer into memory and written as a PNG. Made first,
    // so that it outlives the game.
    std::unique_ptr<Offscreen> offscreen;
    auto shooter = [&](engine::Director& director, const std::string& file, std::string& error) {
        if (!offscreen) offscreen = std::make_unique<Offscreen>(options.width, options.height);
        if (!offscreen->ok()) {
            error = std::string("cannot draw offscreen: ") + SDL_GetError();
            return false;
        }
        offscreen->drawScene(director);
        return writePng(file, offscreen->width(), offscreen->height(), offscreen->pixels(), error);
    };
    ScriptSession session(options, in, trace, errors, shooter);
    while (session.step()) {
    }
    return session.exitCode();
}

}  // namespace shell
