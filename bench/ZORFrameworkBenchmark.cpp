// The framework operations that the library's walks lean on, with many
// members: additions to a highlighted set, and openness contexts defined and
// loaded by name.
#include <string>
#include <vector>

#include "ZORBenchSupport.h"
#include "ZORHSO.h"
#include "ZORPLMCompQuadrantsOpennessManager.h"
#include "ZORString.h"

namespace {
// n distinct objects added to a new highlighted set, against appending them
// to an array with a hold each.
void RunHSOAddElement(benchmark::State& ioState, bool iFloor) {
  ZORBenchProduct product(static_cast<int>(ioState.range(0)));
  for (auto _ : ioState) {
    ZORHSO* pHSO = iFloor ? nullptr : new ZORHSO();
    std::vector<ZORBaseUnknown*> held;
    bool failed = false;
    for (int index = 0; index < product.GetPartCount(); ++index) {
      ZORBaseUnknown* pPart = product.GetPart(index)->AsUnknown();
      if (iFloor) {
        held.push_back(pPart);
        pPart->AddRef();
      } else if (pHSO->AddElement(pPart) != S_OK) {
        failed = true;
      }
    }
    ioState.PauseTiming();
    const int nbAdded = pHSO ? pHSO->GetSize() : static_cast<int>(held.size());
    if (pHSO) pHSO->Release();
    for (ZORBaseUnknown* pPart : held) pPart->Release();
    if (failed || nbAdded != product.GetPartCount()) {
      ioState.SkipWithError("unexpected set");
      break;
    }
    ioState.ResumeTiming();
  }
}

// n contexts defined, then each loaded beside the others and verified,
// against keeping the names in two arrays and comparing each name once.
void RunOpennessContexts(benchmark::State& ioState, bool iFloor) {
  std::vector<ZORString> names;
  for (long index = 0; index < ioState.range(0); ++index)
    names.emplace_back(("Shop" + std::to_string(index) + "_PLMCompassOpennessContext").c_str());
  for (auto _ : ioState) {
    if (iFloor) {
      std::vector<ZORString> defined, loaded;
      for (const ZORString& name : names) defined.push_back(name);
      for (std::size_t index = 0; index < names.size(); ++index)
        if (defined[index] == names[index]) loaded.push_back(names[index]);
      benchmark::DoNotOptimize(loaded.data());
      if (loaded.size() != names.size()) {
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
    ZORRegisterBenchmark("ZORHSO::AddElement", RunHSOAddElement),
    ZORRegisterBenchmark("ZORPLMCompQuadrantsOpennessManager contexts", RunOpennessContexts),
};
}  // namespace
