// ZORIPLMMaterialManager.h
//
// Where the colours of the BI customization and of the openness contexts
// stand among the rendering styles: for each colour key and PLM view mode,
// the style index of the colour.
//
//   ZORIPLMMaterialManager_var spMaterials(ZORPLMCompBaseUtilities::GetSessionObjectImplementingBIItfMngt());
//   if (NULL_var != spMaterials) {
//     spMaterials->ResetMaterialIndexes();                  // before the styles are rebuilt
//     spMaterials->SetMaterialIndexForKey(key, viewMode, 4);
//   }
//
// Setting a key again in the same view mode replaces its index. Operations
// on a view mode out of range (ZORVISPLMMAXVIEWMODE or more) answer
// E_INVALIDARG. An operation that runs out of memory answers E_OUTOFMEMORY
// and records nothing.
#ifndef ZORIPLMMaterialManager_H
#define ZORIPLMMaterialManager_H

#include "ZORCxxStandard.h"

#include "ZORInterface.h"

class ZORString;

extern ExportedByZORPlatform const IID IID_ZORIPLMMaterialManager;

class ExportedByZORPlatform ZORIPLMMaterialManager : public ZORBaseUnknown {
  ZOR_DECLARE_INTERFACE(ZORIPLMMaterialManager)
 public:
  // Forgets every recorded index, in every view mode.
  virtual HRESULT ResetMaterialIndexes() = 0;
  // The index recorded for the key in the view mode; S_FALSE with
  // oStyleIndex -1 when none is.
  virtual HRESULT GetMaterialIndexForKey(const ZORString& iColorKey, unsigned int iPLMViewMode,
                                         int& oStyleIndex) = 0;
  // Records that the colour with that key stands at that style index of the
  // view mode.
  virtual HRESULT SetMaterialIndexForKey(ZORString& iColorKey, unsigned int iPLMViewMode, int iStyleIndex) = 0;
  // Number of keys recorded for the view mode.
  virtual HRESULT GetNumberOfMaterialIndexes(unsigned int iPLMViewMode, int& oNbIndexes) = 0;
};

typedef ZORInterface_var<ZORIPLMMaterialManager> ZORIPLMMaterialManager_var;

#endif
