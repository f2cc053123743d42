/*
 * Formats events as lines that carry the simulated time last set, sends them to the stream and
 * then keeps them in memory.
 */
#include "shell/trace.h"

#include <cstdio>

namespace shell {

std::string Trace::formatTime(double seconds) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f", seconds);
    return buf;
}

void Trace::write(const std::string& text) {
    Line line{formatTime(time_), text};
    out_ << line.time << ' ' << line.text << '\n';
    out_.flush();
    lines_.push_back(std::move(line));
}

}  // namespace shell
