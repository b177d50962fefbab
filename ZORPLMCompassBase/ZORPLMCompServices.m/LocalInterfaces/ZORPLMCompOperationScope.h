// ZORPLMCompOperationScope.h (internal to the library)
//
// The scope of one exported operation. Every exported operation opens one
// first thing, and so the operation runs under two promises:
//
// - The framework session is not reset under it. A host's hook that the
//   operation reaches (an assertion or trace sink, the allocation filter, a
//   query of one of the host's objects) may call ZORResetSession(): the
//   reset is put off until the outermost operation returns (ZORSessionWork),
//   so that the managers, records and lists the operation is using stay.
// - Operations started from inside it know they are nested (GetDepth() is
//   then above 1, and above 0 before they open their own scope): the style
//   builds refuse to start inside a running operation, since they would free
//   the style records that it may be using.
//
//   HRESULT ZORPLMCompShadingUtilities::UpdateMaterial(...) {
//     ZORPLMCompOperationScope operation;
//     ...
//   }
//
// The count is module state of its own: it is 0 whenever no operation of
// the library runs.
#ifndef ZORPLMCompOperationScope_H
#define ZORPLMCompOperationScope_H

#include "ZORSession.h"

class ZORPLMCompOperationScope {
 public:
  ZORPLMCompOperationScope() noexcept { ++_Depth; }
  // The count goes down before the session work ends: a reset that was put
  // off runs once this operation no longer counts as running.
  ~ZORPLMCompOperationScope() { --_Depth; }
  ZORPLMCompOperationScope(const ZORPLMCompOperationScope&) = delete;
  ZORPLMCompOperationScope& operator=(const ZORPLMCompOperationScope&) = delete;

  // The number of the library's operations running now.
  static int GetDepth() noexcept { return _Depth; }

 private:
  ZORSessionWork _SessionWork;
  static int _Depth;
};

#endif
