// ZORIPLMNavRepInstance.h
//
// Marks a navigation representation instance: the element of a product path
// that stands for one placed representation. Selection filters can look for
// it before the interface they are asked for.
#ifndef ZORIPLMNavRepInstance_H
#define ZORIPLMNavRepInstance_H

#include "ZORCxxStandard.h"

#include "ZORInterface.h"

extern ExportedByZORPlatform const IID IID_ZORIPLMNavRepInstance;

class ExportedByZORPlatform ZORIPLMNavRepInstance : public ZORBaseUnknown {
  ZOR_DECLARE_INTERFACE(ZORIPLMNavRepInstance)
};

typedef ZORInterface_var<ZORIPLMNavRepInstance> ZORIPLMNavRepInstance_var;

#endif
