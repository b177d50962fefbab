// ZORSession.h
//
// The framework session: the state that the framework keeps for the
// application between calls (registered rendering styles, loaded openness
// contexts, the current editor, the lookups of the current workshop, ...).
//
// Every part of the framework that keeps such state registers a reset
// function at load. ZORResetSession() runs them all, newest registration
// first: the state goes back to what a new session starts with, and the
// objects the session held are given up. A host calls it when it closes a
// session; the test support calls it after every test.
//
//   static ZORSessionResetHook _Reset([] { MyManager::ResetInstance(); });
//
// Work that must not see the session reset under it opens a ZORSessionWork
// for its duration. A ZORResetSession() asked for while one is open (by a
// host's hook that the work reached: an assertion or trace sink, an
// allocation filter, a query of one of its objects) is put off: it runs
// once, when the last open ZORSessionWork ends. The library opens one for
// each of its operations, so that the managers, records and lists an
// operation is using stay alive until it returns.
//
//   {
//     ZORSessionWork work;
//     ... calls that may reach a host's hook ...
//   }   // a reset asked for meanwhile runs here
//
// A ZORResetSession() asked for by a reset function while the reset runs is
// part of that reset: it does nothing more.
#ifndef ZORSession_H
#define ZORSession_H

#include "ZORCxxStandard.h"

#include "ZORPlatformExport.h"

typedef void (*ZORSessionResetFunction)();

class ExportedByZORPlatform ZORSessionResetHook {
 public:
  explicit ZORSessionResetHook(ZORSessionResetFunction iReset);
  ZORSessionResetHook(const ZORSessionResetHook&) = delete;
  ZORSessionResetHook& operator=(const ZORSessionResetHook&) = delete;

 private:
  friend void ZORResetSession();
  ZORSessionResetFunction _Reset;
  ZORSessionResetHook* _pNext;
};

// Resets the session now, or, while a ZORSessionWork is open, once the last
// one ends.
ExportedByZORPlatform void ZORResetSession();

class ExportedByZORPlatform ZORSessionWork {
 public:
  ZORSessionWork() noexcept;
  // The last one to end runs the reset that was put off, if one was.
  ~ZORSessionWork();
  ZORSessionWork(const ZORSessionWork&) = delete;
  ZORSessionWork& operator=(const ZORSessionWork&) = delete;

  // The number of works open now.
  static int GetOpenCount() noexcept;
  // Whether a reset was asked for while works are open.
  static bool IsResetPending() noexcept;
};

#endif
