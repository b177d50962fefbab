/*
 * Keeps the last style given and counts applies and resets; nothing is drawn, and a reset clears
 * only the flag, leaving the style readable.
 */
#include "ZORPLMCompass2DRep.h"

ZOR_IMPLEMENT_CLASS(ZORPLMCompass2DRep, ZORBaseObject)

ZORPLMCompass2DRep::ZORPLMCompass2DRep(const char* iName) : _Name(iName ? iName : "") {}

ZORPLMCompass2DRep::~ZORPLMCompass2DRep() = default;

HRESULT ZORPLMCompass2DRep::ApplyRenderingStyle(const ZORGraphicAttributeSet& iStyle) {
  _Style = iStyle;
  _HasStyle = true;
  ++_ApplyCount;
  return S_OK;
}

HRESULT ZORPLMCompass2DRep::ResetRenderingStyle() {
  _HasStyle = false;
  ++_ResetCount;
  return S_OK;
}
