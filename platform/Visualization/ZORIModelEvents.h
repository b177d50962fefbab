// ZORIModelEvents.h
//
// The events of a model object: notifications sent to the object, which
// passes them on to whatever shows it (its representations, its viewers).
//
//   ZORIModelEvents_var spModelEvents(pVisuComponent->GetImpl(0));
//   if (NULL_var != spModelEvents) {
//     ZORPLMRenderingStyleModify notification(pVisuComponent->GetImpl(0), PLMRSStyleChanged, 2, 5);
//     spModelEvents->SendModelNotification(notification);
//   }
//
// The notification is handled within the call; the receiver keeps no
// reference to it.
#ifndef ZORIModelEvents_H
#define ZORIModelEvents_H

#include "ZORCxxStandard.h"

#include "ZORInterface.h"

class ZORModelNotification;

extern ExportedByZORPlatform const IID IID_ZORIModelEvents;

class ExportedByZORPlatform ZORIModelEvents : public ZORBaseUnknown {
  ZOR_DECLARE_INTERFACE(ZORIModelEvents)
 public:
  virtual HRESULT SendModelNotification(ZORModelNotification& iNotification) = 0;
};

typedef ZORInterface_var<ZORIModelEvents> ZORIModelEvents_var;

#endif
