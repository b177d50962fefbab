// ZORPLMCompBaseUtilities.h
//
// Session lookups of the PLM compass.
//
// - The BI service object: the session object that implements the BI
//   interfaces (customization and material managers). The session holds it
//   from SetSessionObjectImplementingBIItfMngt until it is replaced or the
//   session is reset; GetSessionObjectImplementingBIItfMngt lends it, without
//   a hold, or gives null when there is none.
// - The viewer of a window's compass (ZORFrmWindow::GetCompassViewer).
#ifndef ZORPLMCompBaseUtilities_H
#define ZORPLMCompBaseUtilities_H

#include "ZORCxxStandard.h"

#include "ZORTypes.h"

class ZORBaseUnknown;
class ZORFrmWindow;
class ZORViewer;

class ExportedByZORPlatform ZORPLMCompBaseUtilities {
 public:
  static ZORBaseUnknown* GetSessionObjectImplementingBIItfMngt();
  // The session takes a hold on ipObject (null removes the object).
  static void SetSessionObjectImplementingBIItfMngt(ZORBaseUnknown* ipObject);

  // The viewer of the window's compass into oViewer and S_OK; E_FAIL, with
  // oViewer left as it was, for a null window or a window without compass.
  static HRESULT GetViewerFromPLMCompass(ZORFrmWindow* ipWindow, ZORViewer*& oViewer);
};

#endif
