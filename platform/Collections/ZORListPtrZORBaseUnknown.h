// ZORListPtrZORBaseUnknown.h
//
// 1-based list of ZORBaseUnknown pointers. It stores pointers only and takes
// no hold: whoever puts an object in the list says who owns its hold.
#ifndef ZORListPtrZORBaseUnknown_H
#define ZORListPtrZORBaseUnknown_H

#include "ZORCxxStandard.h"

#include "ZORRawColl.h"

class ZORBaseUnknown;

class ZORListPtrZORBaseUnknown : public ZORRawColl<ZORBaseUnknown*> {
 public:
  using ZORRawColl<ZORBaseUnknown*>::ZORRawColl;
};

#endif
