/*
 * A presence flag decides whether callers get the one static manager or null; clearing it destroys
 * nothing, so the same manager comes back.
 */
#include "ZORVisManager.h"

#include "ZORSession.h"

namespace {
bool _Present = true;

ZORSessionResetHook _SessionReset([] { ZORVisManager::SetPresent(true); });
}  // namespace

ZORVisManager* ZORVisManager::GetVisManager() {
  static ZORVisManager _Manager;
  return _Present ? &_Manager : nullptr;
}

void ZORVisManager::SetPresent(bool iPresent) { _Present = iPresent; }

bool ZORVisManager::IsPresent() { return _Present; }
