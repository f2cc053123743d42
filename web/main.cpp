// The web page's entry points: index.html calls these once the game's code and files are in.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <memory>
#include <string>

#include "app/globals.h"
#include "web/game.h"
#include "web/script_run.h"

namespace {

std::unique_ptr<web::WebGame> game;
std::unique_ptr<web::ScriptRun> scriptRun;

void gameFrame(void*) {
    if (game) game->tick();
}

void scriptFrame(void*) {
    if (!scriptRun) return;
    scriptRun->tick();
    if (scriptRun->over()) emscripten_cancel_main_loop();
}

}  // namespace

extern "C" {

// Starts the game: firstScreen empty for the normal first screen; trace writes what the game
// does into the page's trace element; seed as the address writes it (null: none), judged as
// the desktop judges --seed. A game that has ended is started again from the start, as a fresh
// launch, without loading anything again.
EMSCRIPTEN_KEEPALIVE int quillopa_play(const char* firstScreen, int trace, int muted,
                                       const char* seed) {
    if (scriptRun || (game && !game->ended())) return 0;
    if (game) {
        emscripten_cancel_main_loop();
        game.reset();
        app::resetGlobals();
    }
    web::GameOptions options;
    if (!web::takeSeed(seed, options.seeded, options.seed)) return 0;
    options.firstScreen = firstScreen ? firstScreen : "";
    options.trace = trace != 0;
    options.muted = muted != 0;
    game = std::make_unique<web::WebGame>(options);
    if (!game->start()) return 0;
    emscripten_set_main_loop_arg(gameFrame, nullptr, 0, 0);
    return 1;
}

// Plays a runner script: its name for messages, its text, the folder of the page's file
// system where the files its play lines name are, and the seed as for quillopa_play.
// measure > 0: the last frame is then drawn that many times and timed.
EMSCRIPTEN_KEEPALIVE int quillopa_script(const char* name, const char* text, const char* folder,
                                         const char* seedText, int measure) {
    if (game || scriptRun) return 0;
    bool seeded = false;
    uint32_t seed = 0;
    if (!web::takeSeed(seedText, seeded, seed)) return 0;
    scriptRun = std::make_unique<web::ScriptRun>(name, text, folder, seeded != 0, seed);
    scriptRun->setMeasure(measure);
    if (!scriptRun->start()) return 0;
    emscripten_set_main_loop_arg(scriptFrame, nullptr, 0, 0);
    return 1;
}

// The browser's back button.
EMSCRIPTEN_KEEPALIVE void quillopa_back() {
    if (game) game->backKey();
}

// The tablet is held upright (turned != 0) while the page asks to turn it, or turned back.
EMSCRIPTEN_KEEPALIVE void quillopa_turned(int turned) {
    if (game) game->setTurnedAway(turned != 0);
}

// Frame figures since the last reset, as JSON: {"first": page seconds of the first frame,
// "frames": n, "meanMs": ..., "busiestMs": ...}.
EMSCRIPTEN_KEEPALIVE const char* quillopa_stats(int reset) {
    static std::string text;
    if (!game) return "{}";
    const web::WebGame::Stats& s = game->stats();
    char buffer[200];
    std::snprintf(buffer, sizeof buffer,
                  "{\"first\":%.4f,\"frames\":%llu,\"meanMs\":%.4f,\"busiestMs\":%.4f}",
                  s.firstFrameSeconds, static_cast<unsigned long long>(s.frames),
                  s.frames ? 1000.0 * s.busySeconds / double(s.frames) : 0.0, 1000.0 * s.busiest);
    text = buffer;
    if (reset) game->resetStats();
    return text.c_str();
}
}

int main() {
    return 0;
}
