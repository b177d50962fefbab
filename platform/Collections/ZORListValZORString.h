// ZORListValZORString.h
//
// 1-based list of ZORString values.
//
//   ZORListValZORString names;
//   names.Append("Shop_PLMCompassOpennessContext");
//   if (names.Locate(candidate, 1) > 0) ...   // found
#ifndef ZORListValZORString_H
#define ZORListValZORString_H

#include "ZORCxxStandard.h"

#include "ZORString.h"
#include "ZORValueColl.h"

class ZORListValZORString : public ZORValueColl<ZORString> {};

#endif
