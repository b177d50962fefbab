// ZORVisManager.h
//
// The visualization manager of the session: the framework's entry to the
// viewers and representations of the application. Services that work on
// representations ask for it first and do nothing without it.
//
//   ZORVisManager* pVisManager = ZORVisManager::GetVisManager();   // lent, or null
//   if (!pVisManager) ... the visualization is not running
//
// The manager is not reference counted and is never given back: it lives as
// long as the framework layer. A host without visualization (or a test)
// makes it absent with SetPresent(false); GetVisManager then gives null.
// ZORResetSession() makes it present again.
#ifndef ZORVisManager_H
#define ZORVisManager_H

#include "ZORCxxStandard.h"

#include "ZORPlatformExport.h"

class ExportedByZORPlatform ZORVisManager {
 public:
  // The manager, lent, or null when it is absent.
  static ZORVisManager* GetVisManager();

  static void SetPresent(bool iPresent);
  static bool IsPresent();

  ZORVisManager(const ZORVisManager&) = delete;
  ZORVisManager& operator=(const ZORVisManager&) = delete;

 private:
  ZORVisManager() = default;
  ~ZORVisManager() = default;
};

#endif
