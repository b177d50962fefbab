/*
 * Keeps one colour's key, its four components and one style index per view mode, and lets a
 * failure set beforehand replace the work of two calls. Both calls test that result before they
 * touch an output or an index, so a failing call changes nothing. A success value set the same
 * way, such as S_FALSE, is answered after the work is done.
 */
#include "ZORPLMBIColor.h"

#include <new>

ZOR_IMPLEMENT_CLASS(ZORPLMBIColor, ZORBaseObject)

ZORPLMBIColor::ZORPLMBIColor(const ZORString& iRealColorKey, int iRed, int iGreen, int iBlue, int iTransparency)
    : _RealColorKey(iRealColorKey), _Components{iRed, iGreen, iBlue, iTransparency} {
  for (int& index : _MaterialIndexes) index = -1;
}

ZORPLMBIColor::~ZORPLMBIColor() = default;

HRESULT ZORPLMBIColor::GetRGBAColorToUse(int& oRed, int& oGreen, int& oBlue, int& oTransparency) {
  if (FAILED(_RGBAColorResult)) return _RGBAColorResult;
  oRed = _Components[0];
  oGreen = _Components[1];
  oBlue = _Components[2];
  oTransparency = _Components[3];
  return _RGBAColorResult;
}

HRESULT ZORPLMBIColor::SetMaterialIndex(unsigned int iPLMViewMode, int iStyleIndex) {
  // The range is tested first, so a bad view mode answers E_INVALIDARG even while a failure is
  // set.
  if (iPLMViewMode >= ZORVISPLMMAXVIEWMODE) return E_INVALIDARG;
  if (FAILED(_MaterialIndexResult)) return _MaterialIndexResult;
  _MaterialIndexes[iPLMViewMode] = iStyleIndex;
  return _MaterialIndexResult;
}

HRESULT ZORPLMBIColor::GetRealColorKey(ZORString& oKey) {
  try {
    oKey = _RealColorKey;
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
  return S_OK;
}

void ZORPLMBIColor::SetRGBAColor(int iRed, int iGreen, int iBlue, int iTransparency) {
  _Components[0] = iRed;
  _Components[1] = iGreen;
  _Components[2] = iBlue;
  _Components[3] = iTransparency;
}

int ZORPLMBIColor::GetMaterialIndex(unsigned int iPLMViewMode) const {
  return iPLMViewMode < ZORVISPLMMAXVIEWMODE ? _MaterialIndexes[iPLMViewMode] : -1;
}
