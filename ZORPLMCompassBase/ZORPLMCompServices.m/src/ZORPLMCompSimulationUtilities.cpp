// ZORPLMCompSimulationUtilities: highlighted set around a simulation,
// representation paths of a selection.
#include "ZORPLMCompSimulationUtilities.h"

#include <cstddef>
#include <memory>

#include "ZORCollec.h"
#include "ZORFrmEditor.h"
#include "ZORHSO.h"
#include "ZORI3DGeoVisu.h"
#include "ZORListPtrZORBaseUnknown.h"
#include "ZORListPtrZORPathElement.h"
#include "ZORPLMCompChecks.h"
#include "ZORPLMCompListGrowth.h"
#include "ZORPLMCompOperationScope.h"
#include "ZORPathElement.h"
#include "ZORRep.h"
#include "ZORRepPath.h"
#include "ZORVisManager.h"

namespace {
// Gives up the hold that each saved item carries, then empties the list.
// Each item is set to null once released, so that a hold is never given up
// twice even if the list were walked again.
void GiveUpSavedList(ZORListPtrZORBaseUnknown& ioHSOList, ZORCollec::MemoryHandling iHandling) {
  for (int position = 1; position <= ioHSOList.Size(); ++position) {
    ZORBaseUnknown*& pItem = ioHSOList[position];
    if (NULL != pItem) {
      pItem->Release();
      pItem = NULL;
    }
  }
  ioHSOList.RemoveAll(iHandling);
}

// The highlighted set of the current editor, lent; reports and gives null
// when there is no current editor or it has no set.
ZORHSO* ZORGetCurrentHSO() {
  ZORFrmEditor* pFrmEditor = ZORFrmEditor::GetCurrentEditor();
  if (NULL == pFrmEditor) {
    ZOR_REPORT_POINTER("pFrmEditor");
    return NULL;
  }
  ZORHSO* pHSO = pFrmEditor->GetHSO();
  if (NULL == pHSO) ZOR_REPORT_POINTER("pHSO");
  return pHSO;
}
}  // namespace

HRESULT ZORPLMCompSimulationUtilities::SaveCurrentHSOList(ZORListPtrZORBaseUnknown& ioHSOList) {
  ZORPLMCompOperationScope operation;
  ZORHSO* pHSO = ZORGetCurrentHSO();
  if (NULL == pHSO) return E_FAIL;

  // Holds of an earlier save go first, so that none is lost or doubled.
  GiveUpSavedList(ioHSOList, ZORCollec::KeepAllocation);

  // A hold is taken once the list has the element: an Append that throws
  // leaves the caller the elements saved so far, each with its hold, and
  // the set as it was.
  pHSO->InitElementList();
  for (ZORBaseUnknown* pElement = pHSO->NextElement(); NULL != pElement; pElement = pHSO->NextElement()) {
    ioHSOList.Append(pElement);
    pElement->AddRef();
  }

  // The saved holds keep the objects alive once the set lets them go. The
  // set keeps its room for them, so that putting them back needs none.
  pHSO->RemoveAllElements();
  pHSO->EndRemoveElements();
  return S_OK;
}

HRESULT ZORPLMCompSimulationUtilities::RestoreHSOList(ZORListPtrZORBaseUnknown& ioHSOList, int iMode) {
  ZORPLMCompOperationScope operation;
  ZORHSO* pHSO = ZORGetCurrentHSO();
  if (NULL == pHSO) return E_FAIL;

  // Room in the set for every saved object before any goes in, so that no
  // addition can fail for lack of memory: a restore puts them all back or,
  // when the room cannot be had, none, with the saved list as it was.
  int nbSaved = 0;
  for (int position = 1; position <= ioHSOList.Size(); ++position)
    if (NULL != ioHSOList[position]) ++nbSaved;
  const HRESULT RC = pHSO->MakeRoom(nbSaved);
  if (FAILED(RC)) {
    ZOR_REPORT_TRUE("SUCCEEDED(RC)");
    return E_FAIL;
  }

  for (int position = 1; position <= ioHSOList.Size(); ++position) {
    ZORBaseUnknown* pItem = ioHSOList[position];
    if (NULL != pItem) pHSO->AddElement(pItem);
  }
  if (1 == iMode) pHSO->EndAddElements();

  GiveUpSavedList(ioHSOList, ZORCollec::ReleaseAllocation);
  return S_OK;
}

HRESULT ZORPLMCompSimulationUtilities::RemoveAllHSOList(ZORListPtrZORBaseUnknown& ioHSOList) {
  ZORPLMCompOperationScope operation;
  GiveUpSavedList(ioHSOList, ZORCollec::ReleaseAllocation);
  return S_OK;
}

HRESULT ZORPLMCompSimulationUtilities::BuildRepPathFromSelection(const ZORViewer* iViewer,
                                                                 const ZORListPtrZORPathElement* iPathElementList,
                                                                 list<ZORRepPath>* oRepPathList) {
  ZORPLMCompOperationScope operation;
  if (NULL == iViewer) {
    ZOR_REPORT_POINTER("iViewer");
    return E_INVALIDARG;
  }
  if (NULL == iPathElementList) {
    ZOR_REPORT_POINTER("iPathElementList");
    return E_INVALIDARG;
  }
  if (NULL == oRepPathList) {
    ZOR_REPORT_POINTER("oRepPathList");
    return E_INVALIDARG;
  }
  ZORVisManager* pVisManager = ZORVisManager::GetVisManager();
  if (NULL == pVisManager) {
    ZOR_REPORT_POINTER("pVisManager");
    return E_FAIL;
  }

  HRESULT rc = S_OK;
  ZORI3DGeoVisu_var spGeoVisu;
  // From the last path to the first: the representation paths come out in
  // reverse order of the selection.
  for (int position = iPathElementList->Size(); position >= 1; --position) {
    ZORPathElement* pPathElement = (*iPathElementList)[position];
    if (NULL == pPathElement) {
      ZOR_REPORT_POINTER("pPathElement");
      rc = E_INVALIDARG;
      break;
    }

    ZORRepPath* pRepPath = new (NULL, NULL, 0) ZORRepPath(NULL);
    if (NULL == pRepPath) {
      ZOR_REPORT_POINTER("pRepPath");
      rc = E_FAIL;
      break;
    }
    // Owned here until the list has it: if adding a representation or
    // growing the list throws, the new path does not leak.
    std::unique_ptr<ZORRepPath> ownedRepPath(pRepPath);

    pPathElement->InitToTopElement();
    for (ZORBaseUnknown* pElement = pPathElement->NextChildElement(); NULL != pElement;
         pElement = pPathElement->NextChildElement()) {
      spGeoVisu = pElement;
      if (NULL_var != spGeoVisu) {
        ZORRep* pRep = spGeoVisu->GetRep();
        if (NULL != pRep) pRepPath->AddRep(*pRep, 0);
      }
    }

    // Just created, so not in the list yet: appended without searching it.
    oRepPathList->AppendNew(pRepPath);
    ownedRepPath.release();
  }
  return rc;
}
