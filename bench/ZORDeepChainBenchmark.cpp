// One path to the bottom of a chain of a thousand to a million objects: the
// path list built from a filter's output (BuildFilteredPathElementList puts
// each father of the found object above the new path's top, one after the
// other), and the simulation step (the highlighted set saved, the
// representation path of the selection built, the set restored).
//
// The floor of the path list walks the same fathers and builds the same
// path from the top down, each element written and held once. The floor of
// the simulation step makes the same walks and representation path with a
// plain array for the saved set.
#include <vector>

#include "ZORBenchHeap.h"
#include "ZORBenchSupport.h"
#include "ZORFrmEditor.h"
#include "ZORHSO.h"
#include "ZORList.h"
#include "ZORListPtrZORBaseUnknown.h"
#include "ZORPLMCompFilterUtilities.h"
#include "ZORPLMCompSimulationUtilities.h"
#include "ZORPathElement.h"
#include "ZORRep.h"
#include "ZORRepPath.h"
#include "ZORSession.h"
#include "ZORViewer.h"

namespace {
// A chain of n parts, the path from its top to its bottom, and the bottom
// part as a filter would have found it.
class ZORBenchChain {
 public:
  explicit ZORBenchChain(int iDepth) : _pPath(new ZORPathElement()) {
    for (int depth = 0; depth < iDepth; ++depth) {
      _Parts.push_back(new ZORBenchPart());
      _pPath->AddChildElement(_Parts.back()->AsUnknown());
    }
    _pObjects = new ZORListPtrZORBaseUnknown(0);
    _pObjects->Append(_Parts.back()->AsUnknown());
    _pPaths = new ZORListPtrZORPathElement(0);
    _pPaths->Append(_pPath);
  }
  ~ZORBenchChain() {
    delete _pObjects;
    delete _pPaths;
    _pPath->Release();
    for (ZORBenchPart* pPart : _Parts) pPart->Release();
  }
  ZORBenchChain(const ZORBenchChain&) = delete;
  ZORBenchChain& operator=(const ZORBenchChain&) = delete;

  ZORBenchPart* GetLeaf() const { return _Parts.back(); }
  ZORPathElement* GetPath() const { return _pPath; }
  ZORListPtrZORBaseUnknown*& Objects() { return _pObjects; }
  ZORListPtrZORPathElement*& Paths() { return _pPaths; }

