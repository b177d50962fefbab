// ZORPLMCompFilterUtilities: selection filtering and filtered path lists.
//
// Every check reports once through the framework reporters and returns its
// code at once. Output lists are stored in the caller's pointer as soon as
// they exist, so that a failure part-way leaves the caller owning what was
// appended so far. A list's Append has no way to answer a failure and
// throws when the list cannot grow: what the call made for that entry (a
// path, a hold) is given up by a scope guard on the way out, and two
// parallel outputs lose the entry that the other one got, so that the
// caller's lists stay valid and parallel.
#include "ZORPLMCompFilterUtilities.h"

#include <cstddef>

#include "ZORBaseUnknown.h"
#include "ZORIImmUITreeNode.h"
#include "ZORIPLMNavRepInstance.h"
#include "ZORListPtrZORBaseUnknown.h"
#include "ZORListPtrZORPathElement.h"
#include "ZORPLMCompChecks.h"
#include "ZORPLMCompOperationScope.h"
#include "ZORPLMCompScopeGuard.h"
#include "ZORPLMCustomizationServices.h"
#include "ZORPathElement.h"
#include "ZORPointerSet.h"
#include "ZORString.h"

namespace {
// The checks that open both path-list builders, in their order: an output
// still set, then a missing object list, then a missing path list. Reports
// the first that fails and answers false.
bool ZORCheckPathListBuilderArguments(const ZORListPtrZORBaseUnknown* ipFilteredObjectList,
                                      const ZORListPtrZORPathElement* ipFilteredInputObjectList,
                                      const ZORListPtrZORPathElement* opPathElementList) {
  if (NULL != opPathElementList) {
    ZOR_REPORT_TRUE("NULL==opPathElementList");
    return false;
  }
  if (NULL == ipFilteredObjectList) {
    ZOR_REPORT_POINTER("ipFilteredObjectList");
    return false;
  }
  if (NULL == ipFilteredInputObjectList) {
    ZOR_REPORT_POINTER("ipFilteredInputObjectList");
    return false;
  }
  return true;
}

// Creates the output list of a path-list builder into the caller's pointer,
// which owns it from then on. Reports and answers false when it cannot be
// allocated; each builder answers its own code then.
bool ZORCreateOutputPathList(ZORListPtrZORPathElement*& opPathElementList) {
  opPathElementList = new ZORListPtrZORPathElement(0);
  if (NULL != opPathElementList) return true;
  ZOR_REPORT_POINTER("opPathElementList");
  return false;
}

// Appends a path that the call made (it carries the one hold it was made
// with) to an output list. When the list cannot grow, the path is given up
// before the exception goes on to the caller.
void ZORAppendNewPath(ZORListPtrZORPathElement& ioPathList, ZORPathElement* ipNewPath) {
  ZORScopeGuard giveUpNewPath([ipNewPath] { ipNewPath->Release(); });
  ioPathList.Append(ipNewPath);
  giveUpNewPath.Dismiss();
}
}  // namespace

