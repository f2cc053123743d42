// The counting allocator of the allocation tests: malloc and its kin counted, then handed on to
// the C library's own (glibc exports them as __libc_malloc and so on). Counting allocates
// nothing: the stacks go into fixed arrays and are named only when asked for.
#include "malloc_counter.h"

#include <dlfcn.h>
#include <execinfo.h>
#include <link.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sstream>

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
}

namespace {

constexpr int kKeptStacks = 8;
constexpr int kStackDepth = 32;

// Only the thread that opened the count counts. thread_local in the executable sits at a fixed
// place and itself allocates nothing.
thread_local bool tCounting = false;
thread_local bool tInHook = false;
thread_local std::uint64_t tCalls = 0, tApart = 0;
thread_local std::uintptr_t tApartLow = 0, tApartHigh = 0;  // the library's loaded segments
thread_local int tKept = 0;
thread_local void* tStacks[kKeptStacks][kStackDepth];
thread_local int tDepths[kKeptStacks];

__attribute__((noinline)) void counted() {
    if (!tCounting || tInHook) return;
    tInHook = true;
    void* stack[kStackDepth];
    const int depth = backtrace(stack, kStackDepth);
    bool apart = false;
    for (int i = 0; i < depth && tApartHigh; ++i) {
        const auto at = reinterpret_cast<std::uintptr_t>(stack[i]);
        if (at >= tApartLow && at < tApartHigh) apart = true;
    }
    if (apart) {
        ++tApart;
    } else {
        ++tCalls;
        if (tKept < kKeptStacks) {
            for (int i = 0; i < depth; ++i) tStacks[tKept][i] = stack[i];
            tDepths[tKept++] = depth;
        }
    }
    tInHook = false;
}

// The span of the loaded segments of the shared object whose file name holds the name asked.
struct Span {
    const char* name;
    std::uintptr_t low = 0, high = 0;
};

int findSpan(dl_phdr_info* info, std::size_t, void* data) {
    auto* span = static_cast<Span*>(data);
    if (!info->dlpi_name || !std::strstr(info->dlpi_name, span->name)) return 0;
    std::uintptr_t low = UINTPTR_MAX, high = 0;
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& ph = info->dlpi_phdr[i];
        if (ph.p_type != PT_LOAD) continue;
        low = std::min<std::uintptr_t>(low, info->dlpi_addr + ph.p_vaddr);
        high = std::max<std::uintptr_t>(high, info->dlpi_addr + ph.p_vaddr + ph.p_memsz);
    }
    span->low = low;
    span->high = high;
    return 1;
}

}  // namespace

extern "C" {

void* malloc(std::size_t size) {
    counted();
    return __libc_malloc(size);
}

void* calloc(std::size_t count, std::size_t size) {
    counted();
    return __libc_calloc(count, size);
}

void* realloc(void* p, std::size_t size) {
    counted();
    return __libc_realloc(p, size);
}

void* memalign(std::size_t alignment, std::size_t size) {
    counted();
    return __libc_memalign(alignment, size);
}

void* aligned_alloc(std::size_t alignment, std::size_t size) {
    counted();
    return __libc_memalign(alignment, size);
}

int posix_memalign(void** out, std::size_t alignment, std::size_t size) {
    counted();
    if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0) return EINVAL;
    void* p = __libc_memalign(alignment, size);
    if (!p) return ENOMEM;
    *out = p;
    return 0;
}

}  // extern "C"

namespace testing_support {

MallocCount::MallocCount(const char* apart) {
    // The first stack walk loads the unwinder (and allocates): done before counting starts.
    void* warm[2];
    backtrace(warm, 2);
    Span span{apart};
    if (apart) dl_iterate_phdr(findSpan, &span);
    tApartLow = span.low;
    tApartHigh = span.high;
    reset();
    tCounting = true;
}

MallocCount::~MallocCount() {
    tCounting = false;
}

std::uint64_t MallocCount::calls() const {
    return tCalls;
}

std::uint64_t MallocCount::apartCalls() const {
    return tApart;
}

void MallocCount::reset() {
    tCalls = 0;
    tApart = 0;
    tKept = 0;
}

std::string MallocCount::where() const {
    const bool was = tCounting;
    tCounting = false;
    std::ostringstream out;
    for (int i = 0; i < tKept; ++i) {
        out << "allocation " << i + 1 << ":\n";
        std::unique_ptr<char*, decltype(&std::free)> names(
            backtrace_symbols(tStacks[i], tDepths[i]), &std::free);
        // The first two are the counting hook and the allocator's entry.
        for (int k = 2; names && k < tDepths[i]; ++k) out << "    " << names.get()[k] << "\n";
    }
    tCounting = was;
    return out.str();
}

}  // namespace testing_support
