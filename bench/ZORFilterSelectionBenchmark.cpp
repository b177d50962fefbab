// FilterSelectionList over selections of a thousand to a million paths.
//
// Each path is Root/Assembly/Part, and the parts answer the interface the
// filter asks for. The cases differ in how many paths lead to the same part:
// one (every path is kept), ten or a thousand (most paths are left out as
// found already). The time per path should stay flat as the selection grows:
// the reported complexity is expected to be O(N).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "ZORIPLMNavRepInstance.h"
#include "ZORImplementation.h"
#include "ZORListPtrZORBaseUnknown.h"
#include "ZORListPtrZORPathElement.h"
#include "ZORPLMCompFilterUtilities.h"
#include "ZORPLMCustomizationServices.h"
#include "ZORPathElement.h"

namespace {
// A part of the product: it answers the navigation rep-instance interface,
// which the benchmark filters by.
class ZORBenchPart : public ZORImplementation<ZORBaseObject, ZORIPLMNavRepInstance> {
  ZOR_DECLARE_CLASS(ZORBenchPart)
};
ZOR_IMPLEMENT_CLASS(ZORBenchPart, ZORBaseObject)

constexpr int kAssemblies = 100;

// The selection and the objects behind it; gives up all its holds when it goes.
class ZORBenchSelection {
 public:
  ZORBenchSelection(int iNbPaths, int iNbParts) : _pRoot(new ZORBaseObject()) {
    for (int index = 0; index < kAssemblies; ++index) _Assemblies.push_back(new ZORBaseObject());
    for (int index = 0; index < iNbParts; ++index) _Parts.push_back(new ZORBenchPart());
    for (int index = 0; index < iNbPaths; ++index) {
      ZORPathElement* pPath = new ZORPathElement(_pRoot);
      pPath->AddChildElement(_Assemblies[static_cast<std::size_t>(index % kAssemblies)]);
      pPath->AddChildElement(static_cast<ZORBaseObject*>(_Parts[static_cast<std::size_t>(index % iNbParts)]));
      _List.Append(pPath);
    }
  }
  ~ZORBenchSelection() {
    for (int position = 1; position <= _List.Size(); ++position) _List[position]->Release();
    for (ZORBenchPart* pPart : _Parts) pPart->Release();
    for (ZORBaseObject* pAssembly : _Assemblies) pAssembly->Release();
    _pRoot->Release();
  }
  ZORBenchSelection(const ZORBenchSelection&) = delete;
  ZORBenchSelection& operator=(const ZORBenchSelection&) = delete;

  const ZORListPtrZORPathElement& GetList() const { return _List; }

 private:
  ZORBaseObject* _pRoot;
  std::vector<ZORBaseObject*> _Assemblies;
  std::vector<ZORBenchPart*> _Parts;
  ZORListPtrZORPathElement _List;
};

void GiveUp(ZORListPtrZORBaseUnknown*& iopObjects, ZORListPtrZORPathElement*& iopPaths) {
  for (int position = 1; iopObjects && position <= iopObjects->Size(); ++position) (*iopObjects)[position]->Release();
  for (int position = 1; iopPaths && position <= iopPaths->Size(); ++position) (*iopPaths)[position]->Release();
  delete iopObjects;
  delete iopPaths;
  iopObjects = nullptr;
  iopPaths = nullptr;
}

void FilterSelectionList(benchmark::State& ioState, int iPathsPerPart) {
  ZORPLMCustomizationServices::SetCurrentWorkshop("Design");
  const int nbPaths = static_cast<int>(ioState.range(0));
  const int nbParts = std::max(1, nbPaths / iPathsPerPart);
  ZORBenchSelection selection(nbPaths, nbParts);

  for (auto _ : ioState) {
    ZORListPtrZORBaseUnknown* pObjects = nullptr;
    ZORListPtrZORPathElement* pPaths = nullptr;
    HRESULT rc = ZORPLMCompFilterUtilities::FilterSelectionList(selection.GetList(), IID_ZORIPLMNavRepInstance,
                                                                pObjects, pPaths, 0, 0);
    ioState.PauseTiming();
    if (rc != S_OK || !pObjects || pObjects->Size() != nbParts) ioState.SkipWithError("unexpected filter result");
    GiveUp(pObjects, pPaths);
    ioState.ResumeTiming();
  }
  ioState.SetComplexityN(nbPaths);
  ioState.counters["kept"] = nbParts;
}

BENCHMARK_CAPTURE(FilterSelectionList, EveryPathKept, 1)
    ->RangeMultiplier(10)
    ->Range(1000, 1000000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK_CAPTURE(FilterSelectionList, TenPathsPerPart, 10)
    ->RangeMultiplier(10)
    ->Range(1000, 1000000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK_CAPTURE(FilterSelectionList, ThousandPathsPerPart, 1000)
    ->RangeMultiplier(10)
    ->Range(1000, 1000000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
}  // namespace
