// ZORCollec.h
//
// Shared definitions of the framework collections.
//
// All framework lists are 1-based: positions run from 1 to the size. Access
// outside that range throws std::out_of_range.
#ifndef ZORCollec_H
#define ZORCollec_H

#include "ZORCxxStandard.h"

class ZORCollec {
 public:
  // What RemoveAll does with the list's storage.
  enum MemoryHandling {
    KeepAllocation = 0,     // the storage stays reserved, for a list refilled at once
    ReleaseAllocation = 1,  // the storage is given back, for a list that stays empty
  };
  // What RemovePositions of a list of values does with the values it removes.
  enum RemovedValues {
    DestroyRemovedValues = 0,  // each is destroyed first, from the last removed position to the first
    RemovedValuesEmptied = 1,  // the caller emptied them already: only the kept values move
  };
};

#endif
