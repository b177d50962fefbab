// ZOREventSubscriber.h
//
// Base of framework objects that can receive framework events.
#ifndef ZOREventSubscriber_H
#define ZOREventSubscriber_H

#include "ZORCxxStandard.h"

#include "ZORBaseObject.h"

class ExportedByZORPlatform ZOREventSubscriber : public ZORBaseObject {
  ZOR_DECLARE_CLASS(ZOREventSubscriber)
};

#endif
