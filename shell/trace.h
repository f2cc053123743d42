// The runner's trace: one line an event, "%.3f " (simulated seconds) + what happened.
#pragma once

#include <cstddef>
#include <deque>
#include <ostream>
#include <string>

namespace shell {

class Trace {
  public:
    struct Line {
        std::string time;  // "%.3f"
        std::string text;  // without the time
        std::string full() const { return time + " " + text; }
    };

    // The most lines kept for the script's checks: about eighty times the whole game's trace,
    // so that a script that never checks, or writes without end between two checks, holds a
    // few megabytes at most.
    static constexpr std::size_t kMaxKept = 65536;

    explicit Trace(std::ostream& out) : out_(out) {}

    // The simulated time that the next lines carry.
    void setTime(double seconds) { time_ = seconds; }
    double time() const { return time_; }

    // Writes one line and flushes it, so a crash loses nothing. Once a write has failed nothing
    // more is written.
    void write(const std::string& text);
    // False once a line could not be written; why() then says what the system said.
    bool ok() const { return ok_; }
    const std::string& why() const { return why_; }

    // The lines are numbered from 0 in the order written. Of them the trace keeps the last
    // kMaxKept, less those let go: firstKept() to size() - 1.
    std::size_t size() const { return firstKept_ + kept_.size(); }
    std::size_t firstKept() const { return firstKept_; }
    const Line& line(std::size_t number) const { return kept_[number - firstKept_]; }
    // Lets go of the lines before number (none is needed any more).
    void forgetBefore(std::size_t number);

    static std::string formatTime(double seconds);

  private:
    std::ostream& out_;
    double time_ = 0.0;
    std::deque<Line> kept_;
    std::size_t firstKept_ = 0;
    bool ok_ = true;
    std::string why_;
};

}  // namespace shell
