// ZORListValZORBaseUnknown_var.h
//
// 1-based list of handles. Each entry holds its object: appending a pointer
// takes a hold, removing the position (or emptying or destroying the list)
// gives it up.
//
//   ZORListValZORBaseUnknown_var inputs;
//   inputs.Append(pObject);      // one hold more on pObject
//   inputs.RemovePosition(1);    // given up
#ifndef ZORListValZORBaseUnknown_var_H
#define ZORListValZORBaseUnknown_var_H

#include "ZORCxxStandard.h"

#include "ZORBaseUnknown_var.h"
#include "ZORValueColl.h"

class ZORListValZORBaseUnknown_var : public ZORValueColl<ZORBaseUnknown_var> {
 public:
  int Append(ZORBaseUnknown* ipObject) { return ZORValueColl<ZORBaseUnknown_var>::Append(ZORBaseUnknown_var(ipObject)); }
  int Append(const ZORBaseUnknown_var& iHandle) { return ZORValueColl<ZORBaseUnknown_var>::Append(iHandle); }
};

#endif
