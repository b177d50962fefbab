// ZORPLMCompassFrmWindow.h
//
// A window that shows a PLM compass: a ZORFrmWindow that answers
// ZORIPLMCompassFrmWindowMngt.
//
//   ZORPLMCompassFrmWindow* pWindow = new ZORPLMCompassFrmWindow("Product1");  // null when out of memory
//   pWindow->SetCompassViewer(&viewer);
//   pWindow->SetStyleNotificationFlag(1);   // styles go out as model notifications
//   ZORIPLMCompassFrmWindowMngt_var spWindowMngt(static_cast<ZORFrmWindow*>(pWindow));
//   ...
//   pWindow->Release();
//
// The style-notification flag starts at 0 (styles set directly) and the
// compass starts visible. The flag is a byte: values other than 0 and 1 are
// kept as given, and the compass treats them as 0.
#ifndef ZORPLMCompassFrmWindow_H
#define ZORPLMCompassFrmWindow_H

#include "ZORCxxStandard.h"

#include "ZORFrmWindow.h"
#include "ZORIPLMCompassFrmWindowMngt.h"
#include "ZORImplementation.h"

class ExportedByZORPlatform ZORPLMCompassFrmWindow
    : public ZORImplementation<ZORFrmWindow, ZORIPLMCompassFrmWindowMngt> {
  ZOR_DECLARE_CLASS(ZORPLMCompassFrmWindow)
 public:
  explicit ZORPLMCompassFrmWindow(const char* iName = nullptr);
  ~ZORPLMCompassFrmWindow() override;

  HRESULT SetCompassVisibility(int iVisible) override;
  HRESULT GetCompassVisibility(int& oVisible) override;
  HRESULT SetStyleNotificationFlag(unsigned char iFlag) override;
  HRESULT GetStyleNotificationFlag(unsigned char& oFlag) override;

 private:
  int _CompassVisible = 1;
  unsigned char _StyleNotificationFlag = 0;
};

#endif
