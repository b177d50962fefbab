// ZORPLMBIServiceObject.h
//
// The session's BI service object: the BI customization (its colours per
// PLM view mode) and the material manager (the style index of each colour
// key per view mode) in one object.
//
//   ZORPLMBIServiceObject* pBI = new ZORPLMBIServiceObject();   // null when out of memory
//   ZORPLMBIColor* pColor = new ZORPLMBIColor("BI_Released", 255, 128, 0, 10);
//   pBI->AddBIColor(0, pColor);                                 // pBI takes its own hold
//   pColor->Release();
//   ZORPLMCompBaseUtilities::SetSessionObjectImplementingBIItfMngt(pBI);  // the session holds it
//   pBI->Release();
//
// The object owns its colours (one hold each) and gives them up when it is
// destroyed. Cast it to ZORIPLMCustomizationManager_var or
// ZORIPLMMaterialManager_var; a pointer to the object itself converts to
// ZORBaseUnknown* through one of the interfaces or through ZORBaseObject*.
// Classes derived from it may answer the interfaces only in some states
// (AnswersInterface).
//
// Out of memory. No operation throws. Those that need storage (the names,
// AddBIColor, GetBIColors, SetMaterialIndexForKey) answer E_OUTOFMEMORY when
// it cannot be had, leaving the object and the caller's string or list as
// they were; a colour is held only once it is listed.
#ifndef ZORPLMBIServiceObject_H
#define ZORPLMBIServiceObject_H

#include "ZORCxxStandard.h"

#include <map>
#include <string>
#include <vector>

#include "ZORIPLMCustomizationManager.h"
#include "ZORIPLMMaterialManager.h"
#include "ZORImplementation.h"
#include "ZORString.h"
#include "ZORVisPLMViewModes.h"

class ExportedByZORPlatform ZORPLMBIServiceObject
    : public ZORImplementation<ZORBaseObject, ZORIPLMCustomizationManager, ZORIPLMMaterialManager> {
  ZOR_DECLARE_CLASS(ZORPLMBIServiceObject)
 public:
  ZORPLMBIServiceObject();
  ~ZORPLMBIServiceObject() override;

  // ZORIPLMCustomizationManager
  HRESULT GetCustomizationName(ZORString& oName) override;
  HRESULT SetCustomizationName(const ZORString& iName) override;
  HRESULT IsCustomizationActive(unsigned char& oActive) override;
  HRESULT SetCustomizationActive(unsigned char iActive) override;
  HRESULT AddBIColor(unsigned int iPLMViewMode, ZORPLMBIColor* ipBIColor) override;
  HRESULT RemoveAllBIColors(unsigned int iPLMViewMode) override;
  HRESULT GetNumberOfBIColors(unsigned int iPLMViewMode, int& oNbBIColors) override;
  HRESULT FindBIColor(unsigned int iPLMViewMode, const ZORString& iRealColorKey, ZORPLMBIColor*& opBIColor) override;
  HRESULT GetBIColors(unsigned int iPLMViewMode, ZORListPtrZORPLMBIColor& oListOfBIColors) override;

  // ZORIPLMMaterialManager
  HRESULT ResetMaterialIndexes() override;
  HRESULT GetMaterialIndexForKey(const ZORString& iColorKey, unsigned int iPLMViewMode, int& oStyleIndex) override;
  HRESULT SetMaterialIndexForKey(ZORString& iColorKey, unsigned int iPLMViewMode, int iStyleIndex) override;
  HRESULT GetNumberOfMaterialIndexes(unsigned int iPLMViewMode, int& oNbIndexes) override;

 private:
  ZORString _CustomizationName;
  unsigned char _Active = 1;
  std::vector<ZORPLMBIColor*> _BIColors[ZORVISPLMMAXVIEWMODE];
  std::map<std::string, int> _MaterialIndexes[ZORVISPLMMAXVIEWMODE];
};

#endif
