// ZORListValZORUnicodeString.h
//
// 1-based list of ZORUnicodeString values.
#ifndef ZORListValZORUnicodeString_H
#define ZORListValZORUnicodeString_H

#include "ZORCxxStandard.h"

#include "ZORUnicodeString.h"
#include "ZORValueColl.h"

class ZORListValZORUnicodeString : public ZORValueColl<ZORUnicodeString> {};

#endif
