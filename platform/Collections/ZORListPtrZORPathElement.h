// ZORListPtrZORPathElement.h
//
// 1-based list of path pointers. It stores pointers only and takes no hold.
#ifndef ZORListPtrZORPathElement_H
#define ZORListPtrZORPathElement_H

#include "ZORCxxStandard.h"

#include "ZORRawColl.h"

class ZORPathElement;

class ZORListPtrZORPathElement : public ZORRawColl<ZORPathElement*> {
 public:
  using ZORRawColl<ZORPathElement*>::ZORRawColl;
};

#endif
