// ZORBenchSupport.h
//
// What the benchmarks share: the registration of an operation beside its
// floor loop, and a product for the operations to work on.
//
//   void RunFilter(benchmark::State& ioState, bool iFloor) {
//     ZORBenchProduct product(ioState.range(0));       // n parts, set-up not timed
//     for (auto _ : ioState) {
//       if (iFloor) ... the unavoidable work of the call: the same framework calls ...
//       else rc = ... the call itself ...
//       ioState.PauseTiming();
//       const bool wrong = rc != S_OK || pPaths->Size() != n;   // a size, not a walk
//       ... give up the outputs ...
//       if (wrong) { ioState.SkipWithError("unexpected filter result"); break; }
//       ioState.ResumeTiming();
//     }
//   }
//   const bool kRegistered = ZORRegisterBenchmark("FilterSelectionList", RunFilter);
//
// Each benchmark labels its runs with the heap bytes per item of its inputs
// (ZORBenchHeap.h): the product's, and its own lists' where it has them.
//
// Both the operation and its floor check what they gave, cheaply and outside
// the timing where a check would cost: scripts/ci/bench-smoke.sh and
// scripts/bench.sh fail on a run that reports an error. After SkipWithError
// a run leaves its loop at once, with the timing paused or not.
//
// Every operation is registered as "NAME" and "NAME floor" (after an untimed
// "NAME warm-up"), each for n = 10^3, 10^4, 10^5 and 10^6: scripts/bench.sh
// puts the two side by side. A floor loop runs in the same program on the
// same data and does the work that the call cannot do without: the calls on
// framework objects that the operation makes, in the same order, and each
// entry of its outputs written once. What it leaves out is the operation's
// own bookkeeping (searches, list moves, sets), which is what the ratio of
// the two measures. Where the cost in question is inside a framework call
// (the additions to a highlighted set, the lookups of contexts), the floor
// calls a stand-in that does only the unavoidable part of it: keep the object
// in order and hold it, keep the name.
#ifndef ZORBenchSupport_H
#define ZORBenchSupport_H

#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <vector>

#include "ZOR3DPLMBagRep.h"
#include "ZORBenchHeap.h"
#include "ZORI3DGeoVisu.h"
#include "ZORIPLMCompassNav3DCompliant.h"
#include "ZORIPLMNavRepInstance.h"
#include "ZORImplementation.h"
#include "ZORListPtrZORPathElement.h"
#include "ZORRemovedPositions.h"

typedef void (*ZORBenchRun)(benchmark::State& ioState, bool iFloor);

// Registers the operation and its floor loop for n = 10^3 to 10^6. Answers
// true, for a namespace-scope constant.
bool ZORRegisterBenchmark(const char* iName, ZORBenchRun iRun);

// A part of a product: a navigation rep instance with a 3D visualization
// (a bag representation, which it owns) and the compass 3D navigation,
// ghosted or not.
class ZORBenchPart
    : public ZORImplementation<ZORBaseObject, ZORIPLMNavRepInstance, ZORI3DGeoVisu, ZORIPLMCompassNav3DCompliant> {
  ZOR_DECLARE_CLASS(ZORBenchPart)
 public:
  explicit ZORBenchPart(int iGhosted = 0);
  ~ZORBenchPart() override;

  ZORRep* BuildRep() override { return _pBagRep; }
  ZORRep* GetRep() override { return _pBagRep; }
  HRESULT IsNavigable(int& oNavigable) override;
  HRESULT GetBagRep(ZOR3DPLMBagRep*& oBagRep) override;
  HRESULT SetGhosted(int iGhosted) override;
  HRESULT IsGhosted(int& oGhosted) override;

  ZORBaseUnknown* AsUnknown() { return static_cast<ZORBaseObject*>(this); }
  ZORBaseUnknown* AsVisu() { return static_cast<ZORI3DGeoVisu*>(this); }
  ZOR3DPLMBagRep* GetOwnBagRep() const { return _pBagRep; }

 private:
  ZOR3DPLMBagRep* _pBagRep;
  int _Ghosted;
};

// A product of n parts under a root and a hundred assemblies, and a
// selection of paths Root/Assembly/Part, iPathsPerPart paths for each part
// (the paths of one part follow each other at a distance of the number of
// parts). The product keeps one hold on each object and path and gives them
// up when it goes.
class ZORBenchProduct {
 public:
  static constexpr int kAssemblies = 100;

  ZORBenchProduct(int iNbParts, int iPathsPerPart = 1, bool iHalfGhosted = false);
  ~ZORBenchProduct();
  ZORBenchProduct(const ZORBenchProduct&) = delete;
  ZORBenchProduct& operator=(const ZORBenchProduct&) = delete;

  int GetPartCount() const { return static_cast<int>(_Parts.size()); }
  // The heap bytes that making the product took.
  long GetBytes() const { return _Bytes; }
  ZORBenchPart* GetPart(int iIndex) const { return _Parts[static_cast<std::size_t>(iIndex)]; }
  const ZORListPtrZORPathElement& GetSelection() const { return _Selection; }

 private:
  ZORBaseObject* _pRoot = nullptr;
  std::vector<ZORBaseObject*> _Assemblies;
  std::vector<ZORBenchPart*> _Parts;
  ZORListPtrZORPathElement _Selection;
  long _Bytes = 0;
};

// Gives up what a list of pointers holds (paths, objects) and deletes it.
template <class TList>
void ZORBenchGiveUp(TList*& iopList) {
  for (int position = 1; iopList && position <= iopList->Size(); ++position) (*iopList)[position]->Release();
  delete iopList;
  iopList = nullptr;
}

// The least that removing the marked positions of a framework list in place
// can do: from the first marked position on, move each kept entry forward
// once, through the list's positions, then drop the tail from the back
// (which moves nothing). Nothing when nothing is marked.
template <class TList>
void ZORBenchCloseUp(TList& ioList, const ZORRemovedPositions& iRemoved) {
  if (iRemoved.IsEmpty()) return;
  int kept = iRemoved.Ascending(0) - 1;
  int mark = 0;
  for (int position = kept + 1; position <= ioList.Size(); ++position) {
    if (mark < iRemoved.Count() && iRemoved.Ascending(mark) == position) {
      ++mark;
      continue;
    }
    ++kept;
    ioList[kept] = std::move(ioList[position]);
  }
  while (ioList.Size() > kept) ioList.RemovePosition(ioList.Size());
}

#endif
