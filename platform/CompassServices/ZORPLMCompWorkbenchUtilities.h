// ZORPLMCompWorkbenchUtilities.h
//
// The current workbench of the session.
//
// The host sets it with SetCurrentWorkbench; a new session has none (E_FAIL).
// A failing call leaves the caller's string unchanged; one that runs out of
// memory copying the name answers E_OUTOFMEMORY. SetCurrentWorkbench has no
// answer: out of memory, it throws std::bad_alloc and changes nothing.
#ifndef ZORPLMCompWorkbenchUtilities_H
#define ZORPLMCompWorkbenchUtilities_H

#include "ZORCxxStandard.h"

#include "ZORString.h"
#include "ZORTypes.h"

class ExportedByZORPlatform ZORPLMCompWorkbenchUtilities {
 public:
  static HRESULT GetCurrentWorkbenchName(ZORString& oWorkbenchName);
  static void SetCurrentWorkbench(const ZORString& iWorkbenchName, HRESULT iResult = S_OK);
};

#endif
