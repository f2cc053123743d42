// Counts the calls to the C library's allocator (malloc, calloc, realloc and the aligned ones;
// operator new goes through malloc) made by this thread while a count is open. The test binary
// that links malloc_counter.cpp replaces the allocator's entry points with counting ones that
// hand on to the C library's own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace testing_support {

class MallocCount {
  public:
    // Starts counting this thread's calls. The calls made from within the loaded shared library
    // whose file name holds `apart` (null: none) are counted apart, as that library's own.
    explicit MallocCount(const char* apart = nullptr);
    ~MallocCount();
    MallocCount(const MallocCount&) = delete;
    MallocCount& operator=(const MallocCount&) = delete;

    // The calls so far, those of the library named apart left out.
    std::uint64_t calls() const;
    // The calls from within the library named apart.
    std::uint64_t apartCalls() const;
    // Starts again from nothing.
    void reset();
    // The call stacks of the first few calls counted, one function a line, for a message.
    std::string where() const;
};

}  // namespace testing_support
