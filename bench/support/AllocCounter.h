// Heap allocations of a benchmark binary that links the counting operator new (ws_bench_alloc).
#pragma once

namespace bench {

// Calls of operator new so far in this process.
long long Allocations();

}  // namespace bench
