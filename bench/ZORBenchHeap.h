// ZORBenchHeap.h
//
// The heap as the benchmarks see it: the bytes that a benchmark's inputs
// take per item, and a heap that other work has used.
//
//   ZORBenchUsedHeap usedHeap(4 * n);              // holes left by earlier work
//   ZORBenchInputBytes inputs;                     // before the inputs are built
//   ZORBenchProduct product(n); ...
//   inputs.Report(ioState, n);                     // "bytes/item=N" as the runs' label
//
// The bytes are the allocator's statistics (mallinfo2: chunks in use, each
// with the allocator's own header, and mapped blocks), so they count what
// the inputs cost the program, not what their types declare.
// scripts/bench.sh shows the label in its memory column.
#ifndef ZORBenchHeap_H
#define ZORBenchHeap_H

#include <benchmark/benchmark.h>

#include <vector>

// The bytes the heap holds in use now.
long ZORBenchHeapBytes();

// The label "bytes/item=N" of a benchmark's runs, for iBytes over iItems.
void ZORBenchReportBytes(benchmark::State& ioState, long iBytes, long iItems);

// The heap bytes taken from its making on.
class ZORBenchInputBytes {
 public:
  ZORBenchInputBytes() : _Before(ZORBenchHeapBytes()) {}
  long Get() const { return ZORBenchHeapBytes() - _Before; }
  void Report(benchmark::State& ioState, long iItems) const { ZORBenchReportBytes(ioState, Get(), iItems); }

 private:
  long _Before;
};

// A heap that other work has used: blocks of the sizes that framework objects
// and small arrays have, made one after the other in runs of 64 to 4096,
// then every other run freed, in a shuffled order, while the rest stay until
// the end. What is made afterwards fills the holes one after the other: its
// objects sit in many arenas far apart, as in a session that has run for a
// while.
class ZORBenchUsedHeap {
 public:
  explicit ZORBenchUsedHeap(long iBlocks);
  ~ZORBenchUsedHeap();
  ZORBenchUsedHeap(const ZORBenchUsedHeap&) = delete;
  ZORBenchUsedHeap& operator=(const ZORBenchUsedHeap&) = delete;

 private:
  std::vector<void*> _Kept;
};

#endif