HRESULT ZORPLMCompFilterUtilities::FilterSelectionList(const ZORListPtrZORPathElement& iSelectionList, const IID& iIID,
                                                       ZORListPtrZORBaseUnknown*& opFilteredObjectList,
                                                       ZORListPtrZORPathElement*& opFilteredInputObjectList, int iMode,
                                                       unsigned char iNavRepInstanceFirst) {
  ZORPLMCompOperationScope operation;
  if (NULL != opFilteredObjectList || NULL != opFilteredInputObjectList) {
    ZOR_REPORT_TRUE("NULL==opFilteredObjectList && NULL==opFilteredInputObjectList");
    return E_INVALIDARG;
  }

  opFilteredObjectList = new ZORListPtrZORBaseUnknown(0);
  if (NULL == opFilteredObjectList) {
    ZOR_REPORT_POINTER("opFilteredObjectList");
    return E_FAIL;
  }
  opFilteredInputObjectList = new ZORListPtrZORPathElement(0);
  if (NULL == opFilteredInputObjectList) {
    ZOR_REPORT_POINTER("opFilteredInputObjectList");
    return E_FAIL;
  }

  // A failing lookup does not stop the filter: its code is what the call
  // answers in the end, and the comparison uses whatever it left in the name.
  ZORString currentWorkshopName;
  HRESULT rc = ZORPLMCustomizationServices::GetCurrentWorkshopName(currentWorkshopName);
  // Built on first use, destroyed when the library is unloaded.
  static const ZORString _VALWorkshopName("VALWorkshop");
  const bool bQueryFirstFather = !(currentWorkshopName != _VALWorkshopName) && 1 == iMode;

  const int nbPaths = iSelectionList.Size();
  ZORBaseUnknown* pFound = NULL;
  ZORIImmUITreeNode_var spTreeNode;
  // The objects appended to the output object list during this call (the
  // list starts empty and only this call appends to it), found without a
  // walk of the list for every path: a path yields one object at most, so
  // room for them all is made once.
  ZORPointerSet alreadyFound;
  alreadyFound.Reserve(static_cast<std::size_t>(nbPaths));

  // From the last path to the first: the outputs come in reverse order.
  for (int position = nbPaths; position >= 1; --position) {
    ZORPathElement* pPath = iSelectionList[position];
    if (NULL == pPath) {
      ZOR_REPORT_POINTER("pPath");
      rc = E_INVALIDARG;
      break;
    }

    // A path hanging under a UI tree node is no product selection.
    pPath->InitToLeafElement();
    spTreeNode = pPath->NextFatherElement();
    if (NULL_var != spTreeNode) continue;

    if (bQueryFirstFather) {
      pPath->InitToLeafElement();
      ZORBaseUnknown* pFather = pPath->NextFatherElement();
      if (NULL != pFather) {
        void* pInterface = NULL;
        pFather->QueryInterface(iIID, &pInterface);
        pFound = static_cast<ZORBaseUnknown*>(pInterface);
      }
    } else {
      pPath->InitToTopElement();
      if (0 != iNavRepInstanceFirst) pFound = pPath->FindElement(IID_ZORIPLMNavRepInstance);
      if (NULL == pFound) pFound = pPath->FindElement(iIID);
    }

    if (NULL != pFound && alreadyFound.Contains(pFound)) {
      pFound->Release();
      pFound = NULL;
    }

    if (NULL != pFound) {
      ZORPathElement* pClonedPath = pPath->Clone();
      if (NULL == pClonedPath) {
        ZOR_REPORT_POINTER("pClonedPath");
        pFound->Release();
        pFound = NULL;
        rc = E_FAIL;
        break;
      }
      // The search's hold goes on every way out; the clone and the object
      // list's entry stay only once the path list has the clone.
      ZORBaseUnknown* const pObject = pFound;
      pFound = NULL;
      ZORScopeGuard giveUpSearchHold([pObject] { pObject->Release(); });
      ZORScopeGuard giveUpClone([pClonedPath] { pClonedPath->Release(); });
      opFilteredObjectList->Append(pObject);
      pObject->AddRef();
      ZORScopeGuard withdrawObject([pObject, opFilteredObjectList] {
        opFilteredObjectList->RemovePosition(opFilteredObjectList->Size());
        pObject->Release();
      });
      opFilteredInputObjectList->Append(pClonedPath);
      withdrawObject.Dismiss();
      giveUpClone.Dismiss();
      alreadyFound.Insert(pObject);
      pClonedPath->InitToTopElement();
      // The list keeps the hold taken above; the search's own hold goes.
      giveUpSearchHold.RunNow();
    }

    pPath->InitToTopElement();
  }

  return rc;
}

HRESULT ZORPLMCompFilterUtilities::NoFilterSelectionList(const ZORListPtrZORPathElement& iSelectionList,
                                                         ZORListPtrZORPathElement*& opFilteredInputObjectList) {
  ZORPLMCompOperationScope operation;
  if (NULL != opFilteredInputObjectList) {
    ZOR_REPORT_TRUE("NULL==opFilteredInputObjectList");
    return E_INVALIDARG;
  }

  opFilteredInputObjectList = new ZORListPtrZORPathElement(0);
  if (NULL == opFilteredInputObjectList) {
    ZOR_REPORT_POINTER("opFilteredInputObjectList");
    return E_FAIL;
  }

  for (int position = iSelectionList.Size(); position >= 1; --position) {
    ZORPathElement* pPath = iSelectionList[position];
    if (NULL == pPath) {
      ZOR_REPORT_POINTER("pPath");
      return E_INVALIDARG;
    }
    ZORPathElement* pClonedPath = pPath->Clone();
    pPath->InitToTopElement();
    // A clone that cannot be made stops the walk, as in the filter: the
    // caller keeps the clones made before.
    if (NULL == pClonedPath) {
      ZOR_REPORT_POINTER("pClonedPath");
      return E_FAIL;
    }
    pClonedPath->InitToTopElement();
    ZORAppendNewPath(*opFilteredInputObjectList, pClonedPath);
  }
  return S_OK;
}

