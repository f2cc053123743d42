// The headless runner: the game on a simulated clock with no window and no sound device,
// driven by a script, writing a trace of what the game did.
#pragma once

#include <cstdint>
#include <istream>
#include <ostream>
#include <string>

namespace shell {

struct RunnerOptions {
    std::string assets;              // asset root
    int width = 1024, height = 768;  // the window the game believes it has, in pixels
    bool seeded = false;
    uint32_t seed = 0;                  // for the game's random source, when seeded
    int banner = 0;                     // banner height reported from the start
    std::string scriptName = "script";  // for messages
    std::string scriptFolder;           // where the files its play lines name are ("": here)
};

// Plays the script. Returns 0 when every expectation held; 1 when one failed, when the game
// could not start (among other things, when the asset folder holds none of the game's files) or
// when the trace could not be written (which stops the run at once); 2 for a script that is
// malformed or cannot be read. A script that can be read twice (a file) is checked whole first
// and runs nothing when malformed; a pipe plays as it arrives and stops at its first malformed
// or unreadable line.
int runHeadless(const RunnerOptions& options, std::istream& script, std::ostream& trace,
                std::ostream& errors);

}  // namespace shell
