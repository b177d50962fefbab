// ZOR3DPLMBagRep.h
//
// A 3D bag representation: a representation that groups the geometry of a
// product object and is drawn with a PLM rendering style per view mode.
//
//   pBagRep->SetPLMRenderingStyle(2, 5);        // view mode 2, style index 5
//   unsigned int index;
//   if (pBagRep->GetPLMRenderingStyle(2, index)) ...   // index == 5
#ifndef ZOR3DPLMBagRep_H
#define ZOR3DPLMBagRep_H

#include "ZORCxxStandard.h"

#include "ZORRep.h"
#include "ZORVisPLMViewModes.h"

class ExportedByZORPlatform ZOR3DPLMBagRep : public ZORRep {
  ZOR_DECLARE_CLASS(ZOR3DPLMBagRep)
 public:
  explicit ZOR3DPLMBagRep(const char* iName = nullptr);
  ~ZOR3DPLMBagRep() override;

  // Draws the representation with style iStyleIndex in view mode
  // iPLMViewMode from now on. View modes out of range are ignored.
  void SetPLMRenderingStyle(unsigned int iPLMViewMode, unsigned int iStyleIndex);
  // The style set for the view mode into oStyleIndex; false when none was set.
  bool GetPLMRenderingStyle(unsigned int iPLMViewMode, unsigned int& oStyleIndex) const;
  // Number of SetPLMRenderingStyle calls received.
  int GetStyleChangeCount() const { return _StyleChangeCount; }

 private:
  bool _HasStyle[ZORVISPLMMAXVIEWMODE] = {};
  unsigned int _StyleIndex[ZORVISPLMMAXVIEWMODE] = {};
  int _StyleChangeCount = 0;
};

#endif
