// ZORIPLMCompassFrmWindowMngt.h
//
// The compass management of a window: whether the window shows its compass,
// and how style changes reach the displayed objects of the window (set
// directly on their representations, or sent to the objects as model
// notifications).
//
//   ZORIPLMCompassFrmWindowMngt_var spWindowMngt(pWindow);
//   unsigned char flag = 0;
//   if (NULL_var != spWindowMngt && SUCCEEDED(spWindowMngt->GetStyleNotificationFlag(flag)) && 1 == flag)
//     ... // send the styles as notifications
#ifndef ZORIPLMCompassFrmWindowMngt_H
#define ZORIPLMCompassFrmWindowMngt_H

#include "ZORCxxStandard.h"

#include "ZORInterface.h"

extern ExportedByZORPlatform const IID IID_ZORIPLMCompassFrmWindowMngt;

class ExportedByZORPlatform ZORIPLMCompassFrmWindowMngt : public ZORBaseUnknown {
  ZOR_DECLARE_INTERFACE(ZORIPLMCompassFrmWindowMngt)
 public:
  // Shows (non-zero) or hides (0) the compass of the window.
  virtual HRESULT SetCompassVisibility(int iVisible) = 0;
  virtual HRESULT GetCompassVisibility(int& oVisible) = 0;
  // 1: style changes go to the displayed objects as model notifications;
  // any other value: they are set on the representations directly.
  virtual HRESULT SetStyleNotificationFlag(unsigned char iFlag) = 0;
  // The flag into oFlag; negative results mean that oFlag is not to be used.
  virtual HRESULT GetStyleNotificationFlag(unsigned char& oFlag) = 0;
};

typedef ZORInterface_var<ZORIPLMCompassFrmWindowMngt> ZORIPLMCompassFrmWindowMngt_var;

#endif
