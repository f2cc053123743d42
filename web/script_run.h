// The page playing a runner script (index.html?script=FILE&seed=N), in whole frames of 1/60 s
// as the headless runner does, a slice of commands in each animation frame so that the page
// stays alive and shows the game as it goes. The trace goes into the element with id "trace",
// line for line as the runner prints it and ending with its "done" line; messages go into the
// element with id "errors"; shots are kept as pictures in the page (window.quillopaShots).
// When it is over, window.quillopaExit holds the runner's exit code.
#pragma once

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

#include "shell/runner.h"
#include "shell/script_player.h"
#include "web/canvas.h"
#include "web/page.h"

namespace web {

// Judges the page's ?seed= (text: null when the address names none) as the desktop judges
// --seed: true with seeded and seed set when it may play; false when refused, with the same
// message as the desktop's in the element "errors" and the exit code 2 in the page.
bool takeSeed(const char* text, bool& seeded, uint32_t& seed);

class ScriptRun {
  public:
    ScriptRun(const std::string& name, const std::string& text, const std::string& folder,
              bool seeded, uint32_t seed);
    // Opens the canvas for shots and starts playing; false when the script is over already.
    bool start();
    // Plays commands for a slice of time and shows the frame reached.
    void tick();
    bool over() const { return over_; }
    // Once over, draws the last frame this many times and puts the figures in the page
    // (window.quillopaMeasure: quads, draw calls, mean, median and slowest milliseconds, each
    // frame's drawing waited for to the end).
    void setMeasure(int frames) { measure_ = frames; }

  private:
    void end(int code);
    void measure();
    bool shoot(engine::Director& director, const std::string& file, std::string& error);

    shell::RunnerOptions options_;
    std::istringstream text_;
    PageTraceStream traceOut_{"trace"};
    PageTraceStream errors_{"errors"};
    Canvas canvas_;
    std::unique_ptr<shell::ScriptSession> session_;
    bool over_ = false;
    int measure_ = 0;
};

}  // namespace web
