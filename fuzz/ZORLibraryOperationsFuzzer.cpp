// Fuzzer of sequences of the library's operations on a generated product.
//
// The input first describes a product and its session (ZORFuzzProduct.h),
// then a sequence of calls: which exported operation, on which paths, visu
// components and lists, with which arguments, and whether an allocation of
// the library or the framework fails during the call (the k-th, through the
// funnel or through operator new, once or from then on) or a singleton is
// withheld, and whether a hook of the host (an assertion sink, a trace
// sink, an allocation filter) calls back in during the call: it resets the
// session, builds styles, updates a material, dumps a path or filters the
// selection. The fuzzer acts as a careful caller: it keeps what
// the operations hand out (filtered lists, the saved highlighted set, style
// indexes), gives every output up as the operations' contracts say, and
// checks:
// - a call whose allocation fails through operator new may let
//   std::bad_alloc through (the library catches nothing), one whose funnel
//   allocation fails never does;
// - after each call: every singleton handed out was given back, a session
//   reset that a hook asked for has run, and a call refused for an output
//   that was not null left that output untouched;
// - after the sequence, once the outputs are given up and the session is
//   reset: every object of the product has the holds it was built with, no
//   framework object is left alive, and the singletons are balanced.
// Crashes, leaks and undefined behaviour are the sanitizers' part. A broken
// rule prints the calls made so far and aborts, which libFuzzer keeps as a
// finding.
#include <fuzzer/FuzzedDataProvider.h>

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "ZORAssertionReporters.h"
#include "ZORFrmWindow.h"
#include "ZORFuzzProduct.h"
#include "ZORI3DGeoVisu.h"
#include "ZORIImmUITreeNode.h"
#include "ZORIPLMNavRepInstance.h"
#include "ZORList.h"
#include "ZORListPtrZORBaseUnknown.h"
#include "ZORListPtrZORPathElement.h"
#include "ZORListValZORBaseUnknown_var.h"
#include "ZORObjectCensus.h"
#include "ZORPLMCompDumpUtilities.h"
#include "ZORPLMCompFilterUtilities.h"
#include "ZORPLMCompQuadrantsOpennessManager.h"
#include "ZORPLMCompShadingUtilities.h"
#include "ZORPLMCompSimulationUtilities.h"
#include "ZORRawCollint.h"
#include "ZORRepPath.h"
#include "ZORSession.h"
#include "ZORString.h"
#include "ZORTestAllocationFaults.h"
#include "ZORTestFaultCases.h"
#include "ZORTestHolds.h"
#include "ZORTestHooks.h"
#include "ZORTestSelection.h"
#include "ZORTestSingletons.h"
#include "ZORTestVisuComponent.h"
#include "ZORTrace.h"
#include "ZORVisPLMRenderingStyleManager.h"

// The library's state that outlives a call, put back as a new load has it
// before every input, so that each input runs the same way every time.
class ZORPLMCompShadingUtilitiesTestAccess {
 public:
  static void SetLoadedFlags() {
    ZORPLMCompShadingUtilities::_IsModeOnlinePrevious = 1;
    ZORPLMCompShadingUtilities::_IsModeOnline = 1;
    ZORPLMCompShadingUtilities::_bOpennessOfflineOnlineReplaceTodoStatus = 0;
  }
};

class ZORPLMCompDumpUtilitiesTestAccess {
 public:
  static void SetDebug1(int iValue) { ZORPLMCompDumpUtilities::_Debug1 = iValue; }
};

