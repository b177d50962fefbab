// ZORPLMCustomizationServices.h
//
// The PLM customization services of the session: the current workshop.
//
//   ZORString workshop;
//   if (S_OK == ZORPLMCustomizationServices::GetCurrentWorkshopName(workshop)) ...
//
// The host sets the current workshop with SetCurrentWorkshop; a new session
// has none (E_FAIL). A failing call leaves the caller's string unchanged;
// one that runs out of memory copying the name answers E_OUTOFMEMORY.
#ifndef ZORPLMCustomizationServices_H
#define ZORPLMCustomizationServices_H

#include "ZORCxxStandard.h"

#include "ZORString.h"
#include "ZORTypes.h"

class ExportedByZORPlatform ZORPLMCustomizationServices {
 public:
  // Fills oWorkshopName with the current workshop's name and answers S_OK,
  // or answers the failure set by the host (E_OUTOFMEMORY when the name
  // cannot be copied) without touching the string.
  static HRESULT GetCurrentWorkshopName(ZORString& oWorkshopName);

  // The answer of GetCurrentWorkshopName from now on: the name and S_OK, or
  // a failure code (the name is then not given). Out of memory, it throws
  // std::bad_alloc and the answer stays as it was.
  static void SetCurrentWorkshop(const ZORString& iWorkshopName, HRESULT iResult = S_OK);
};

#endif
