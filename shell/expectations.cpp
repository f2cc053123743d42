/*
 * Checks script lines against the trace, moving one search position forward as expect lines match.
 * A failed expect and an absent leave that position alone, and both scan from it or from the
 * oldest kept line, whichever is later. The failure messages name that same starting point through
 * describe.
 */
#include "shell/expectations.h"

#include <algorithm>

#include "shell/typed_text.h"

namespace shell {

namespace {

// "0.5 effect x" -> "0.500 effect x", so a time may be written either way; empty when the text
// does not begin with a number.
std::string withCanonicalTime(const std::string& want) {
    std::size_t space = want.find(' ');
    double t = 0;
    // Without a space the count is npos, so the whole text is tried as a number.
    if (!parseDecimal(std::string_view(want).substr(0, space), t)) return "";
    std::string rest = space == std::string::npos ? "" : want.substr(space);
    return Trace::formatTime(t) + rest;
}

}  // namespace

std::string Expectations::describe(const Trace& trace) const {
    std::string where = next_ == 0 ? "from the start of the trace" : "after '" + matched_ + "'";
    // With next_ at 4 and firstKept() at 10, six lines went unchecked and the message says so.
    if (trace.firstKept() > next_)
        where += " (of which the oldest " + std::to_string(trace.firstKept() - next_) +
                 " lines were no longer kept)";
    return where;
}

bool Expectations::expect(const Trace& trace, const std::string& want, std::string& why) {
    const std::string timed = withCanonicalTime(want);
    for (std::size_t i = std::max(next_, trace.firstKept()); i < trace.size(); ++i) {
        const Trace::Line& line = trace.line(i);
        if (timed.empty() ? line.text == want : line.full() == timed) {
            // One past the match, so one trace line cannot satisfy two expects.
            next_ = i + 1;
            matched_ = line.full();
            return true;
        }
    }
    why = "expected '" + (timed.empty() ? want : timed) + "' in the trace " + describe(trace) +
          ", not found by " + Trace::formatTime(trace.time());
    return false;
}

bool Expectations::absent(const Trace& trace, const std::string& text, std::string& why) const {
    for (std::size_t i = std::max(next_, trace.firstKept()); i < trace.size(); ++i) {
        const std::string full = trace.line(i).full();
        // A part of the line is enough here, its time included, where expect wants equality.
        if (full.find(text) != std::string::npos) {
            why = "'" + text + "' should be absent " + describe(trace) + ", but the trace has '" +
                  full + "'";
            return false;
        }
    }
    return true;
}

}  // namespace shell
