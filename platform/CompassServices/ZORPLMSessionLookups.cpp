// The lookups of the session: current workshop and workbench, BI service
// object, compass viewer of a window.
#include <new>

#include "ZORBaseUnknown.h"
#include "ZORFrmWindow.h"
#include "ZORPLMCompBaseUtilities.h"
#include "ZORPLMCompWorkbenchUtilities.h"
#include "ZORPLMCustomizationServices.h"
#include "ZORSession.h"

namespace {
// Starts as a failure, so assigning a default-constructed answer, as ResetLookups does, withdraws
// the name.
struct NameAnswer {
  ZORString Name;
  HRESULT Result = E_FAIL;
};

// A function-local static is built on first use, so it is ready even when called during the
// initialization of other statics.
NameAnswer& CurrentWorkshop() {
  static NameAnswer _Answer;
  return _Answer;
}

NameAnswer& CurrentWorkbench() {
  static NameAnswer _Answer;
  return _Answer;
}

ZORBaseUnknown*& BIServiceObject() {
  static ZORBaseUnknown* _pObject = nullptr;
  return _pObject;
}

// Gives the name only for exactly S_OK: a stored S_FALSE is returned as it is, with oName
// untouched.
HRESULT Answer(const NameAnswer& iAnswer, ZORString& oName) {
  if (iAnswer.Result != S_OK) return iAnswer.Result;
  try {
    oName = iAnswer.Name;
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
  return S_OK;
}

void ResetLookups() {
  CurrentWorkshop() = NameAnswer();
  CurrentWorkbench() = NameAnswer();
  // Goes through the setter, not the slot, so that the hold on the old object is released.
  ZORPLMCompBaseUtilities::SetSessionObjectImplementingBIItfMngt(nullptr);
}

ZORSessionResetHook _SessionReset(&ResetLookups);
}  // namespace

HRESULT ZORPLMCustomizationServices::GetCurrentWorkshopName(ZORString& oWorkshopName) {
  return Answer(CurrentWorkshop(), oWorkshopName);
}

void ZORPLMCustomizationServices::SetCurrentWorkshop(const ZORString& iWorkshopName, HRESULT iResult) {
  // The name goes first because its copy can throw; the old result is then still in place.
  CurrentWorkshop().Name = iWorkshopName;
  CurrentWorkshop().Result = iResult;
}

HRESULT ZORPLMCompWorkbenchUtilities::GetCurrentWorkbenchName(ZORString& oWorkbenchName) {
  return Answer(CurrentWorkbench(), oWorkbenchName);
}

void ZORPLMCompWorkbenchUtilities::SetCurrentWorkbench(const ZORString& iWorkbenchName, HRESULT iResult) {
  CurrentWorkbench().Name = iWorkbenchName;
  CurrentWorkbench().Result = iResult;
}

ZORBaseUnknown* ZORPLMCompBaseUtilities::GetSessionObjectImplementingBIItfMngt() { return BIServiceObject(); }

void ZORPLMCompBaseUtilities::SetSessionObjectImplementingBIItfMngt(ZORBaseUnknown* ipObject) {
  // The new hold is taken before the old one is released: setting the same object again at count 1
  // goes 1, 2, 1 and never reaches 0, which would destroy it.
  if (ipObject) ipObject->AddRef();
  ZORBaseUnknown* pOld = BIServiceObject();
  BIServiceObject() = ipObject;
  if (pOld) pOld->Release();
}

HRESULT ZORPLMCompBaseUtilities::GetViewerFromPLMCompass(ZORFrmWindow* ipWindow, ZORViewer*& oViewer) {
  // On failure oViewer is left unwritten, so callers must check the result before using it.
  if (!ipWindow || !ipWindow->GetCompassViewer()) return E_FAIL;
  oViewer = ipWindow->GetCompassViewer();
  return S_OK;
}
