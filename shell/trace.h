// The runner's trace: one line an event, "%.3f " (simulated seconds) + what happened.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace shell {

class Trace {
  public:
    struct Line {
        std::string time;  // "%.3f"
        std::string text;  // without the time
        std::string full() const { return time + " " + text; }
    };

    explicit Trace(std::ostream& out) : out_(out) {}

    // The simulated time that the next lines carry.
    void setTime(double seconds) { time_ = seconds; }
    double time() const { return time_; }

    // Writes one line and flushes it, so a crash loses nothing.
    void write(const std::string& text);
    const std::vector<Line>& lines() const { return lines_; }

    static std::string formatTime(double seconds);

  private:
    std::ostream& out_;
    double time_ = 0.0;
    std::vector<Line> lines_;
};

}  // namespace shell
