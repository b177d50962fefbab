/*
 * Implements the base representation and the bag representation, which remembers one style index
 * for each PLM view mode.
 */
#include "ZOR3DPLMBagRep.h"
#include "ZORRep.h"

ZOR_IMPLEMENT_CLASS(ZORRep, ZORBaseObject)
ZOR_IMPLEMENT_CLASS(ZOR3DPLMBagRep, ZORRep)

ZORRep::ZORRep(const char* iName) : _Name(iName ? iName : "") {}
ZORRep::~ZORRep() = default;

ZOR3DPLMBagRep::ZOR3DPLMBagRep(const char* iName) : ZORRep(iName) {}
ZOR3DPLMBagRep::~ZOR3DPLMBagRep() = default;

void ZOR3DPLMBagRep::SetPLMRenderingStyle(unsigned int iPLMViewMode, unsigned int iStyleIndex) {
  // Counts every request, even one for a view mode out of range, which stores nothing.
  ++_StyleChangeCount;
  if (iPLMViewMode >= ZORVISPLMMAXVIEWMODE) return;
  _HasStyle[iPLMViewMode] = true;
  _StyleIndex[iPLMViewMode] = iStyleIndex;
}

// Writes oStyleIndex only when it answers true; the separate flag tells a stored index 0 from no
// style.
bool ZOR3DPLMBagRep::GetPLMRenderingStyle(unsigned int iPLMViewMode, unsigned int& oStyleIndex) const {
  if (iPLMViewMode >= ZORVISPLMMAXVIEWMODE || !_HasStyle[iPLMViewMode]) return false;
  oStyleIndex = _StyleIndex[iPLMViewMode];
  return true;
}
