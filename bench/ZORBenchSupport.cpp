// ZORBenchSupport: registration of the benchmarks and the product they use.
#include "ZORBenchSupport.h"

#include <malloc.h>

#include "ZORPathElement.h"

ZOR_IMPLEMENT_CLASS(ZORBenchPart, ZORBaseObject)

namespace {
// Memory given back to the allocator stays with the program instead of
// going back to the system: otherwise every large run pays again for the
// pages it touches first, and a run that follows another of the same size
// (the floor after its operation) would find them ready.
[[maybe_unused]] const bool kMemoryKept = mallopt(M_TRIM_THRESHOLD, 1 << 30) && mallopt(M_MMAP_THRESHOLD, 1 << 30);
}  // namespace

bool ZORRegisterBenchmark(const char* iName, ZORBenchRun iRun) {
  // A fixed number of runs per size: many operations rebuild their input
  // before every run (outside the timing), which would make a run of the
  // usual minimum time cost far more than the runs themselves.
  const struct {
    long N;
    benchmark::IterationCount Runs;
  } kSizes[] = {{1000, 300}, {10000, 30}, {100000, 5}, {1000000, 3}};
  // Each size starts with two untimed runs of the operation ("warm-up", left
  // out of the table): the operation and its floor then both find the
  // allocator's memory already taken from the system, whichever runs first.
  // One run is not enough where the framework keeps a run's results until
  // the next run replaces them (the rendering styles of every view mode):
  // the heap reaches its full size only while the second run builds beside
  // what the first left.
  const struct {
    const char* Suffix;
    bool Floor;
    bool WarmUp;
  } kRuns[] = {{" warm-up", false, true}, {"", false, false}, {" floor", true, false}};
  for (const auto& size : kSizes) {
    for (const auto& run : kRuns) {
      const bool floor = run.Floor;
      benchmark::RegisterBenchmark((std::string(iName) + run.Suffix).c_str(),
                                   [iRun, floor](benchmark::State& ioState) { iRun(ioState, floor); })
          ->Arg(size.N)
          ->Iterations(run.WarmUp ? 2 : size.Runs)
          ->Unit(benchmark::kMillisecond)
          ->UseRealTime();
    }
  }
  return true;
}

ZORBenchPart::ZORBenchPart(int iGhosted) : _pBagRep(new ZOR3DPLMBagRep()), _Ghosted(iGhosted) {}

ZORBenchPart::~ZORBenchPart() {
  if (_pBagRep) _pBagRep->Release();
}

HRESULT ZORBenchPart::IsNavigable(int& oNavigable) {
  oNavigable = 1;
  return S_OK;
}

HRESULT ZORBenchPart::GetBagRep(ZOR3DPLMBagRep*& oBagRep) {
  oBagRep = _pBagRep;
  return S_OK;
}

HRESULT ZORBenchPart::SetGhosted(int iGhosted) {
  _Ghosted = iGhosted;
  return S_OK;
}

HRESULT ZORBenchPart::IsGhosted(int& oGhosted) {
  oGhosted = _Ghosted;
  return S_OK;
}

ZORBenchProduct::ZORBenchProduct(int iNbParts, int iPathsPerPart, bool iHalfGhosted) {
  const ZORBenchInputBytes bytes;
  _pRoot = new ZORBaseObject();
  for (int index = 0; index < kAssemblies; ++index) _Assemblies.push_back(new ZORBaseObject());
  for (int index = 0; index < iNbParts; ++index) _Parts.push_back(new ZORBenchPart(iHalfGhosted ? index % 2 : 0));
  const int nbPaths = iNbParts * iPathsPerPart;
  for (int index = 0; index < nbPaths; ++index) {
    ZORPathElement* pPath = new ZORPathElement(_pRoot);
    pPath->AddChildElement(_Assemblies[static_cast<std::size_t>(index % kAssemblies)]);
    pPath->AddChildElement(_Parts[static_cast<std::size_t>(index % iNbParts)]->AsUnknown());
    _Selection.Append(pPath);
  }
  _Bytes = bytes.Get();
}

ZORBenchProduct::~ZORBenchProduct() {
  for (int position = 1; position <= _Selection.Size(); ++position) _Selection[position]->Release();
  for (ZORBenchPart* pPart : _Parts) pPart->Release();
  for (ZORBaseObject* pAssembly : _Assemblies) pAssembly->Release();
  _pRoot->Release();
}