namespace {
const int kMaxCalls = 32;

// The calls of one input, for the text of a finding.
std::vector<std::string>& Calls() {
  static std::vector<std::string> _Calls;
  return _Calls;
}

[[noreturn]] void Finding(const std::string& iRule) {
  std::fprintf(stderr, "library operations: %s\n  calls:", iRule.c_str());
  for (const std::string& call : Calls()) std::fprintf(stderr, " %s;", call.c_str());
  std::fprintf(stderr, "\n");
  std::abort();
}

// Reports and trace lines are part of the operations' work, not findings:
// they are swallowed so that the fuzzer runs quietly.
void QuietReport(const ZORAssertionReport&, void*) {}
void QuietTrace(const char*, const char*, void*) {}

// Gives up the one hold of every non-null item of a list kept by value, and
// empties it.
void ZORGiveUpHeldItems(ZORListPtrZORBaseUnknown& ioList) {
  for (int position = 1; position <= ioList.Size(); ++position)
    if (ioList[position]) ioList[position]->Release();
  ioList.RemoveAll(ZORCollec::ReleaseAllocation);
}

// What a caller keeps between calls, and gives up at the end.
struct ZORCallerState {
  ZORListPtrZORBaseUnknown* pFilteredObjects = nullptr;
  ZORListPtrZORPathElement* pFilteredPaths = nullptr;
  // The highlighted set taken aside: one hold per non-null item.
  ZORListPtrZORBaseUnknown Saved{0};
  ZORRawCollint StyleIndexes{0};

  void GiveUpFiltered() {
    ZORGiveUpObjectList(pFilteredObjects);
    ZORGiveUpPathList(pFilteredPaths);
  }
  void GiveUp() {
    GiveUpFiltered();
    ZORGiveUpHeldItems(Saved);
  }
};

// One input: the product, the caller's state, and the fault of the call
// being made.
class ZORFuzzRun {
 public:
  ZORFuzzRun(FuzzedDataProvider& ioData, ZORFuzzProduct& ioProduct) : Data(ioData), Product(ioProduct) {}

  FuzzedDataProvider& Data;
  ZORFuzzProduct& Product;
  ZORCallerState State;

  // Draws the fault of the next call from the input.
  void PlanFault() {
    _FailingAllocation = 0;
    _Source = ZORAllocationFaultInjector::Funnel;
    _Withheld = nullptr;
    _Hook = NoHook;
    if (Data.ConsumeIntegralInRange<int>(0, 3) == 0) {
      // One byte: allocations 1 to 16 of the funnel, or of operator new.
      const int failing = Data.ConsumeIntegralInRange<int>(1, 32);
      _Source = failing > 16 ? ZORAllocationFaultInjector::OperatorNew : ZORAllocationFaultInjector::Funnel;
      _FailingAllocation = failing > 16 ? failing - 16 : failing;
      _Repeat = Data.ConsumeBool() ? ZORAllocationFaultInjector::FromThenOn : ZORAllocationFaultInjector::Once;
    }
    switch (Data.ConsumeIntegralInRange<int>(0, 15)) {
      case 0:
        _Withheld = &ZORVisPLMRenderingStyleManager::GetAccount();
        break;
      case 1:
        _Withheld = &ZORPLMCompQuadrantsOpennessManager::GetAccount();
        break;
      case 14:
      case 15:
        PlanHook();
        break;
      default:
        break;
    }
  }

  // Runs one library call under the planned fault; the arguments are built
  // before and the outputs handled after, without it. A std::bad_alloc that
  // comes through is answered ZORThrewBadAlloc.
  template <class TCall>
  HRESULT Call(TCall&& iCall) {
    ZORAllocationFaultInjector faults(_Source);
    std::optional<ZORUnavailableSingleton> withheld;
    if (_Withheld) withheld.emplace(*_Withheld);
    // Installed after the injector, so that an allocation the injector
    // fails still reaches the filter; given up before it.
    std::optional<ZORAssertionHook> reportHook;
    std::optional<ZORTraceHook> traceHook;
    std::optional<ZORAllocationHook> allocationHook;
    _HookEvents = 0;
    _HookRuns = 0;
    if (OnReport == _Hook) reportHook.emplace([this](const ZORAssertionReport&) { RunHookAction(); });
    if (OnTraceLine == _Hook) traceHook.emplace([this](const char*, const char*) { RunHookAction(); });
    if (OnAllocation == _Hook) allocationHook.emplace([this](std::size_t) { RunHookAction(); });
    if (_FailingAllocation > 0) faults.FailAllocation(_FailingAllocation, _Repeat);
    try {
      return iCall();
    } catch (const std::bad_alloc&) {
      if (_Source == ZORAllocationFaultInjector::Funnel) Finding("std::bad_alloc while the funnel failed");
      return ZORThrewBadAlloc;
    }
  }

