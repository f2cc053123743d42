/*
 * Turns the command line into an Options in one pass, splitting off the value of a --name=value
 * form and then matching the name against the known options. It stops at the first problem and
 * returns its message, with whatever earlier arguments set left in place. Rules that join several
 * options are checked after the loop, so their order on the command line does not matter.
 */
#include "shell/options.h"

#include "shell/typed_text.h"

namespace shell {

// The limits here are plain text: a change to kMaxWindowSide or to the defaults in Options has to
// be repeated by hand.
const char* const kUsage =
    "usage: quillopa [options]\n"
    "  --window WxH     window size in pixels (default 1024x768, at most 8192 a side)\n"
    "  --fullscreen     start full screen (F11 toggles)\n"
    "  --mute           start with the sound off\n"
    "  --fps            show frame statistics in the title\n"
    "  --banner H       pretend the ad banner is H pixels high\n"
    "  --assets DIR     where the pictures and sounds are\n"
    "  --headless       no window: play a script on a simulated clock, print a trace\n"
    "  --script FILE    the script for --headless (- reads standard input)\n"
    "  --seed N         seed of the game's random choices, 0 to 4294967295\n";

std::string parseOptions(const std::vector<std::string>& args, Options& options) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::string value;
        bool hasValue = false;
        // Only the first = splits, so --script=a=b gives the value a=b. A single-dash argument is
        // left whole.
        if (std::size_t eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
            hasValue = true;
        }
        // Takes the text after = if there was one, even an empty one; otherwise the next argument,
        // whatever it looks like, and moves i so the loop does not read it again as an option.
        auto takeValue = [&]() -> bool {
            if (hasValue) return true;
            if (i + 1 >= args.size()) return false;
            value = args[++i];
            return true;
        };
        auto flag = [&](bool& target) -> std::string {
            if (hasValue) return name + " takes no value";
            target = true;
            return "";
        };
        std::string error;
        if (name == "--headless") {
            error = flag(options.headless);
        } else if (name == "--fullscreen") {
            error = flag(options.fullscreen);
        } else if (name == "--mute") {
            error = flag(options.mute);
        } else if (name == "--fps") {
            error = flag(options.fps);
        } else if (name == "--help" || name == "-h") {
            error = flag(options.help);
        } else if (name == "--window") {
            if (!takeValue()) return "--window needs a size WxH";
            std::size_t x = value.find('x');
            long w = 0, h = 0;
            // 1024x768 splits at index 4 into 1024 and 768. The test for npos comes first because
            // x + 1 would then wrap to 0.
            if (x == std::string::npos || !parseWhole(value.substr(0, x), 1, kMaxWindowSide, w) ||
                !parseWhole(value.substr(x + 1), 1, kMaxWindowSide, h))
                return "--window needs a size WxH from 1x1 to " + std::to_string(kMaxWindowSide) +
                       "x" + std::to_string(kMaxWindowSide) + " (e.g. 1024x768), got '" + value +
                       "'";
            options.width = int(w);
            options.height = int(h);
        } else if (name == "--banner") {
            long h = 0;
            if (!takeValue() || !parseWhole(value, 0, 10000, h))
                return "--banner needs a height in pixels from 0 to 10000";
            options.banner = int(h);
        } else if (name == "--seed") {
            // A missing value goes on as empty text, leaving the verdict to seedProblem.
            if (!takeValue()) value.clear();
            if (std::string problem = seedProblem(value, options.seed); !problem.empty())
                return problem;
            options.seeded = true;
        } else if (name == "--assets") {
            if (!takeValue() || value.empty()) return "--assets needs a folder";
            options.assets = value;
        } else if (name == "--script") {
            if (!takeValue() || value.empty())
                return "--script needs a file (- for standard input)";
            options.script = value;
        } else {
            return "unknown option '" + args[i] + "'";
        }
        if (!error.empty()) return error;
    }
    // Help waives the two checks below, but a malformed argument beside it has already returned
    // its error.
    if (options.help) return "";
    if (options.headless && options.script.empty())
        return "--headless needs --script FILE (- for standard input)";
    if (!options.script.empty() && !options.headless) return "--script is for --headless runs";
    return "";
}

}  // namespace shell
