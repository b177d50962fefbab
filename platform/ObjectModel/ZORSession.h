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

ExportedByZORPlatform void ZORResetSession();

#endif
