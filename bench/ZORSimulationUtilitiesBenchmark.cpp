// The highlighted set saved and restored around a simulation, and the
// representation paths of a selection, for a thousand to a million objects.
//
// The floor of RestoreHSOList adds the objects to a set that does the
// membership test it cannot do without and holds (ZORBenchFirstProbeHSO.h),
// then gives the saved holds up; RestoreHSOList runs in a fresh heap and in
// one that other work has used (ZORBenchHeap.h). The floor of BuildRepPathFromSelection builds the
// same representation paths and keeps them in a plain array.
#include <memory>
#include <vector>

#include "ZORBenchFirstProbeHSO.h"
#include "ZORBenchSupport.h"
#include "ZORFrmEditor.h"
#include "ZORHSO.h"
#include "ZORList.h"
#include "ZORListPtrZORBaseUnknown.h"
#include "ZORPLMCompSimulationUtilities.h"
#include "ZORPathElement.h"
#include "ZORRep.h"
#include "ZORRepPath.h"
#include "ZORSession.h"
#include "ZORViewer.h"

namespace {
// The saved list of the product's parts, one hold each.
void SaveParts(const ZORBenchProduct& iProduct, ZORListPtrZORBaseUnknown& oSaved) {
  // The product counts its parts from 0, while the list filled here is read from position 1 by the
  // loops below.
  for (int index = 0; index < iProduct.GetPartCount(); ++index) {
    ZORBaseUnknown* pPart = iProduct.GetPart(index)->AsUnknown();
    // The floor loops release one hold per entry; without this one they would take a hold that
    // belongs to someone else.
    pPart->AddRef();
    oSaved.Append(pPart);
  }
}

// The current editor, with its highlighted set, for the run of one benchmark.
class ZORBenchEditor {
 public:
  // The new editor's first hold is given up as soon as it is made current, so the pointer stays
  // valid only as long as it remains the current editor.
  ZORBenchEditor() : _pEditor(new ZORFrmEditor()) {
    ZORFrmEditor::SetCurrentEditor(_pEditor);
    _pEditor->Release();
  }
  // Callers declare the product before this object, so the session is reset while the parts still
  // exist.
  ~ZORBenchEditor() { ZORResetSession(); }
  // A copy would reset the session a second time, under the editor still in use.
  ZORBenchEditor(const ZORBenchEditor&) = delete;
  ZORBenchEditor& operator=(const ZORBenchEditor&) = delete;
  ZORHSO* GetHSO() const { return _pEditor->GetHSO(); }

