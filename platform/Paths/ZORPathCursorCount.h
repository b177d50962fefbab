// ZORPathCursorCount.h
//
// Counts the cursor calls that one path receives while the count lives,
// for tests and diagnostics of code that walks paths.
//
//   ZORPathCursorCount count(*pPath);
//   DumpIt(pPath);
//   count.GetCalls().NextChildElement;   // also pPath->GetCursorCalls()
//
// One path is watched at a time: a count made while another lives watches
// its own path until it ends, and the earlier count watches again after it.
// A path that no count watches counts nothing, so that a cursor call costs
// one test of a pointer and a path carries no counters. The count takes no
// hold on the path, which must outlive it. Nothing allocates.
#ifndef ZORPathCursorCount_H
#define ZORPathCursorCount_H

#include "ZORCxxStandard.h"

#include "ZORPathElement.h"

class ExportedByZORPlatform ZORPathCursorCount {
 public:
  explicit ZORPathCursorCount(const ZORPathElement& iPath);
  ~ZORPathCursorCount();
  ZORPathCursorCount(const ZORPathCursorCount&) = delete;
  ZORPathCursorCount& operator=(const ZORPathCursorCount&) = delete;

  const ZORPathCursorCalls& GetCalls() const { return _Calls; }

 private:
  friend class ZORPathElement;

  // The count that watches now, or null.
  static ZORPathCursorCount* _pWatching;

  const ZORPathElement* _pPath;
  ZORPathCursorCount* _pPrevious;
  ZORPathCursorCalls _Calls;
};

#endif
