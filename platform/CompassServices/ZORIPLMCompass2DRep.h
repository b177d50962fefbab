// ZORIPLMCompass2DRep.h
//
// The compass 2D representation of a displayed object: the flat drawing of
// the object in the compass, styled from the edge attributes of a rendering
// style record.
//
//   ZORIPLMCompass2DRep_var sp2DRep(pVisuComponent);
//   if (NULL_var != sp2DRep) sp2DRep->ApplyRenderingStyle(pStyle->GetEdgeAtt());
//   ...
//   if (NULL_var != sp2DRep) sp2DRep->ResetRenderingStyle();
//
// The representation copies what it is given; it keeps no reference to the
// caller's attribute set.
#ifndef ZORIPLMCompass2DRep_H
#define ZORIPLMCompass2DRep_H

#include "ZORCxxStandard.h"

#include "ZORGraphicAttributeSet.h"
#include "ZORInterface.h"

extern ExportedByZORPlatform const IID IID_ZORIPLMCompass2DRep;

class ExportedByZORPlatform ZORIPLMCompass2DRep : public ZORBaseUnknown {
  ZOR_DECLARE_INTERFACE(ZORIPLMCompass2DRep)
 public:
  // Draws the representation with the style whose leading member, the edge
  // attribute set, is iStyle, from now on.
  virtual HRESULT ApplyRenderingStyle(const ZORGraphicAttributeSet& iStyle) = 0;
  // Drops the applied style: the representation is drawn as it was built.
  virtual HRESULT ResetRenderingStyle() = 0;
};

typedef ZORInterface_var<ZORIPLMCompass2DRep> ZORIPLMCompass2DRep_var;

#endif