  // A view mode, mostly in range.
  int ViewMode() { return Data.ConsumeIntegralInRange<int>(-1, 5); }
  ZORFrmWindow* Window() { return Data.ConsumeIntegralInRange<int>(0, 7) == 0 ? nullptr : Product.GetWindow(); }
  ZORString WorkshopName() {
    const char* const kNames[] = {"Shop", "Shop", "VALWorkshop", "Other", ""};
    return kNames[Data.ConsumeIntegralInRange<int>(0, 4)];
  }

  // The visu components, each given as its ZORI3DGeoVisu pointer, a null
  // entry at times; with iHeld each entry carries a hold for the list.
  void FillVisuList(ZORListPtrZORBaseUnknown& oList, bool iHeld) {
    const std::vector<ZORTestVisuComponent*>& visuComponents = Product.GetVisuComponents();
    const int nbEntries = Data.ConsumeIntegralInRange<int>(0, int(visuComponents.size()) + 1);
    for (int entry = 0; entry < nbEntries; ++entry) {
      const int picked = Data.ConsumeIntegralInRange<int>(0, int(visuComponents.size()));
      ZORBaseUnknown* pVisu = picked < int(visuComponents.size()) ? visuComponents[picked]->AsVisu() : nullptr;
      if (pVisu && iHeld) pVisu->AddRef();
      oList.Append(pVisu);
    }
  }
  // iSize entries, one at times more or fewer: lists that go together
  // mostly agree.
  int SizeLike(int iSize) {
    switch (Data.ConsumeIntegralInRange<int>(0, 7)) {
      case 0:
        return iSize + 1;
      case 1:
        return iSize > 0 ? iSize - 1 : 0;
      default:
        return iSize;
    }
  }
  void FillInts(ZORRawCollint& oList, int iSize, int iMin, int iMax) {
    for (int entry = 0; entry < iSize; ++entry) oList.Append(Data.ConsumeIntegralInRange<int>(iMin, iMax));
  }

  // Style indexes for iSize components: the refinement indexes handed out
  // so far where there are enough, else drawn from the usual range.
  void FillStyleIndexes(ZORRawCollint& oList, int iSize) {
    for (int entry = 1; entry <= iSize; ++entry)
      oList.Append(Data.ConsumeBool() && entry <= State.StyleIndexes.Size() ? State.StyleIndexes[entry]
                                                                            : Data.ConsumeIntegralInRange<int>(0, 8));
  }

  // A path list to work on: the filtered paths, the selection, or none.
  ZORListPtrZORPathElement* PathList() {
    switch (Data.ConsumeIntegralInRange<int>(0, 3)) {
      case 0:
        return nullptr;
      case 1:
        return &Product.GetSelection();
      default:
        return State.pFilteredPaths;
    }
  }

  // Whether the next call is given an output that is not null on entry.
  bool PresetOutput() { return Data.ConsumeIntegralInRange<int>(0, 15) == 0; }

 private:
  // A hook of the host that calls back in during the next call: on which
  // event, doing what, from the how-many-th event on, once or again (at
  // most four times a call, so that a hook whose action makes its own
  // event ends).
  enum HookKind { NoHook, OnReport, OnTraceLine, OnAllocation };
  void PlanHook() {
    _Hook = static_cast<HookKind>(Data.ConsumeIntegralInRange<int>(OnReport, OnAllocation));
    _HookAction = Data.ConsumeIntegralInRange<int>(0, 4);
    _HookFirstEvent = Data.ConsumeIntegralInRange<int>(1, 4);
    _bHookRepeats = Data.ConsumeBool();
  }
  // A host's hook lets nothing out into the framework that called it: a
  // std::bad_alloc of its own work stays in it.
  void RunHookAction() {
    if (++_HookEvents < _HookFirstEvent || _HookRuns >= (_bHookRepeats ? 4 : 1)) return;
    ++_HookRuns;
    // The filter's outputs, given up whatever happened to the filter.
    ZORListPtrZORBaseUnknown* pObjects = nullptr;
    ZORListPtrZORPathElement* pPaths = nullptr;
    try {
      switch (_HookAction) {
        case 0:
          ZORResetSession();
          break;
        case 1:
          ZORPLMCompShadingUtilities::BuildPLMRenderingStylesForWorkshop(Product.GetWindow(), "Shop");
          break;
        case 2:
          ZORPLMCompShadingUtilities::UpdateMaterial(0, 1, 10, 20, 30, 40);
          break;
        case 3:
          ZORPLMCompDumpUtilities::DumpPathElementOfLabel(
              -1, Product.GetSelection().Size() > 0 ? Product.GetSelection()[1] : nullptr);
          break;
        default:
          ZORPLMCompFilterUtilities::FilterSelectionList(Product.GetSelection(), IID_ZORITestSelectable, pObjects,
                                                        pPaths, 0, 0);
          break;
      }
    } catch (const std::bad_alloc&) {
    }
    ZORGiveUpObjectList(pObjects);
    ZORGiveUpPathList(pPaths);
  }

