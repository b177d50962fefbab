// The framework operations that the library's walks lean on, with many
// members: additions to a highlighted set (in a fresh heap and in a used
// one, ZORBenchHeap.h), and openness contexts defined and loaded by name.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ZORBenchFirstProbeHSO.h"
#include "ZORBenchSupport.h"
#include "ZORHSO.h"
#include "ZORPLMCompQuadrantsOpennessManager.h"
#include "ZORString.h"

namespace {
// n distinct objects added to a new highlighted set, in a fresh heap or in
// one that other work has used, against the membership test and the hold
// that a set cannot do without (ZORBenchFirstProbeHSO.h).
void RunHSOAddElement(benchmark::State& ioState, bool iFloor, bool iUsedHeap) {
  const int nbParts = static_cast<int>(ioState.range(0));
  std::unique_ptr<ZORBenchUsedHeap> pUsedHeap(iUsedHeap ? new ZORBenchUsedHeap(4L * nbParts) : nullptr);
  ZORBenchProduct product(nbParts);
  ZORBenchReportBytes(ioState, product.GetBytes(), nbParts);
  ZORBenchFirstProbeHSO* pFloorHSO = new ZORBenchFirstProbeHSO(static_cast<std::size_t>(nbParts));
  for (auto _ : ioState) {
    ZORHSO* pHSO = iFloor ? pFloorHSO : new ZORHSO();
    bool failed = false;
    for (int index = 0; index < nbParts; ++index)
      if (pHSO->AddElement(product.GetPart(index)->AsUnknown()) != S_OK) failed = true;
    ioState.PauseTiming();
    const int nbAdded = iFloor ? pFloorHSO->GetAddedCount() : pHSO->GetSize();
    if (iFloor)
      pFloorHSO->GiveUp();
    else
      pHSO->Release();
    if (failed || nbAdded != nbParts) {
      ioState.SkipWithError("unexpected set");
      break;
    }
    ioState.ResumeTiming();
  }
  pFloorHSO->Release();
}

void RunHSOAddElementFreshHeap(benchmark::State& ioState, bool iFloor) { RunHSOAddElement(ioState, iFloor, false); }
void RunHSOAddElementUsedHeap(benchmark::State& ioState, bool iFloor) { RunHSOAddElement(ioState, iFloor, true); }

// A table of names by hash, the least that finding a context by its name
// among n can do: one hash of the name and, mostly, one look at a slot and
// at the name it points to (open addressing over a power of two of slots,
// at most three quarters full).
class ZORBenchNameIndex {
 public:
  explicit ZORBenchNameIndex(std::size_t iCount) {
    std::size_t capacity = 16;
    while (4 * iCount > 3 * capacity) capacity *= 2;
    _Slots.assign(capacity, 0);
  }
  // The position of iName among iNames, or -1.
  long Find(const std::vector<ZORString>& iNames, const ZORString& iName) const {
    const std::size_t mask = _Slots.size() - 1;
    for (std::size_t slot = Hash(iName) & mask, step = 0; _Slots[slot]; slot = (slot + ++step) & mask)
      if (iNames[_Slots[slot] - 1] == iName) return static_cast<long>(_Slots[slot] - 1);
    return -1;
  }
  void Insert(const ZORString& iName, std::size_t iPosition) {
    const std::size_t mask = _Slots.size() - 1;
    std::size_t slot = Hash(iName) & mask;
    for (std::size_t step = 0; _Slots[slot]; slot = (slot + ++step) & mask) {
    }
    _Slots[slot] = static_cast<std::uint32_t>(iPosition + 1);
  }

 private:
  static std::size_t Hash(const ZORString& iName) { return std::hash<std::string>()(iName.GetStdString()); }
  std::vector<std::uint32_t> _Slots;
};

// n contexts defined, then each loaded beside the others and verified,
// against keeping the names in an array with a table of them by hash, and
// finding each name there as often as the manager must: once to define it
// (not there yet), once to load it, once to verify it. With a million
// contexts the names no longer fit in the caches, and each lookup waits for
// memory in both.
void RunOpennessContexts(benchmark::State& ioState, bool iFloor) {
  const ZORBenchInputBytes inputs;
  std::vector<ZORString> names;
  for (long index = 0; index < ioState.range(0); ++index)
    names.emplace_back(("Shop" + std::to_string(index) + "_PLMCompassOpennessContext").c_str());
  inputs.Report(ioState, ioState.range(0));
  for (auto _ : ioState) {
    if (iFloor) {
      std::vector<ZORString> defined;
      std::vector<std::size_t> loaded;
      ZORBenchNameIndex index(names.size());
      bool failed = false;
      for (const ZORString& name : names) {
        if (index.Find(defined, name) >= 0) failed = true;
        defined.push_back(name);
        index.Insert(name, defined.size() - 1);
      }
      for (const ZORString& name : names) {
        const long position = index.Find(defined, name);
        if (position < 0) failed = true;
        loaded.push_back(static_cast<std::size_t>(position));
        if (index.Find(defined, name) < 0) failed = true;
      }
      benchmark::DoNotOptimize(loaded.data());
      if (failed || loaded.size() != names.size()) {
        ioState.SkipWithError("unexpected contexts");
        break;
      }
      continue;
    }
    ZORPLMCompQuadrantsOpennessManager* pManager = ZORPLMCompQuadrantsOpennessManager::GetManager();
    bool failed = false;
    for (const ZORString& name : names)
      if (pManager->DefineContext(name) != S_OK) failed = true;
    for (const ZORString& name : names) {
      if (pManager->AddContext(nullptr, name) != S_OK) failed = true;
      if (pManager->VerifyContext(name) != S_OK) failed = true;
    }
    ZORPLMCompQuadrantsOpennessManager::Destroy();
    ioState.PauseTiming();
    ZORPLMCompQuadrantsOpennessManager::ResetInstance();
    if (failed) {
      ioState.SkipWithError("unexpected contexts");
      break;
    }
    ioState.ResumeTiming();
  }
}

[[maybe_unused]] const bool kRegistered[] = {
    ZORRegisterBenchmark("ZORHSO::AddElement", RunHSOAddElementFreshHeap),
    ZORRegisterBenchmark("ZORHSO::AddElement (used heap)", RunHSOAddElementUsedHeap),
    ZORRegisterBenchmark("ZORPLMCompQuadrantsOpennessManager contexts", RunOpennessContexts),
};
}  // namespace
