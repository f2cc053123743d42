// The script's checks against the trace written so far.
//
// expect LINE searches forward from just after the line the previous expect matched. LINE is
// compared with the trace line without its time, unless LINE begins with a number: then with the
// whole line, time included. absent TEXT checks the lines after the previous match (or all of
// them) up to now. Both see the lines the trace still keeps: the last Trace::kMaxKept.
#pragma once

#include <cstddef>
#include <string>

#include "shell/trace.h"

namespace shell {

class Expectations {
  public:
    // True when found; otherwise why is set and the search position stays.
    bool expect(const Trace& trace, const std::string& want, std::string& why);
    bool absent(const Trace& trace, const std::string& text, std::string& why) const;
    // The first line a later check looks at: the trace may let go of those before it.
    std::size_t firstNeeded() const { return next_; }

  private:
    std::string describe(const Trace& trace) const;

    std::size_t next_ = 0;  // first trace line the next search looks at
    std::string matched_;   // the line the previous expect matched, whole
};

}  // namespace shell
