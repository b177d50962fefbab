// ZORIPLMCompassNav3DCompliant.h
//
// An object that takes part in the compass 3D navigation: it can say whether
// it is navigable, give its 3D bag representation and be ghosted (shown
// faded, outside the current work).
//
//   ZORIPLMCompassNav3DCompliant_var spNav3D(pObject);
//   ZOR3DPLMBagRep* pBagRep = NULL;
//   if (NULL_var != spNav3D && SUCCEEDED(spNav3D->GetBagRep(pBagRep)) && pBagRep) ...  // lent, no hold
//   int ghosted = 0;
//   if (NULL_var != spNav3D && SUCCEEDED(spNav3D->IsGhosted(ghosted)) && ghosted) ...
//
// Nothing that these operations give carries a hold: the bag representation
// is owned by the object.
#ifndef ZORIPLMCompassNav3DCompliant_H
#define ZORIPLMCompassNav3DCompliant_H

#include "ZORCxxStandard.h"

#include "ZORInterface.h"

class ZOR3DPLMBagRep;

extern ExportedByZORPlatform const IID IID_ZORIPLMCompassNav3DCompliant;

class ExportedByZORPlatform ZORIPLMCompassNav3DCompliant : public ZORBaseUnknown {
  ZOR_DECLARE_INTERFACE(ZORIPLMCompassNav3DCompliant)
 public:
  // oNavigable non-zero when the compass may navigate to the object now.
  virtual HRESULT IsNavigable(int& oNavigable) = 0;
  // The object's 3D bag representation (lent, no hold) into oBagRep, which
  // the caller sets to null first; it may stay null. Negative results mean
  // that oBagRep is not to be used.
  virtual HRESULT GetBagRep(ZOR3DPLMBagRep*& oBagRep) = 0;
  // Ghosts the object (non-zero) or shows it normally (0).
  virtual HRESULT SetGhosted(int iGhosted) = 0;
  // oGhosted non-zero when the object is ghosted; negative results mean
  // that oGhosted is not to be used.
  virtual HRESULT IsGhosted(int& oGhosted) = 0;
};

typedef ZORInterface_var<ZORIPLMCompassNav3DCompliant> ZORIPLMCompassNav3DCompliant_var;

#endif
