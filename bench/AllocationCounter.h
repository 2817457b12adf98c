// Counts heap allocations made through operator new, and Bullet's through
// its own allocator, while counting is on, so the benchmark can show that a
// running frame allocates nothing.
#pragma once
#include <cstdint>

namespace bench {

void startCountingAllocations();
// Allocations since the last start (counting goes on).
std::uint64_t allocationsSoFar();
// Allocations since the last start; counting stops.
std::uint64_t stopCountingAllocations();

}  // namespace bench
