// ZORModelNotification.h
//
// Base of the notifications that a model object receives through
// ZORIModelEvents. A notification is a plain value built by the sender for
// one send; receivers tell the kinds apart with dynamic_cast and keep
// nothing of it after the call.
//
//   ZORPLMRenderingStyleModify notification(pObject, PLMRSStyleChanged, 2, 5);
//   spModelEvents->SendModelNotification(notification);
#ifndef ZORModelNotification_H
#define ZORModelNotification_H

#include "ZORCxxStandard.h"

#include "ZORPlatformExport.h"

class ExportedByZORPlatform ZORModelNotification {
 public:
  ZORModelNotification();
  ZORModelNotification(const ZORModelNotification&) = default;
  ZORModelNotification& operator=(const ZORModelNotification&) = default;
  virtual ~ZORModelNotification();
};

#endif
