// ZORBenchHeap: the allocator's statistics, and a heap left with holes.
#include "ZORBenchHeap.h"

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <random>

#include "ZORAllocation.h"

long ZORBenchHeapBytes() {
  const struct mallinfo2 info = mallinfo2();
  return static_cast<long>(info.uordblks + info.hblkhd);
}

void ZORBenchReportBytes(benchmark::State& ioState, long iBytes, long iItems) {
  char label[64];
  std::snprintf(label, sizeof label, "bytes/item=%.1f", iItems > 0 ? static_cast<double>(iBytes) / iItems : 0.0);
  ioState.SetLabel(label);
}

ZORBenchUsedHeap::ZORBenchUsedHeap(long iBlocks) {
  // Runs of 64 to 4096 blocks, every other run freed, the runs taken in a
  // shuffled order: each freed run becomes a hole of its own, which later
  // objects fill one after the other, so that they end up in many arenas far
  // apart.
  const std::size_t kSizes[] = {24, 40, 56, 72, 104, 136, 24, 40};
  std::mt19937_64 random(11);
  std::vector<std::vector<void*>> runs;
  for (long made = 0; made < iBlocks;) {
    const long length = std::min(iBlocks - made, static_cast<long>(64 + random() % 4033));
    std::vector<void*> run;
    for (long index = 0; index < length; ++index, ++made)
      run.push_back(ZORFrameworkAllocate(kSizes[static_cast<std::size_t>(made) % std::size(kSizes)]));
    runs.push_back(std::move(run));
  }
  std::vector<std::size_t> freed;
  for (std::size_t run = 0; run < runs.size(); run += 2) freed.push_back(run);
  std::shuffle(freed.begin(), freed.end(), random);
  for (std::size_t run : freed)
    for (void* pBlock : runs[run]) ZORFrameworkFree(pBlock);
  for (std::size_t run = 1; run < runs.size(); run += 2) _Kept.insert(_Kept.end(), runs[run].begin(), runs[run].end());
}

ZORBenchUsedHeap::~ZORBenchUsedHeap() {
  for (void* pBlock : _Kept) ZORFrameworkFree(pBlock);
}
