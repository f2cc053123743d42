// The command line of quillopa.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace shell {

struct Options {
    bool headless = false;
    std::string script;  // "-" is standard input
    int width = 1024, height = 768;
    bool fullscreen = false;
    bool mute = false;
    bool fps = false;
    int banner = 0;
    std::string assets;
    bool seeded = false;
    uint32_t seed = 0;
    bool help = false;
};

// The largest window side a display can show, in pixels.
constexpr int kMaxWindowSide = 8192;

// Parses the arguments after the program name into options (which hold the defaults on entry).
// Returns an error message, or "" when they are fine.
std::string parseOptions(const std::vector<std::string>& args, Options& options);

extern const char* const kUsage;

}  // namespace shell
