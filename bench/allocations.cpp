// The benchmark binary's allocation functions: each counts its call (and whether SDL's code made
// it), keeps the bytes in use, and hands the work to the C library's own allocator.
#include "bench/allocations.h"

#include <link.h>
#include <malloc.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// Leaves out the allocation functions at the end and makes allocationsCounted() false.
#define QUILLOPA_BENCH_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || \
    __has_feature(memory_sanitizer)
#define QUILLOPA_BENCH_SANITIZED 1
#endif
#endif

namespace {

// Constant-initialized atomics, ready before any constructor runs, since malloc can be called that
// early.
std::atomic<std::uint64_t> g_calls{0};
std::atomic<std::uint64_t> g_sdlCalls{0};
// Signed, because free also subtracts blocks from allocators not counted here, such as valloc, so
// the sum can fall below zero.
std::atomic<std::int64_t> g_inUse{0};
std::atomic<std::int64_t> g_peak{0};
// The executable part of SDL's library in memory (empty until it is found).
std::atomic<std::uintptr_t> g_sdlBegin{0};
std::atomic<std::uintptr_t> g_sdlEnd{0};

// Sorts a call by its return address. Until SDL's range is known it is 0 to 0, which no address
// lies in, so g_sdlCalls stays still. This code runs inside malloc and must not allocate.
[[maybe_unused]] void countCall(const void* caller) {
    g_calls.fetch_add(1, std::memory_order_relaxed);
    const auto at = reinterpret_cast<std::uintptr_t>(caller);
    if (at >= g_sdlBegin.load(std::memory_order_relaxed) &&
        at < g_sdlEnd.load(std::memory_order_relaxed))
        g_sdlCalls.fetch_add(1, std::memory_order_relaxed);
}

[[maybe_unused]] void addBytes(std::int64_t bytes) {
    // fetch_add gives the old value, so the change is added again: 100 in use plus 50 gives now =
    // 150.
    const std::int64_t now = g_inUse.fetch_add(bytes, std::memory_order_relaxed) + bytes;
    std::int64_t peak = g_peak.load(std::memory_order_relaxed);
    // A failed exchange reloads peak, so the loop ends once this thread has stored its value or
    // another has stored one at least as high.
    while (now > peak && !g_peak.compare_exchange_weak(peak, now, std::memory_order_relaxed)) {
    }
}

// Asks the allocator for the block's real size, which may exceed the request. The same figure
// comes back at free, so no size has to be stored beside the block.
[[maybe_unused]] std::int64_t sizeOf(void* p) {
    return p ? std::int64_t(malloc_usable_size(p)) : 0;
}

// Called by dl_iterate_phdr for each loaded object: 0 goes on to the next one, 1 ends the walk.
int findSdl(dl_phdr_info* info, std::size_t, void*) {
    if (!info->dlpi_name || !std::strstr(info->dlpi_name, "libSDL2-2.0")) return 0;
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& segment = info->dlpi_phdr[i];
        if (segment.p_type != PT_LOAD || !(segment.p_flags & PF_X)) continue;
        // Segment addresses are relative to where the library was loaded: base 0x70000 and p_vaddr
        // 0x1000 give 0x71000.
        const std::uintptr_t begin = info->dlpi_addr + segment.p_vaddr;
        g_sdlEnd.store(begin + segment.p_memsz);
        g_sdlBegin.store(begin);
        return 1;
    }
    return 0;
}

}  // namespace

namespace bench {

bool allocationsCounted() {
#ifdef QUILLOPA_BENCH_SANITIZED
    return false;
#else
    return true;
#endif
}

// When no such library is loaded the range stays empty and every call counts as the game's.
void locateSdlLibrary() {
    dl_iterate_phdr(findSdl, nullptr);
}

AllocationCount allocationCount() {
    return {g_calls.load(std::memory_order_relaxed), g_sdlCalls.load(std::memory_order_relaxed)};
}

AllocationCount operator-(const AllocationCount& a, const AllocationCount& b) {
    return {a.all - b.all, a.sdl - b.sdl};
}

std::size_t heapBytesInUse() {
    const std::int64_t v = g_inUse.load(std::memory_order_relaxed);
    return v > 0 ? std::size_t(v) : 0;
}

std::size_t heapPeakBytes() {
    const std::int64_t v = g_peak.load(std::memory_order_relaxed);
    return v > 0 ? std::size_t(v) : 0;
}

void resetHeapPeak() {
    // The peak restarts from the bytes in use, not from 0, since those blocks are still held.
    g_peak.store(g_inUse.load(std::memory_order_relaxed), std::memory_order_relaxed);
}

}  // namespace bench

#ifndef QUILLOPA_BENCH_SANITIZED

// The C library's allocator under its own names.
extern "C" {
// Calling these names avoids coming back into the replacements below, which would recurse without
// end.
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* p);
}

namespace {

// Leaves countCall to its callers: the return address must be taken in the exported function
// itself, or it would point into this file.
void* alignedBlock(std::size_t alignment, std::size_t size) {
    void* p = __libc_memalign(alignment, size);
    addBytes(sizeOf(p));
    return p;
}

}  // namespace

extern "C" {

void* malloc(std::size_t size) noexcept {
    countCall(__builtin_return_address(0));
    void* p = __libc_malloc(size);
    addBytes(sizeOf(p));
    return p;
}

void* calloc(std::size_t count, std::size_t size) noexcept {
    countCall(__builtin_return_address(0));
    void* p = __libc_calloc(count, size);
    addBytes(sizeOf(p));
    return p;
}

void* realloc(void* old, std::size_t size) noexcept {
    countCall(__builtin_return_address(0));
    // Measured first, because old may no longer be a valid block after the call.
    const std::int64_t before = sizeOf(old);
    void* p = __libc_realloc(old, size);
    // A failed realloc keeps the old block; one to size 0 frees it and gives null.
    if (p) {
        // Only the difference counts: growing from 40 to 104 usable bytes adds 64.
        addBytes(sizeOf(p) - before);
    } else if (size == 0) {
        addBytes(-before);
    }
    return p;
}

int posix_memalign(void** out, std::size_t alignment, std::size_t size) noexcept {
    countCall(__builtin_return_address(0));
    // A power of two shares no bit with the number below it: 16 & 15 is 0, but 24 & 23 is 16 and
    // is refused.
    if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0) return EINVAL;
    void* p = alignedBlock(alignment, size);
    if (!p) return ENOMEM;
    *out = p;
    return 0;
}

void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept {
    countCall(__builtin_return_address(0));
    return alignedBlock(alignment, size);
}

void* memalign(std::size_t alignment, std::size_t size) noexcept {
    countCall(__builtin_return_address(0));
    return alignedBlock(alignment, size);
}

void free(void* p) noexcept {
    if (!p) return;
    // The size has to be read while the block still exists.
    addBytes(-sizeOf(p));
    __libc_free(p);
}

}  // extern "C"

#endif
