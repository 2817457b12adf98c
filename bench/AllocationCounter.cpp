/*
 * Replaces the program's global operator new and delete and Bullet's allocator with versions built
 * on malloc, aligned_alloc and free, which count allocations while counting is on. One atomic
 * counter serves all threads, and the bench functions reset, read and stop it. It counts calls,
 * not bytes, and releases are not counted. Blocks from malloc and aligned_alloc both go back
 * through free, which is why the delete forms can all be the same.
 */
#include "AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

#include <LinearMath/btAlignedAllocator.h>

namespace {
std::atomic<bool> counting{false};
std::atomic<std::uint64_t> allocations{0};

void* allocate(std::size_t size) {
    // Relaxed order is enough, as no other data depends on the counter and fetch_add loses no
    // increment.
    if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which operator new would take for a lack of memory.
    return std::malloc(size ? size : 1);
}
void* allocateForBullet(std::size_t size) { return allocate(size); }
void releaseForBullet(void* p) { std::free(p); }
// Bullet takes its memory through its own allocator, not operator new.
const bool bulletCounted = [] {
    // Runs during static initialisation, so that Bullet does not take a block from its default
    // allocator and later release it through free.
    btAlignedAllocSetCustom(allocateForBullet, releaseForBullet);
    return true;
}();
void* allocateAligned(std::size_t size, std::align_val_t align) {
    if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
    const std::size_t a = static_cast<std::size_t>(align);
    // The size is rounded up to a multiple of the alignment, as aligned_alloc asks: 100 bytes
    // aligned to 64 become 128.
    return std::aligned_alloc(a, (size + a - 1) / a * a);
}
}  // namespace

namespace bench {
void startCountingAllocations() {
    // The reset comes before the switch, so that it cannot wipe out allocations already counted.
    allocations = 0;
    counting = true;
}
std::uint64_t allocationsSoFar() { return allocations.load(); }
std::uint64_t stopCountingAllocations() {
    counting = false;
    return allocations.load();
}
}  // namespace bench

// Every form of operator new of this program goes through the counter.
void* operator new(std::size_t size) {
    if (void* p = allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    if (void* p = allocate(size)) return p;
    throw std::bad_alloc();
}
// The nothrow forms pass on the null where the others throw bad_alloc.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void* operator new(std::size_t size, std::align_val_t a) {
    if (void* p = allocateAligned(size, a)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t a) {
    if (void* p = allocateAligned(size, a)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
