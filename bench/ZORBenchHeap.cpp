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
  const std::size_t kSizes[] = {24, 40, 56, 72, 104, 136, 24, 40};
  std::vector<void*> blocks;
  blocks.reserve(static_cast<std::size_t>(iBlocks));
  for (long index = 0; index < iBlocks; ++index)
    blocks.push_back(ZORFrameworkAllocate(kSizes[static_cast<std::size_t>(index) % std::size(kSizes)]));
  std::shuffle(blocks.begin(), blocks.end(), std::mt19937_64(11));
  const std::size_t kept = blocks.size() / 4;
  for (std::size_t index = kept; index < blocks.size(); ++index) ZORFrameworkFree(blocks[index]);
  blocks.resize(kept);
  _Kept.swap(blocks);
}

ZORBenchUsedHeap::~ZORBenchUsedHeap() {
  for (void* pBlock : _Kept) ZORFrameworkFree(pBlock);
}