 private:
  std::vector<ZORBenchPart*> _Parts;
  ZORPathElement* _pPath;
  ZORListPtrZORBaseUnknown* _pObjects = nullptr;
  ZORListPtrZORPathElement* _pPaths = nullptr;
};

void RunBuildFilteredPathElementListDeep(benchmark::State& ioState, bool iFloor) {
  const int depth = static_cast<int>(ioState.range(0));
  ZORBenchInputBytes inputs;
  ZORBenchChain chain(depth);
  inputs.Report(ioState, depth);
  std::vector<ZORBaseUnknown*> fathers;
  fathers.reserve(static_cast<std::size_t>(depth));
  for (auto _ : ioState) {
    ZORListPtrZORPathElement* pBuilt = nullptr;
    HRESULT rc = S_OK;
    if (!iFloor) {
      rc = ZORPLMCompFilterUtilities::BuildFilteredPathElementList(chain.Objects(), chain.Paths(), pBuilt);
    } else {
      pBuilt = new ZORListPtrZORPathElement(0);
      ZORPathElement* pPath = chain.GetPath();
      fathers.clear();
      pPath->InitToLeafElement();
      for (ZORBaseUnknown* pFather = pPath->NextFatherElement(); pFather; pFather = pPath->NextFatherElement())
        fathers.push_back(pFather);
      ZORPathElement* pNewPath = new ZORPathElement();
      for (auto pFather = fathers.rbegin(); pFather != fathers.rend(); ++pFather) pNewPath->AddChildElement(*pFather);
      pNewPath->AddChildElement(chain.GetLeaf()->AsUnknown());
      pBuilt->Append(pNewPath);
      pPath->InitToTopElement();
      pNewPath->InitToTopElement();
    }
    ioState.PauseTiming();
    const bool wrong = rc != S_OK || !pBuilt || pBuilt->Size() != 1 || !(*pBuilt)[1]->HasSameElements(*chain.GetPath());
    ZORBenchGiveUp(pBuilt);
    if (wrong) {
      ioState.SkipWithError("unexpected path list");
      break;
    }
    ioState.ResumeTiming();
  }
}

void RunSimulationStepDeep(benchmark::State& ioState, bool iFloor) {
  const int depth = static_cast<int>(ioState.range(0));
  ZORBenchInputBytes inputs;
  ZORBenchChain chain(depth);
  inputs.Report(ioState, depth);
  ZORFrmEditor* pEditor = new ZORFrmEditor();
  ZORFrmEditor::SetCurrentEditor(pEditor);
  pEditor->Release();
  ZORHSO* pHSO = pEditor->GetHSO();
  pHSO->AddElement(chain.GetLeaf()->AsUnknown());
  pHSO->EndAddElements();
  ZORViewer viewer;
  for (auto _ : ioState) {
    HRESULT rc = S_OK;
    list<ZORRepPath> repPaths;
    ZORRepPath* pFloorRepPath = nullptr;
    if (!iFloor) {
      ZORListPtrZORBaseUnknown saved(0);
      rc = ZORPLMCompSimulationUtilities::SaveCurrentHSOList(saved);
      if (rc == S_OK) rc = ZORPLMCompSimulationUtilities::BuildRepPathFromSelection(&viewer, chain.Paths(), &repPaths);
      if (rc == S_OK) rc = ZORPLMCompSimulationUtilities::RestoreHSOList(saved, 1);
    } else {
      std::vector<ZORBaseUnknown*> saved;
      pHSO->InitElementList();
      for (ZORBaseUnknown* pElement = pHSO->NextElement(); pElement; pElement = pHSO->NextElement()) {
        pElement->AddRef();
        saved.push_back(pElement);
      }
      pHSO->RemoveAllElements();
      pHSO->EndRemoveElements();
      pFloorRepPath = new (nullptr, nullptr, 0) ZORRepPath(nullptr);
      ZORPathElement* pPath = chain.GetPath();
      ZORI3DGeoVisu_var spGeoVisu;
      pPath->InitToTopElement();
      for (ZORBaseUnknown* pElement = pPath->NextChildElement(); pElement; pElement = pPath->NextChildElement()) {
        spGeoVisu = pElement;
        if (NULL_var != spGeoVisu)
          if (ZORRep* pRep = spGeoVisu->GetRep()) pFloorRepPath->AddRep(*pRep, 0);
      }
      for (ZORBaseUnknown* pElement : saved) {
        pHSO->AddElement(pElement);
        pElement->Release();
      }
      pHSO->EndAddElements();
    }
    ioState.PauseTiming();
    const int reps = pFloorRepPath ? pFloorRepPath->GetSize() : (repPaths.Size() == 1 ? repPaths[0]->GetSize() : -1);
    const bool wrong = rc != S_OK || reps != depth || pHSO->GetSize() != 1;
    for (int position = 0; position < repPaths.Size(); ++position) delete repPaths[position];
    delete pFloorRepPath;
    if (wrong) {
      ioState.SkipWithError("unexpected simulation");
      break;
    }
    ioState.ResumeTiming();
  }
  ZORResetSession();
}

[[maybe_unused]] const bool kRegistered[] = {
    ZORRegisterBenchmark("BuildFilteredPathElementList (deep chain)", RunBuildFilteredPathElementListDeep),
    ZORRegisterBenchmark("simulation step (deep chain)", RunSimulationStepDeep),
};
}  // namespace
