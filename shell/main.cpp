// quillopa: the game in a window, or, with --headless, played by a script.
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "shell/desktop.h"
#include "shell/options.h"
#include "shell/runner.h"
#include "shell/typed_text.h"

int main(int argc, char** argv) {
    // The streams keep buffers of their own: a script on standard input is read in blocks (as
    // they arrive) rather than a character at a time through stdio.
    std::ios::sync_with_stdio(false);
    shell::Options options;
    options.assets = QUILLOPA_ASSET_DIR;
    const std::string error =
        shell::parseOptions(std::vector<std::string>(argv + 1, argv + argc), options);
    if (!error.empty()) {
        std::cerr << "quillopa: " << shell::printable(error) << "\n" << shell::kUsage;
        return 2;
    }
    if (options.help) {
        std::cout << shell::kUsage;
        return 0;
    }

    if (options.headless) {
        shell::RunnerOptions run;
        run.assets = options.assets;
        run.width = options.width;
        run.height = options.height;
        run.seeded = options.seeded;
        run.seed = options.seed;
        run.banner = options.banner;
        if (options.script == "-") {
            run.scriptName = "<stdin>";
            return shell::runHeadless(run, std::cin, std::cout, std::cerr);
        }
        struct stat st;
        if (stat(options.script.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
            std::cerr << "quillopa: the script " << shell::printable(options.script)
                      << " is a folder\n";
            return 2;
        }
        std::ifstream script(options.script);
        if (!script) {
            std::cerr << "quillopa: cannot read the script " << shell::printable(options.script)
                      << ": " << std::strerror(errno) << "\n";
            return 2;
        }
        run.scriptName = options.script;  // shown escaped with every message
        run.scriptFolder = std::filesystem::path(options.script).parent_path().string();
        return shell::runHeadless(run, script, std::cout, std::cerr);
    }

    shell::DesktopOptions desktop;
    desktop.window.width = options.width;
    desktop.window.height = options.height;
    desktop.window.fullscreen = options.fullscreen;
    desktop.mute = options.mute;
    desktop.showFps = options.fps;
    desktop.banner = options.banner;
    desktop.assets = options.assets;
    return shell::runDesktop(desktop, std::cerr);
}
