/*
 * Stamps each event with the current simulated time, flushes it to the stream and keeps a copy in
 * a bounded queue, where firstKept_ advances with every line dropped so that the numbers of the
 * remaining lines stay the same.
 */
#include "shell/trace.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace shell {

std::string Trace::formatTime(double seconds) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f", seconds);
    return buf;
}

void Trace::write(const std::string& text) {
    Line line{formatTime(time_), text};
    if (ok_) {
        // Cleared first, since a failing stream need not set errno and an older error would be
        // reported as the cause.
        errno = 0;
        out_ << line.time << ' ' << line.text << '\n';
        out_.flush();
        if (!out_) {
            ok_ = false;
            why_ = errno != 0 ? std::strerror(errno) : "the stream refused it";
        }
    }
    if (kept_.size() == kMaxKept) {
        kept_.pop_front();
        ++firstKept_;
    }
    kept_.push_back(std::move(line));
}

void Trace::forgetBefore(std::size_t number) {
    while (firstKept_ < number && !kept_.empty()) {
        kept_.pop_front();
        ++firstKept_;
    }
}

}  // namespace shell