  HookKind _Hook = NoHook;
  int _HookAction = 0;
  int _HookFirstEvent = 1;
  bool _bHookRepeats = false;
  int _HookEvents = 0;
  int _HookRuns = 0;
  int _FailingAllocation = 0;
  ZORAllocationFaultInjector::Source _Source = ZORAllocationFaultInjector::Funnel;
  ZORAllocationFaultInjector::Repeat _Repeat = ZORAllocationFaultInjector::Once;
  ZORSingletonAccount* _Withheld = nullptr;
};

// An output list given to a call as "not null on entry": the call must leave
// the pointer and the list as they were.
template <class TList>
void CheckUntouched(const char* iOperation, HRESULT iResult, TList* ipGiven, TList* ipAfter, const TList& iSentinel) {
  if (iResult != E_INVALIDARG)
    Finding(std::string(iOperation) + " given an output that is not null answers " + std::to_string(iResult));
  if (ipAfter != ipGiven || iSentinel.Size() != 0)
    Finding(std::string(iOperation) + " changed an output that was not null on entry");
}

// The operations, one function each. Each builds its arguments from the
// input, makes the call through ZORFuzzRun::Call and gives up what the
// caller owns afterwards.

void FilterSelectionList(ZORFuzzRun& ioRun) {
  const IID* const kInterfaces[] = {&IID_ZORITestSelectable, &IID_ZORIPLMNavRepInstance, &IID_ZORIImmUITreeNode,
                                    &IID_ZORITestUnanswered, &IID_ZORBaseUnknown};
  const IID& interface = *kInterfaces[ioRun.Data.ConsumeIntegralInRange<int>(0, 4)];
  const int mode = ioRun.Data.ConsumeIntegralInRange<int>(0, 2);
  const unsigned char navRepInstanceFirst = ioRun.Data.ConsumeBool();
  ZORListPtrZORBaseUnknown sentinelObjects(0);
  ZORListPtrZORPathElement sentinelPaths(0);
  if (ioRun.PresetOutput()) {
    ZORListPtrZORBaseUnknown* pGivenObjects = ioRun.Data.ConsumeBool() ? &sentinelObjects : nullptr;
    ZORListPtrZORPathElement* pGivenPaths = pGivenObjects && ioRun.Data.ConsumeBool() ? nullptr : &sentinelPaths;
    ZORListPtrZORBaseUnknown* pObjects = pGivenObjects;
    ZORListPtrZORPathElement* pPaths = pGivenPaths;
    HRESULT rc = ioRun.Call([&] {
      return ZORPLMCompFilterUtilities::FilterSelectionList(ioRun.Product.GetSelection(), interface, pObjects, pPaths,
                                                            mode, navRepInstanceFirst);
    });
    CheckUntouched("FilterSelectionList", rc, pGivenObjects, pObjects, sentinelObjects);
    CheckUntouched("FilterSelectionList", rc, pGivenPaths, pPaths, sentinelPaths);
    return;
  }
  ioRun.State.GiveUpFiltered();
  ioRun.Call([&] {
    return ZORPLMCompFilterUtilities::FilterSelectionList(ioRun.Product.GetSelection(), interface,
                                                          ioRun.State.pFilteredObjects, ioRun.State.pFilteredPaths,
                                                          mode, navRepInstanceFirst);
  });
}

void NoFilterSelectionList(ZORFuzzRun& ioRun) {
  ZORListPtrZORPathElement sentinel(0);
  ZORListPtrZORPathElement* pGiven = ioRun.PresetOutput() ? &sentinel : nullptr;
  ZORListPtrZORPathElement* pPaths = pGiven;
  HRESULT rc = ioRun.Call(
      [&] { return ZORPLMCompFilterUtilities::NoFilterSelectionList(ioRun.Product.GetSelection(), pPaths); });
  if (pGiven) return CheckUntouched("NoFilterSelectionList", rc, pGiven, pPaths, sentinel);
  ZORGiveUpPathList(pPaths);
}

// The three path-list builders: objects and paths from the last filter, the
// selection in place of the paths, or nothing.
enum ZORPathListBuilder { ByObject, ByClassId, ByClone };

void BuildPathList(ZORFuzzRun& ioRun, ZORPathListBuilder iBuilder) {
  const char* const kClassIds[] = {"ZORTestAssembly", "ZORTestPart", "ZORTestProductObject", "ZORBaseObject",
                                   "ZORNoSuchClass"};
  const char* const pClassId = kClassIds[ioRun.Data.ConsumeIntegralInRange<int>(0, 4)];
  ZORListPtrZORBaseUnknown* pObjects =
      ioRun.Data.ConsumeIntegralInRange<int>(0, 5) == 0 ? nullptr : ioRun.State.pFilteredObjects;
  ZORListPtrZORPathElement* pPaths = ioRun.PathList();
  ZORListPtrZORPathElement sentinel(0);
  ZORListPtrZORPathElement* pGiven = ioRun.PresetOutput() ? &sentinel : nullptr;
  ZORListPtrZORPathElement* pOutput = pGiven;
  HRESULT rc = ioRun.Call([&] {
    switch (iBuilder) {
      case ByObject:
        return ZORPLMCompFilterUtilities::BuildFilteredPathElementList(pObjects, pPaths, pOutput);
      case ByClassId:
        return ZORPLMCompFilterUtilities::BuildFilteredPathElementListFromClassId(pObjects, pPaths, pClassId, pOutput);
      default:
        return ZORPLMCompFilterUtilities::CloneFilteredPathElementList(pPaths, pOutput);
    }
  });
  if (pGiven) return CheckUntouched("a path-list builder", rc, pGiven, pOutput, sentinel);
  ZORGiveUpPathList(pOutput);
}

void UpdateMaterial(ZORFuzzRun& ioRun) {
  const unsigned int viewMode =
      ioRun.Data.ConsumeIntegralInRange<int>(0, 7) == 0 ? UINT_MAX : ioRun.Data.ConsumeIntegralInRange<unsigned>(0, 5);
  const int styleIndex = ioRun.Data.ConsumeIntegralInRange<int>(-1, 8);
  int components[4];
  for (int& component : components) component = ioRun.Data.ConsumeIntegralInRange<int>(-2, 300);
  ioRun.Call([&] {
    return ZORPLMCompShadingUtilities::UpdateMaterial(viewMode, styleIndex, components[0], components[1], components[2],
                                                      components[3]);
  });
}

void BuildStylesForRefinement(ZORFuzzRun& ioRun) {
  const int nbColors = ioRun.Data.ConsumeIntegralInRange<int>(0, 3);
  ZORRawCollint lists[4] = {ZORRawCollint(0), ZORRawCollint(0), ZORRawCollint(0), ZORRawCollint(0)};
  for (ZORRawCollint& list : lists) ioRun.FillInts(list, ioRun.SizeLike(nbColors), -2, 300);
  ZORFrmWindow* pWindow = ioRun.Window();
  ioRun.Call([&] {
    return ZORPLMCompShadingUtilities::BuildPLMRenderingStylesForRefinement(pWindow, lists[0], lists[1], lists[2],
                                                                            lists[3], ioRun.State.StyleIndexes);
  });
}

void BuildStylesForWorkshop(ZORFuzzRun& ioRun) {
  ZORFrmWindow* pWindow = ioRun.Window();
  const ZORString name = ioRun.WorkshopName();
  ioRun.Call([&] { return ZORPLMCompShadingUtilities::BuildPLMRenderingStylesForWorkshop(pWindow, name); });
}

void BuildStylesForFacet(ZORFuzzRun& ioRun) {
  ZORFrmWindow* pWindow = ioRun.Window();
  const std::vector<ZORTestProductObject*>& objects = ioRun.Product.GetObjects();
  ZORBaseUnknown* pFacet = !objects.empty() && ioRun.Data.ConsumeBool() ? objects.front()->AsUnknown() : nullptr;
  ZORRawCollint indexes(0);
  ioRun.FillInts(indexes, ioRun.Data.ConsumeIntegralInRange<int>(0, 1), 0, 8);
  ioRun.Call([&] { return ZORPLMCompShadingUtilities::BuildPLMRenderingStylesForFacet(pWindow, pFacet, indexes); });
}

void LoadOpenness(ZORFuzzRun& ioRun) {
  ZORFrmWindow* pWindow = ioRun.Window();
  const ZORString name = ioRun.WorkshopName();
  ioRun.Call([&] { return ZORPLMCompShadingUtilities::LoadOpennessInformationForWorkshop(pWindow, name); });
}

void SetViewMode(ZORFuzzRun& ioRun) {
  const int viewMode = ioRun.Data.ConsumeIntegralInRange<int>(-2, 5);
  ZORViewer* pViewer = ioRun.Data.ConsumeIntegralInRange<int>(0, 5) == 0 ? nullptr : ioRun.Product.GetViewer();
  ioRun.Call([&] { return ZORPLMCompShadingUtilities::SetPLMViewMode(viewMode, pViewer); });
}

// BuildShadingRepresentation, or its refinement form with a window.
void BuildShading(ZORFuzzRun& ioRun, bool iForRefinement) {
  const int viewMode = ioRun.ViewMode();
  ZORListPtrZORBaseUnknown visuComponents(0);
  ioRun.FillVisuList(visuComponents, false);
  ZORRawCollint indexes(0);
  ioRun.FillStyleIndexes(indexes, ioRun.SizeLike(visuComponents.Size()));
  if (iForRefinement) {
    ZORFrmWindow* pWindow = ioRun.Window();
    ioRun.Call([&] {
      return ZORPLMCompShadingUtilities::BuildShadingRepresentationForRefinement(viewMode, visuComponents, indexes,
                                                                                 pWindow);
    });
  } else {
    const int mode = ioRun.Data.ConsumeIntegralInRange<int>(0, 2);
    ioRun.Call([&] {
      return ZORPLMCompShadingUtilities::BuildShadingRepresentation(viewMode, visuComponents, indexes, mode);
    });
  }
}

void ResetShading(ZORFuzzRun& ioRun) {
  const int viewMode = ioRun.ViewMode();
  const int mode = ioRun.Data.ConsumeIntegralInRange<int>(0, 2);
  ZORListPtrZORBaseUnknown visuComponents(0);
  ioRun.FillVisuList(visuComponents, false);
  ioRun.Call([&] { return ZORPLMCompShadingUtilities::ResetShadingRepresentation(viewMode, visuComponents, mode); });
}

void ResetShadingForRefinement(ZORFuzzRun& ioRun) {
  ZORListPtrZORBaseUnknown first(0);
  ZORListPtrZORBaseUnknown second(0);
  ioRun.FillVisuList(first, true);
  ioRun.FillVisuList(second, true);
  ZORFrmWindow* pWindow = ioRun.Window();
  ioRun.Call(
      [&] { return ZORPLMCompShadingUtilities::ResetShadingRepresentationForRefinement(first, second, pWindow); });
  ZORGiveUpHeldItems(first);
  ZORGiveUpHeldItems(second);
}

// The shading inputs: handles (the list holds them) and visu components
// (each entry carries a hold for the list), mostly of one size.
void FillShadingInputs(ZORFuzzRun& ioRun, ZORListValZORBaseUnknown_var& oInputs, ZORListPtrZORBaseUnknown& oVisu) {
  ioRun.FillVisuList(oVisu, true);
  const std::vector<ZORTestVisuComponent*>& visuComponents = ioRun.Product.GetVisuComponents();
  const int nbInputs = ioRun.SizeLike(oVisu.Size());
  for (int input = 1; input <= nbInputs; ++input) {
    if (input <= oVisu.Size() && ioRun.Data.ConsumeBool()) {
      oInputs.Append(oVisu[input]);
    } else {
      const int picked = ioRun.Data.ConsumeIntegralInRange<int>(0, int(visuComponents.size()));
      oInputs.Append(picked < int(visuComponents.size()) ? visuComponents[picked]->AsVisu() : nullptr);
    }
  }
}

void FilterGhosted(ZORFuzzRun& ioRun, bool iWithTreeCounts) {
  ZORListValZORBaseUnknown_var inputs;
  ZORListPtrZORBaseUnknown visu(0);
  FillShadingInputs(ioRun, inputs, visu);
  if (iWithTreeCounts) {
    ZORRawCollint children(0), depths(0), depthOneCounts(0);
    ioRun.FillInts(children, visu.Size(), 0, 2);
    ioRun.FillInts(depths, visu.Size(), 0, 3);
    ioRun.Call([&] {
      return ZORPLMCompShadingUtilities::FilterGhostedGeometryForShading(inputs, visu, children, depths,
                                                                         depthOneCounts);
    });
  } else {
    ioRun.Call([&] { return ZORPLMCompShadingUtilities::FilterGhostedGeometryForShading(inputs, visu); });
  }
  ZORGiveUpHeldItems(visu);
}

void FilterTerminal(ZORFuzzRun& ioRun) {
  ZORListValZORBaseUnknown_var inputs;
  ZORListPtrZORBaseUnknown visu(0);
  FillShadingInputs(ioRun, inputs, visu);
  ZORRawCollint children(0), depths(0), depthOneCounts(0);
  ioRun.FillInts(children, ioRun.SizeLike(visu.Size()), 0, 2);
  ioRun.FillInts(depths, ioRun.SizeLike(visu.Size()), 0, 3);
  ioRun.FillInts(depthOneCounts, ioRun.Data.ConsumeIntegralInRange<int>(0, 2), 0, 3);
  ioRun.Call([&] {
    return ZORPLMCompShadingUtilities::FilterTerminalGeometryForShading(inputs, visu, children, depths, depthOneCounts);
  });
  ZORGiveUpHeldItems(visu);
}

void SaveHighlighted(ZORFuzzRun& ioRun) {
  ioRun.Call([&] { return ZORPLMCompSimulationUtilities::SaveCurrentHSOList(ioRun.State.Saved); });
}

void RestoreHighlighted(ZORFuzzRun& ioRun) {
  const int mode = ioRun.Data.ConsumeIntegralInRange<int>(0, 2);
  ioRun.Call([&] { return ZORPLMCompSimulationUtilities::RestoreHSOList(ioRun.State.Saved, mode); });
}

void RemoveHighlighted(ZORFuzzRun& ioRun) {
  ioRun.Call([&] { return ZORPLMCompSimulationUtilities::RemoveAllHSOList(ioRun.State.Saved); });
}

void BuildRepPaths(ZORFuzzRun& ioRun) {
  const ZORViewer* pViewer = ioRun.Data.ConsumeIntegralInRange<int>(0, 5) == 0 ? nullptr : ioRun.Product.GetViewer();
  const ZORListPtrZORPathElement* pPaths = ioRun.PathList();
  list<ZORRepPath> repPaths(ioRun.Data.ConsumeIntegralInRange<int>(0, 2));
  list<ZORRepPath>* pRepPaths = ioRun.Data.ConsumeIntegralInRange<int>(0, 7) == 0 ? nullptr : &repPaths;
  ioRun.Call([&] { return ZORPLMCompSimulationUtilities::BuildRepPathFromSelection(pViewer, pPaths, pRepPaths); });
  for (int position = 0; position < repPaths.Size(); ++position) delete repPaths[position];
}

void DumpPath(ZORFuzzRun& ioRun) {
  const int label = ioRun.Data.ConsumeIntegral<int>();
  ZORListPtrZORPathElement* pPaths = ioRun.PathList();
  ZORPathElement* pPath = nullptr;
  if (pPaths && pPaths->Size() > 0) pPath = (*pPaths)[ioRun.Data.ConsumeIntegralInRange<int>(1, pPaths->Size())];
  ioRun.Call([&] {
    ZORPLMCompDumpUtilities::DumpPathElementOfLabel(label, pPath);
    return S_OK;
  });
}

struct ZOROperation {
  const char* Name;
  void (*Run)(ZORFuzzRun& ioRun);
};

const ZOROperation kOperations[] = {
    {"FilterSelectionList", FilterSelectionList},
    {"NoFilterSelectionList", NoFilterSelectionList},
    {"BuildFilteredPathElementList", [](ZORFuzzRun& ioRun) { BuildPathList(ioRun, ByObject); }},
    {"BuildFilteredPathElementListFromClassId", [](ZORFuzzRun& ioRun) { BuildPathList(ioRun, ByClassId); }},
    {"CloneFilteredPathElementList", [](ZORFuzzRun& ioRun) { BuildPathList(ioRun, ByClone); }},
    {"UpdateMaterial", UpdateMaterial},
    {"BuildPLMRenderingStylesForRefinement", BuildStylesForRefinement},
    {"BuildPLMRenderingStylesForWorkshop", BuildStylesForWorkshop},
    {"BuildPLMRenderingStylesForFacet", BuildStylesForFacet},
    {"LoadOpennessInformationForWorkshop", LoadOpenness},
    {"SetPLMViewMode", SetViewMode},
    {"BuildShadingRepresentation", [](ZORFuzzRun& ioRun) { BuildShading(ioRun, false); }},
    {"BuildShadingRepresentationForRefinement", [](ZORFuzzRun& ioRun) { BuildShading(ioRun, true); }},
    {"ResetShadingRepresentation", ResetShading},
    {"ResetShadingRepresentationForRefinement", ResetShadingForRefinement},
    {"FilterGhostedGeometryForShading", [](ZORFuzzRun& ioRun) { FilterGhosted(ioRun, false); }},
    {"FilterGhostedGeometryForShading (tree counts)", [](ZORFuzzRun& ioRun) { FilterGhosted(ioRun, true); }},
    {"FilterTerminalGeometryForShading", FilterTerminal},
    {"SaveCurrentHSOList", SaveHighlighted},
    {"RestoreHSOList", RestoreHighlighted},
    {"RemoveAllHSOList", RemoveHighlighted},
    {"BuildRepPathFromSelection", BuildRepPaths},
    {"DumpPathElementOfLabel", DumpPath},
};
const int kOperationCount = static_cast<int>(sizeof kOperations / sizeof kOperations[0]);
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The leak check after each input reads the list of live objects.
  ZORObjectCensus::StartListing();
  ZORSetAssertionSink(QuietReport, nullptr);
  ZORSetTraceSink(QuietTrace, nullptr);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* ipData, std::size_t iSize) {
  FuzzedDataProvider data(ipData, iSize);
  Calls().clear();
  ZORPLMCompShadingUtilitiesTestAccess::SetLoadedFlags();
  ZORPLMCompDumpUtilitiesTestAccess::SetDebug1(data.ConsumeBool());
  const ZORCensusSnapshot census;
  const ZORSingletonBalance balance;
  {
    ZORFuzzProduct product(data);
    ZORFuzzRun run(data, product);
    for (int call = 0; call < kMaxCalls && data.remaining_bytes() > 0; ++call) {
      const ZOROperation& operation = kOperations[data.ConsumeIntegralInRange<int>(0, kOperationCount - 1)];
      Calls().push_back(operation.Name);
      run.PlanFault();
      operation.Run(run);
      if (::testing::AssertionResult balanced = balance.IsBalanced(); !balanced)
        Finding(std::string("after ") + operation.Name + ": " + balanced.message());
      if (0 != ZORSessionWork::GetOpenCount() || ZORSessionWork::IsResetPending())
        Finding(std::string("after ") + operation.Name + ": a session reset still put off");
    }
    run.State.GiveUp();
    ZORResetSession();
    product.EmptyHighlightedSet();
    const std::string holdChanges = product.DescribeHoldChanges();
    if (!holdChanges.empty()) Finding("holds not as built once the outputs are given up:\n" + holdChanges);
  }
  ZORResetSession();
  const std::string leaks = ZORLeakTable(census);
  if (!leaks.empty()) Finding("framework objects left alive after the session reset:\n" + leaks);
  if (::testing::AssertionResult balanced = balance.IsBalanced(); !balanced)
    Finding(std::string("at the end: ") + balanced.message());
  return 0;
}
