// Heap allocations of a benchmark binary that links the counting operator new (ws_bench_alloc).
#pragma once

namespace bench {

// Calls of operator new so far in this process.
long long Allocations();
// Blocks from operator new not yet given back (news minus deletes of non-null pointers).
long long LiveAllocations();

// While on, and when WS_TRACE_ALLOCS is set in the environment, the call sites of the
// allocations are kept; PrintAllocationSites writes the most frequent ones to stderr as
// "binary(+offset)" frames for addr2line. A tool for finding what a frame allocates.
void TraceAllocations(bool on);
void PrintAllocationSites();
// When tracing, writes which counted frame allocated and how many times.
void NoteAllocatingFrame(long long frame, long long allocations);

}  // namespace bench
