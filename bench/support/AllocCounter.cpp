// The global operator new of the binaries that link it, counting every call.
#include "bench/support/AllocCounter.h"

#include <dlfcn.h>
#include <execinfo.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {
// Replaces global new and delete with malloc and free plus two atomic counters, from which totals
// and live blocks are derived. While tracing is on, operator new also calls Record, which counts
// equal call stacks in a fixed table; PrintAllocationSites sorts that table, prints its top and
// empties it.
std::atomic<long long> gAllocations{0};
std::atomic<long long> gFrees{0};

constexpr int kDepth = 10;
constexpr int kSites = 4096;
struct Site {
  void* frames[kDepth];
  int depth;
  long long count;
};
Site gSites[kSites];
int gSiteCount = 0;
bool gTracing = false;
// Set while Record runs: backtrace may itself allocate, and operator new would then enter Record
// again.
bool gInTrace = false;

void Record() {
  gInTrace = true;
  void* frames[kDepth + 2];
  // Drops the two innermost frames, normally Record and operator new, so a site starts at its
  // caller: 12 captured frames leave 10.
  int n = backtrace(frames, kDepth + 2) - 2;
  if (n > 0) {
    for (int i = 0; i < gSiteCount; ++i) {
      if (gSites[i].depth == n && std::memcmp(gSites[i].frames, frames + 2, sizeof(void*) * n) == 0) {
        ++gSites[i].count;
        gInTrace = false;
        return;
      }
    }
    // With 4096 sites held, new ones are dropped while known ones still count.
    if (gSiteCount < kSites) {
      Site& s = gSites[gSiteCount++];
      std::memcpy(s.frames, frames + 2, sizeof(void*) * n);
      s.depth = n;
      s.count = 1;
    }
  }
  gInTrace = false;
}
}  // namespace

long long bench::Allocations() { return gAllocations.load(); }
long long bench::LiveAllocations() { return gAllocations.load() - gFrees.load(); }

void bench::TraceAllocations(bool on) {
  static const bool wanted = std::getenv("WS_TRACE_ALLOCS") != nullptr;
  if (on && wanted) {
    // The first backtrace call can load a library and allocate, so it is made here, before
    // gTracing is set.
    void* warm[2];
    backtrace(warm, 2);
  }
  gTracing = on && wanted;
}

void bench::NoteAllocatingFrame(long long frame, long long allocations) {
  static const bool wanted = std::getenv("WS_TRACE_ALLOCS") != nullptr;
  if (wanted) std::fprintf(stderr, "frame %lld: %lld allocations\n", frame, allocations);
}

void bench::PrintAllocationSites() {
  if (gSiteCount == 0) return;
  std::sort(gSites, gSites + gSiteCount, [](const Site& a, const Site& b) { return a.count > b.count; });
  for (int i = 0; i < std::min(gSiteCount, 20); ++i) {
    std::fprintf(stderr, "%lld allocations at:\n", gSites[i].count);
    for (int k = 0; k < gSites[i].depth; ++k) {
      Dl_info info{};
      if (dladdr(gSites[i].frames[k], &info) && info.dli_fname) {
        std::fprintf(stderr, "  %s(+%#lx)\n", info.dli_fname,
                     static_cast<unsigned long>(static_cast<char*>(gSites[i].frames[k]) - static_cast<char*>(info.dli_fbase)));
      }
    }
  }
  gSiteCount = 0;
}

void* operator new(std::size_t n) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (gTracing && !gInTrace) Record();
  // malloc(0) may return null, which here would be taken for exhausted memory.
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void operator delete(void* p) noexcept {
  // Deleting null gives no block back, so counting it would make the live figure too low.
  if (p) gFrees.fetch_add(1, std::memory_order_relaxed);
  std::free(p);
}
void operator delete[](void* p) noexcept { operator delete(p); }
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }
void operator delete[](void* p, std::size_t) noexcept { operator delete(p); }
