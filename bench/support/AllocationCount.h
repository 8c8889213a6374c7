#pragma once
// Allocations made by the benchmark process so far: the benchmarks report allocations per frame
// (the goal is 0) as the difference of two readings around the timed part.
namespace bench {

long AllocationCount();

}  // namespace bench