 private:
  ZORFrmEditor* _pEditor;
};

// Each pass fills the highlighted set off the clock, then times moving it into a list: afterwards
// the list must have every part and the set none.
void RunSaveCurrentHSOList(benchmark::State& ioState, bool iFloor) {
  ZORBenchProduct product(static_cast<int>(ioState.range(0)));
  ZORBenchReportBytes(ioState, product.GetBytes(), ioState.range(0));
  ZORBenchEditor editor;
  ZORHSO* pHSO = editor.GetHSO();
  for (auto _ : ioState) {
    ioState.PauseTiming();
    for (int index = 0; index < product.GetPartCount(); ++index) pHSO->AddElement(product.GetPart(index)->AsUnknown());
    pHSO->EndAddElements();
    ZORListPtrZORBaseUnknown saved(0);
    ioState.ResumeTiming();
    HRESULT rc = S_OK;
    if (iFloor) {
      // The walk uses a position kept in the set itself, so it is started over before the first
      // NextElement; null ends it.
      pHSO->InitElementList();
      for (ZORBaseUnknown* pElement = pHSO->NextElement(); pElement; pElement = pHSO->NextElement()) {
        // The hold is taken while the element is still in the set, so the saved pointer does not
        // depend on the set once it is emptied below.
        pElement->AddRef();
        saved.Append(pElement);
      }
      pHSO->RemoveAllElements();
      pHSO->EndRemoveElements();
    } else {
      rc = ZORPLMCompSimulationUtilities::SaveCurrentHSOList(saved);
    }
    ioState.PauseTiming();
    // Worked out before the clean-up, which empties the saved list. For 1000 parts: 1000 saved, 0
    // left in the set.
    const bool wrong = rc != S_OK || saved.Size() != product.GetPartCount() || pHSO->GetSize() != 0;
    // The call stands left of || so that the saved holds are given back even when the pass already
    // went wrong.
    if (ZORPLMCompSimulationUtilities::RemoveAllHSOList(saved) != S_OK || wrong) {
      ioState.SkipWithError("unexpected saved list");
      break;
    }
    ioState.ResumeTiming();
  }
}

// In a fresh heap or in one that other work has used (ZORBenchHeap.h).
void RunRestoreHSOList(benchmark::State& ioState, bool iFloor, bool iUsedHeap) {
  const int nbParts = static_cast<int>(ioState.range(0));
  // Made before the product, so that the product and both sets are allocated in the used heap;
  // 1000 parts ask for 4000. It stays null for a fresh heap.
  std::unique_ptr<ZORBenchUsedHeap> pUsedHeap(iUsedHeap ? new ZORBenchUsedHeap(4L * nbParts) : nullptr);
  ZORBenchProduct product(nbParts);
  ZORBenchReportBytes(ioState, product.GetBytes(), nbParts);
  ZORBenchEditor editor;
  ZORHSO* pHSO = editor.GetHSO();
  // Made in both modes, though only the floor fills it, so the heap is set up alike for the two
  // timings.
  ZORBenchFirstProbeHSO* pFloorHSO = new ZORBenchFirstProbeHSO(static_cast<std::size_t>(nbParts));
  for (auto _ : ioState) {
    ioState.PauseTiming();
    ZORListPtrZORBaseUnknown saved(0);
    SaveParts(product, saved);
    ioState.ResumeTiming();
    HRESULT rc = S_OK;
    if (iFloor) {
      for (int position = 1; position <= saved.Size(); ++position) pFloorHSO->AddElement(saved[position]);
      pFloorHSO->EndAddElements();
      // Holds are given up in a second loop, once the set has taken its own; each entry is nulled
      // so that no released pointer stays in the list.
      for (int position = 1; position <= saved.Size(); ++position) {
        saved[position]->Release();
        saved[position] = nullptr;
      }
      saved.RemoveAll(ZORCollec::ReleaseAllocation);
    } else {
      rc = ZORPLMCompSimulationUtilities::RestoreHSOList(saved, 1);
    }
    ioState.PauseTiming();
    // Each mode fills a different set, the floor its own and the timed call the editor's, so the
    // count comes from the one in use.
    const bool wrong = rc != S_OK || (iFloor ? pFloorHSO->GetAddedCount() : pHSO->GetSize()) != product.GetPartCount();
    // Both sets are emptied whatever the mode, or the next pass would meet parts that are already
    // members.
    pHSO->RemoveAllElements();
    pFloorHSO->GiveUp();
    if (wrong) {
      ioState.SkipWithError("unexpected set");
      break;
    }
    ioState.ResumeTiming();
  }
  // The break above also ends up here, so the floor's set is given up after a failure too.
  pFloorHSO->Release();
}

void RunRestoreHSOListFreshHeap(benchmark::State& ioState, bool iFloor) { RunRestoreHSOList(ioState, iFloor, false); }
void RunRestoreHSOListUsedHeap(benchmark::State& ioState, bool iFloor) { RunRestoreHSOList(ioState, iFloor, true); }

void RunRemoveAllHSOList(benchmark::State& ioState, bool iFloor) {
  ZORBenchProduct product(static_cast<int>(ioState.range(0)));
  ZORBenchReportBytes(ioState, product.GetBytes(), ioState.range(0));
  for (auto _ : ioState) {
    ioState.PauseTiming();
    ZORListPtrZORBaseUnknown saved(0);
    SaveParts(product, saved);
    ioState.ResumeTiming();
    // The checks of this branch are timed as well, but they cost the same for any number of parts.
    if (!iFloor) {
      if (ZORPLMCompSimulationUtilities::RemoveAllHSOList(saved) != S_OK || saved.Size() != 0) {
        ioState.SkipWithError("unexpected saved list");
        break;
      }
      continue;
    }
    for (int position = 1; position <= saved.Size(); ++position) {
      saved[position]->Release();
      saved[position] = nullptr;
    }
    saved.RemoveAll(ZORCollec::ReleaseAllocation);
    if (saved.Size() != 0) {
      ioState.SkipWithError("unexpected saved list");
      break;
    }
  }
}

// Exactly one of the two containers is filled per run, the list by the timed call or the vector by
// the floor; the other stays empty.
void RunBuildRepPathFromSelection(benchmark::State& ioState, bool iFloor) {
  ZORBenchProduct product(static_cast<int>(ioState.range(0)));
  ZORBenchReportBytes(ioState, product.GetBytes(), ioState.range(0));
  const ZORListPtrZORPathElement& selection = product.GetSelection();
  ZORViewer viewer;
  for (auto _ : ioState) {
    list<ZORRepPath> repPaths;
    std::vector<ZORRepPath*> floorRepPaths;
    HRESULT rc = S_OK;
    if (!iFloor) {
      rc = ZORPLMCompSimulationUtilities::BuildRepPathFromSelection(&viewer, &selection, &repPaths);
    } else {
      ZORI3DGeoVisu_var spGeoVisu;
      // Goes from last to first, so the floor's array is in reverse order of the selection; the
      // check below compares counts only.
      for (int position = selection.Size(); position >= 1; --position) {
        ZORPathElement* pPath = selection[position];
        ZORRepPath* pRepPath = new (nullptr, nullptr, 0) ZORRepPath(nullptr);
        // The path keeps its own reading position, which the previous pass left at the end;
        // without this, later passes would find no elements.
        pPath->InitToTopElement();
        for (ZORBaseUnknown* pElement = pPath->NextChildElement(); pElement; pElement = pPath->NextChildElement()) {
          spGeoVisu = pElement;
          // An element that does not answer the interface leaves this null and adds nothing; the
          // path still gets its representation path, so the counts match.
          if (NULL_var != spGeoVisu)
            if (ZORRep* pRep = spGeoVisu->GetRep()) pRepPath->AddRep(*pRep, 0);
        }
        floorRepPaths.push_back(pRepPath);
      }
    }
    ioState.PauseTiming();
    // One size is always 0, so the sum serves both modes: 1000 paths selected gives 1000 + 0 or 0
    // + 1000.
    const bool wrong = rc != S_OK || repPaths.Size() + static_cast<int>(floorRepPaths.size()) != selection.Size();
    // The containers hold plain pointers, so the paths are deleted here, before the break can
    // leave the loop. This list counts from 0, unlike the selection.
    for (int position = 0; position < repPaths.Size(); ++position) delete repPaths[position];
    for (ZORRepPath* pRepPath : floorRepPaths) delete pRepPath;
    if (wrong) {
      ioState.SkipWithError("unexpected representation paths");
      break;
    }
    ioState.ResumeTiming();
  }
}

// The array exists for its initializers, which register the benchmarks as the program starts;
// nothing reads the values.
[[maybe_unused]] const bool kRegistered[] = {
    ZORRegisterBenchmark("SaveCurrentHSOList", RunSaveCurrentHSOList),
    ZORRegisterBenchmark("RestoreHSOList", RunRestoreHSOListFreshHeap),
    ZORRegisterBenchmark("RestoreHSOList (used heap)", RunRestoreHSOListUsedHeap),
    ZORRegisterBenchmark("RemoveAllHSOList", RunRemoveAllHSOList),
    ZORRegisterBenchmark("BuildRepPathFromSelection", RunBuildRepPathFromSelection),
};
}  // namespace
