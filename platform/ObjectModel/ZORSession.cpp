#include "ZORSession.h"

namespace {
ZORSessionResetHook*& NewestHook() {
  static ZORSessionResetHook* _pNewest = nullptr;
  return _pNewest;
}
}  // namespace

ZORSessionResetHook::ZORSessionResetHook(ZORSessionResetFunction iReset) : _Reset(iReset), _pNext(NewestHook()) {
  NewestHook() = this;
}

void ZORResetSession() {
  for (ZORSessionResetHook* pHook = NewestHook(); pHook; pHook = pHook->_pNext)
    if (pHook->_Reset) pHook->_Reset();
}
