// ZORRawCollint.h
//
// 1-based list of ints.
//
//   ZORRawCollint indexes(0);
//   indexes.Append(5);
//   indexes.Size(3);    // now three entries: 5, 0, 0
#ifndef ZORRawCollint_H
#define ZORRawCollint_H

#include "ZORCxxStandard.h"

#include "ZORRawColl.h"

class ZORRawCollint : public ZORRawColl<int> {
 public:
  using ZORRawColl<int>::ZORRawColl;
  using ZORRawColl<int>::Size;

  // Makes the list hold iSize entries: entries beyond iSize are dropped, new
  // ones are 0.
  void Size(int iSize) { _Entries.resize(iSize > 0 ? static_cast<std::size_t>(iSize) : 0u, 0); }
};

#endif
