// ZORListPtrZORPLMBIColor.h
//
// 1-based list of ZORPLMBIColor pointers. It stores pointers only and takes
// no hold: the colours belong to whoever filled the list (the customization
// manager, for GetBIColors).
#ifndef ZORListPtrZORPLMBIColor_H
#define ZORListPtrZORPLMBIColor_H

#include "ZORCxxStandard.h"

#include "ZORRawColl.h"

class ZORPLMBIColor;

class ZORListPtrZORPLMBIColor : public ZORRawColl<ZORPLMBIColor*> {
 public:
  using ZORRawColl<ZORPLMBIColor*>::ZORRawColl;
};

#endif