HRESULT ZORPLMCompFilterUtilities::BuildFilteredPathElementList(ZORListPtrZORBaseUnknown*& ipFilteredObjectList,
                                                                ZORListPtrZORPathElement*& ipFilteredInputObjectList,
                                                                ZORListPtrZORPathElement*& opPathElementList) {
  ZORPLMCompOperationScope operation;
  if (!ZORCheckPathListBuilderArguments(ipFilteredObjectList, ipFilteredInputObjectList, opPathElementList))
    return E_INVALIDARG;
  const int nbipFilteredObjectList = ipFilteredObjectList->Size();
  // An empty filter result is a quiet failure: the caller has nothing to show.
  if (0 == nbipFilteredObjectList) return E_FAIL;
  if (nbipFilteredObjectList != ipFilteredInputObjectList->Size()) {
    ZOR_REPORT_TRUE("nbipFilteredObjectList==ipFilteredInputObjectList->Size()");
    return E_INVALIDARG;
  }

  if (!ZORCreateOutputPathList(opPathElementList)) return E_FAIL;

  for (int position = 1; position <= nbipFilteredObjectList; ++position) {
    ZORBaseUnknown* pObject = (*ipFilteredObjectList)[position];
    if (NULL == pObject) {
      ZOR_REPORT_POINTER("pObject");
      return E_INVALIDARG;
    }
    ZORPathElement* pPath = (*ipFilteredInputObjectList)[position];
    if (NULL == pPath) {
      ZOR_REPORT_POINTER("pPath");
      return E_INVALIDARG;
    }
    ZORPathElement* pNewPath = new ZORPathElement(pObject);
    if (NULL == pNewPath) {
      ZOR_REPORT_POINTER("pNewPath");
      return E_FAIL;
    }
    // The father walk gives the fathers from the nearest to the top; each
    // goes above those added before, so the new path keeps their order with
    // the found object as its leaf.
    pPath->InitToLeafElement();
    HRESULT rcFather = S_OK;
    for (ZORBaseUnknown* pFather = pPath->NextFatherElement(); NULL != pFather; pFather = pPath->NextFatherElement()) {
      rcFather = pNewPath->AddFatherElement(pFather, NULL);
      if (FAILED(rcFather)) break;
    }
    pPath->InitToTopElement();
    // A path without all its fathers is no path of the product: it counts
    // as a new path that could not be had.
    if (FAILED(rcFather)) {
      pNewPath->Release();
      ZOR_REPORT_POINTER("pNewPath");
      return E_FAIL;
    }
    ZORAppendNewPath(*opPathElementList, pNewPath);
    pNewPath->InitToTopElement();
  }
  return S_OK;
}

HRESULT ZORPLMCompFilterUtilities::BuildFilteredPathElementListFromClassId(
    ZORListPtrZORBaseUnknown*& ipFilteredObjectList, ZORListPtrZORPathElement*& ipFilteredInputObjectList,
    const char* const iClassId, ZORListPtrZORPathElement*& opPathElementList) {
  ZORPLMCompOperationScope operation;
  if (!ZORCheckPathListBuilderArguments(ipFilteredObjectList, ipFilteredInputObjectList, opPathElementList))
    return E_INVALIDARG;
  const int nbipFilteredObjectList = ipFilteredObjectList->Size();
  if (0 == nbipFilteredObjectList || nbipFilteredObjectList != ipFilteredInputObjectList->Size()) {
    ZOR_REPORT_TRUE("nbipFilteredObjectList && nbipFilteredObjectList==ipFilteredInputObjectList->Size()");
    return E_INVALIDARG;
  }

  if (!ZORCreateOutputPathList(opPathElementList)) return E_FAIL;

  for (int position = 1; position <= nbipFilteredObjectList; ++position) {
    // The objects only vouch for their paths here: the cut comes from the
    // path and the class identifier alone.
    if (NULL == (*ipFilteredObjectList)[position]) {
      ZOR_REPORT_POINTER("pObject");
      return E_INVALIDARG;
    }
    ZORPathElement* pPath = (*ipFilteredInputObjectList)[position];
    if (NULL == pPath) {
      ZOR_REPORT_POINTER("pPath");
      return E_INVALIDARG;
    }
    ZORPathElement* pSubPath = pPath->GetSubPath(iClassId);
    pPath->InitToTopElement();
    if (NULL == pSubPath) {
      ZOR_REPORT_POINTER("pSubPath");
      return E_FAIL;
    }
    ZORAppendNewPath(*opPathElementList, pSubPath);
    pSubPath->InitToTopElement();
  }
  return S_OK;
}

HRESULT ZORPLMCompFilterUtilities::CloneFilteredPathElementList(ZORListPtrZORPathElement*& ipFilteredInputObjectList,
                                                                ZORListPtrZORPathElement*& opPathElementList) {
  ZORPLMCompOperationScope operation;
  if (NULL != opPathElementList) {
    ZOR_REPORT_TRUE("NULL==opPathElementList");
    return E_INVALIDARG;
  }
  if (NULL == ipFilteredInputObjectList) {
    ZOR_REPORT_POINTER("ipFilteredInputObjectList");
    return E_INVALIDARG;
  }

  if (!ZORCreateOutputPathList(opPathElementList)) {
    // Callers of this operation have always been answered E_INVALIDARG here.
    return E_INVALIDARG;
  }

  for (int position = 1; position <= ipFilteredInputObjectList->Size(); ++position) {
    ZORPathElement* pPath = (*ipFilteredInputObjectList)[position];
    if (NULL == pPath) {
      ZOR_REPORT_POINTER("pPath");
      return E_INVALIDARG;
    }
    ZORPathElement* pClonedPath = pPath->Clone();
    pPath->InitToTopElement();
    if (NULL == pClonedPath) {
      ZOR_REPORT_POINTER("pClonedPath");
      return E_FAIL;
    }
    ZORAppendNewPath(*opPathElementList, pClonedPath);
    pClonedPath->InitToTopElement();
  }
  return S_OK;
}
