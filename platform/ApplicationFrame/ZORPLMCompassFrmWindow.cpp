/*
 * Stores a window's compass visibility and style flag as plain members; the setters only assign
 * them, so every call answers S_OK.
 */
#include "ZORPLMCompassFrmWindow.h"

ZOR_IMPLEMENT_CLASS(ZORPLMCompassFrmWindow, ZORFrmWindow)

ZORPLMCompassFrmWindow::ZORPLMCompassFrmWindow(const char* iName)
    : ZORImplementation<ZORFrmWindow, ZORIPLMCompassFrmWindowMngt>(iName) {}

ZORPLMCompassFrmWindow::~ZORPLMCompassFrmWindow() = default;

HRESULT ZORPLMCompassFrmWindow::SetCompassVisibility(int iVisible) {
  // Any nonzero value, even a negative one, counts as visible: 5 is stored and read back as 1.
  _CompassVisible = iVisible ? 1 : 0;
  return S_OK;
}

HRESULT ZORPLMCompassFrmWindow::GetCompassVisibility(int& oVisible) {
  oVisible = _CompassVisible;
  return S_OK;
}

HRESULT ZORPLMCompassFrmWindow::SetStyleNotificationFlag(unsigned char iFlag) {
  _StyleNotificationFlag = iFlag;
  return S_OK;
}

HRESULT ZORPLMCompassFrmWindow::GetStyleNotificationFlag(unsigned char& oFlag) {
  oFlag = _StyleNotificationFlag;
  return S_OK;
}
