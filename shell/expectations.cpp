/*
 * Checks the trace against a script's expectations, with one search position shared by both
 * checks. A successful expect moves it just past the matched line, so successive expects must
 * match in trace order, while absent only reads it. On failure, why tells what was wanted and
 * where the search began.
 */
#include "shell/expectations.h"

#include <cmath>
#include <cstdlib>

namespace shell {

namespace {

// "0.5 effect x" -> "0.500 effect x", so a time may be written either way; empty when the text
// does not begin with a number.
std::string withCanonicalTime(const std::string& want) {
    std::size_t space = want.find(' ');
    std::string first = want.substr(0, space);
    char* end = nullptr;
    double t = std::strtod(first.c_str(), &end);
    // The whole first word must be a finite number: "0.5x" or "inf" gives an empty result, and the
    // caller then compares the text without times.
    if (first.empty() || *end != '\0' || !std::isfinite(t)) return "";
    std::string rest = space == std::string::npos ? "" : want.substr(space);
    return Trace::formatTime(t) + rest;
}

std::string describe(const Trace& trace, std::size_t from) {
    if (from == 0) return "from the start of the trace";
    return "after '" + trace.lines()[from - 1].full() + "'";
}

}  // namespace

bool Expectations::expect(const Trace& trace, const std::string& want, std::string& why) {
    const std::string timed = withCanonicalTime(want);
    const auto& lines = trace.lines();
    for (std::size_t i = next_; i < lines.size(); ++i) {
        bool match = timed.empty() ? lines[i].text == want : lines[i].full() == timed;
        if (match) {
            next_ = i + 1;
            return true;
        }
    }
    why = "expected '" + (timed.empty() ? want : timed) + "' in the trace " +
          describe(trace, next_) + ", not found by " + Trace::formatTime(trace.time());
    return false;
}

bool Expectations::absent(const Trace& trace, const std::string& text, std::string& why) const {
    const auto& lines = trace.lines();
    for (std::size_t i = next_; i < lines.size(); ++i) {
        // Looks for the text anywhere in the full line, time included, where expect compares whole
        // strings.
        if (lines[i].full().find(text) != std::string::npos) {
            why = "'" + text + "' should be absent " + describe(trace, next_) +
                  ", but the trace has '" + lines[i].full() + "'";
            return false;
        }
    }
    return true;
}

}  // namespace shell
