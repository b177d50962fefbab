// Selection filtering and the filtered path lists over selections of a
// thousand to a million paths Root/Assembly/Part.
//
// FilterSelectionList is run with every path kept, and with ten or a
// thousand paths per part (the later paths of a part are left out as found
// already). Its floor makes the same calls on the paths and the found
// objects, and the membership test that telling a new object from a found
// one cannot do without: one look per found object at a table sized for
// the selection (ZORBenchFirstProbeHSO.h). Which paths are kept it knows
// from the way the selection is built.
#include <algorithm>

#include "ZORBenchFirstProbeHSO.h"
#include "ZORBenchSupport.h"
#include "ZORIImmUITreeNode.h"
#include "ZORListPtrZORBaseUnknown.h"
#include "ZORPLMCompFilterUtilities.h"
#include "ZORPLMCustomizationServices.h"
#include "ZORPathElement.h"
#include "ZORString.h"

namespace {
// Passed both to the operation and to the floor's GetSubPath, so the two sides cut their paths at
// the same class; change it here for both.
const char* const kAnyObjectClass = "ZORBaseObject";

// The calls of FilterSelectionList on a selection where the paths at
// positions iFirstKept and after are the ones kept.
void FilterSelectionFloor(const ZORListPtrZORPathElement& iSelection, int iFirstKept,
                          ZORListPtrZORBaseUnknown*& opObjects, ZORListPtrZORPathElement*& opPaths) {
  opObjects = new ZORListPtrZORBaseUnknown(0);
  opPaths = new ZORListPtrZORPathElement(0);
  ZORString workshopName;
  ZORPLMCustomizationServices::GetCurrentWorkshopName(workshopName);
  // Sized for every path, not for the distinct objects. For 1000 paths the capacity doubles from
  // 16 to 2048, the first size at which 4 * 1000 is no more than 3 * capacity.
  ZORBenchFirstProbeTable found(static_cast<std::size_t>(iSelection.Size()));
  ZORIImmUITreeNode_var spTreeNode;
  // Walked from the back, so that the kept paths come first. With 1000 paths over 100 parts,
  // positions 1000 down to 901 meet each part once, and those from 900 down meet only parts
  // already seen.
  for (int position = iSelection.Size(); position >= 1; --position) {
    ZORPathElement* pPath = iSelection[position];
    pPath->InitToLeafElement();
    spTreeNode = pPath->NextFatherElement();
    pPath->InitToTopElement();
    ZORBaseUnknown* pFound = pPath->FindElement(IID_ZORIPLMNavRepInstance);
    // The answer is kept from being optimised away but decides nothing. Two objects that share a
    // slot overwrite each other, so the sequence A, B, A would report A as new twice; the position
    // test below is exact.
    benchmark::DoNotOptimize(found.Insert(pFound));
    if (position >= iFirstKept) {
      ZORPathElement* pClonedPath = pPath->Clone();
      opObjects->Append(pFound);
      // This hold belongs to the output list and lasts until ZORBenchGiveUp. The Release at the
      // end of the pass gives up the one that came with FindElement, for kept and left-out objects
      // alike. Each path must contain an element that answers the interface, as pFound is used
      // untested.
      pFound->AddRef();
      opPaths->Append(pClonedPath);
      pClonedPath->InitToTopElement();
    }
    pFound->Release();
    // The walk position is stored in the path itself, and the same selection serves every
    // iteration, so each path is left rewound to its top.
    pPath->InitToTopElement();
  }
}

void RunFilterSelectionList(benchmark::State& ioState, bool iFloor, int iPathsPerPart) {
  ZORPLMCustomizationServices::SetCurrentWorkshop("Design");
  const int nbPaths = static_cast<int>(ioState.range(0));
  // For 1000 paths at ten per part this gives 100 parts with 10 paths each. The lower bound of 1
  // keeps the division below from dividing by zero when there are fewer paths than iPathsPerPart.
  const int nbParts = std::max(1, nbPaths / iPathsPerPart);
  ZORBenchProduct product(nbParts, nbPaths / nbParts);
  ZORBenchReportBytes(ioState, product.GetBytes(), ioState.range(0));
  const ZORListPtrZORPathElement& selection = product.GetSelection();
  for (auto _ : ioState) {
    ZORListPtrZORBaseUnknown* pObjects = nullptr;
    ZORListPtrZORPathElement* pPaths = nullptr;
    HRESULT rc = S_OK;
    // The first kept position is where the last round over the parts begins: 1000 - 100 + 1 = 901
    // for 1000 paths over 100 parts.
    if (iFloor)
      FilterSelectionFloor(selection, selection.Size() - nbParts + 1, pObjects, pPaths);
    else
      rc = ZORPLMCompFilterUtilities::FilterSelectionList(selection, IID_ZORIPLMNavRepInstance, pObjects, pPaths, 0, 0);
    ioState.PauseTiming();
    const bool wrong = rc != S_OK || !pObjects || pObjects->Size() != nbParts || !pPaths || pPaths->Size() != nbParts;
    // Both lists are given up before the result is acted on, so leaving the loop on an error leaks
    // neither of them.
    ZORBenchGiveUp(pObjects);
    ZORBenchGiveUp(pPaths);
    if (wrong) {
      ioState.SkipWithError("unexpected filter result");
      break;
    }
    ioState.ResumeTiming();
  }
}

void RunEveryPathKept(benchmark::State& ioState, bool iFloor) { RunFilterSelectionList(ioState, iFloor, 1); }
void RunTenPathsPerPart(benchmark::State& ioState, bool iFloor) { RunFilterSelectionList(ioState, iFloor, 10); }
void RunThousandPathsPerPart(benchmark::State& ioState, bool iFloor) { RunFilterSelectionList(ioState, iFloor, 1000); }

void RunNoFilterSelectionList(benchmark::State& ioState, bool iFloor) {
  ZORBenchProduct product(static_cast<int>(ioState.range(0)));
  ZORBenchReportBytes(ioState, product.GetBytes(), ioState.range(0));
  const ZORListPtrZORPathElement& selection = product.GetSelection();
  for (auto _ : ioState) {
    ZORListPtrZORPathElement* pPaths = nullptr;
    HRESULT rc = S_OK;
    if (iFloor) {
      pPaths = new ZORListPtrZORPathElement(0);
      // Clones from the last path to the first, so the output is in the reverse order of the
      // selection. The check below compares sizes only and does not see the order.
      for (int position = selection.Size(); position >= 1; --position) {
        ZORPathElement* pClonedPath = selection[position]->Clone();
        selection[position]->InitToTopElement();
        pClonedPath->InitToTopElement();
        pPaths->Append(pClonedPath);
      }
    } else {
      rc = ZORPLMCompFilterUtilities::NoFilterSelectionList(selection, pPaths);
    }
    ioState.PauseTiming();
    const bool wrong = rc != S_OK || !pPaths || pPaths->Size() != selection.Size();
    ZORBenchGiveUp(pPaths);
    if (wrong) {
      ioState.SkipWithError("unexpected path list");
      break;
    }
    ioState.ResumeTiming();
  }
}

// The three builders of path lists from the outputs of a filter: the filter
// runs once, outside the timing.
enum ZORPathListBuilder { kFromFathers, kFromClassId, kClone };

// Runs one of the three builders, or its floor, on the same filter output in every iteration. The
// inputs must therefore come through each pass unchanged, and are given up only after the loop.
void RunPathListBuilder(benchmark::State& ioState, bool iFloor, ZORPathListBuilder iBuilder) {
  ZORPLMCustomizationServices::SetCurrentWorkshop("Design");
  ZORBenchProduct product(static_cast<int>(ioState.range(0)));
  ZORBenchReportBytes(ioState, product.GetBytes(), ioState.range(0));
  ZORListPtrZORBaseUnknown* pObjects = nullptr;
  ZORListPtrZORPathElement* pPaths = nullptr;
  if (ZORPLMCompFilterUtilities::FilterSelectionList(product.GetSelection(), IID_ZORIPLMNavRepInstance, pObjects, pPaths,
                                                     0, 0) != S_OK ||
      !pObjects || !pPaths) {
    ioState.SkipWithError("unexpected filter result");
    // Either list may still be null here; ZORBenchGiveUp accepts that.
    ZORBenchGiveUp(pObjects);
    ZORBenchGiveUp(pPaths);
    return;
  }
  for (auto _ : ioState) {
    ZORListPtrZORPathElement* pBuilt = nullptr;
    HRESULT rc = S_OK;
    if (!iFloor) {
      if (kFromFathers == iBuilder)
        rc = ZORPLMCompFilterUtilities::BuildFilteredPathElementList(pObjects, pPaths, pBuilt);
      if (kFromClassId == iBuilder)
        rc = ZORPLMCompFilterUtilities::BuildFilteredPathElementListFromClassId(pObjects, pPaths, kAnyObjectClass,
                                                                                pBuilt);
      if (kClone == iBuilder) rc = ZORPLMCompFilterUtilities::CloneFilteredPathElementList(pPaths, pBuilt);
    } else {
      pBuilt = new ZORListPtrZORPathElement(0);
      for (int position = 1; position <= pPaths->Size(); ++position) {
        ZORPathElement* pPath = (*pPaths)[position];
        ZORPathElement* pNewPath = nullptr;
        if (kFromFathers == iBuilder) {
          // Relies on the two lists being parallel: the object at a position was found in the path
          // at that position. The new path starts as the part alone, then the walk up from the
          // leaf adds Assembly and then Root above it, giving Root/Assembly/Part.
          pNewPath = new ZORPathElement((*pObjects)[position]);
          pPath->InitToLeafElement();
          for (ZORBaseUnknown* pFather = pPath->NextFatherElement(); pFather; pFather = pPath->NextFatherElement())
            pNewPath->AddFatherElement(pFather, nullptr);
        }
        if (kFromClassId == iBuilder) pNewPath = pPath->GetSubPath(kAnyObjectClass);
        if (kClone == iBuilder) pNewPath = pPath->Clone();
        pBuilt->Append(pNewPath);
        pPath->InitToTopElement();
        pNewPath->InitToTopElement();
      }
    }
    ioState.PauseTiming();
    const bool wrong = rc != S_OK || !pBuilt || pBuilt->Size() != pPaths->Size();
    ZORBenchGiveUp(pBuilt);
    if (wrong) {
      ioState.SkipWithError("unexpected path list");
      break;
    }
    ioState.ResumeTiming();
  }
  ZORBenchGiveUp(pObjects);
  ZORBenchGiveUp(pPaths);
}

void RunBuildFilteredPathElementList(benchmark::State& ioState, bool iFloor) {
  RunPathListBuilder(ioState, iFloor, kFromFathers);
}
void RunFromClassId(benchmark::State& ioState, bool iFloor) { RunPathListBuilder(ioState, iFloor, kFromClassId); }
void RunCloneFilteredPathElementList(benchmark::State& ioState, bool iFloor) {
  RunPathListBuilder(ioState, iFloor, kClone);
}

// The initialisers run before main, which is what registers the benchmarks; the array's values are
// not read. Each entry adds three runs (warm-up, operation, floor) at four sizes, so these seven
// make 84.
[[maybe_unused]] const bool kRegistered[] = {
    ZORRegisterBenchmark("FilterSelectionList EveryPathKept", RunEveryPathKept),
    ZORRegisterBenchmark("FilterSelectionList TenPathsPerPart", RunTenPathsPerPart),
    ZORRegisterBenchmark("FilterSelectionList ThousandPathsPerPart", RunThousandPathsPerPart),
    ZORRegisterBenchmark("NoFilterSelectionList", RunNoFilterSelectionList),
    ZORRegisterBenchmark("BuildFilteredPathElementList", RunBuildFilteredPathElementList),
    ZORRegisterBenchmark("BuildFilteredPathElementListFromClassId", RunFromClassId),
    ZORRegisterBenchmark("CloneFilteredPathElementList", RunCloneFilteredPathElementList),
};
}  // namespace
