// The session reset, put off while work on the session is open.
#include "ZORSession.h"

namespace {
// A function-local static, so that hooks constructed at load in other source files find the list
// head ready, whatever the order.
ZORSessionResetHook*& NewestHook() {
  static ZORSessionResetHook* _pNewest = nullptr;
  return _pNewest;
}

int _OpenWorks = 0;
bool _bResetPending = false;
bool _bResetting = false;
}  // namespace

ZORSessionResetHook::ZORSessionResetHook(ZORSessionResetFunction iReset) : _Reset(iReset), _pNext(NewestHook()) {
  NewestHook() = this;
}

void ZORResetSession() {
  // Tested before the open works, so that a request from a reset function that holds a
  // ZORSessionWork is dropped, not left pending for a second reset.
  if (_bResetting) return;
  if (_OpenWorks > 0) {
    _bResetPending = true;
    return;
  }
  _bResetting = true;
  for (ZORSessionResetHook* pHook = NewestHook(); pHook; pHook = pHook->_pNext)
    if (pHook->_Reset) pHook->_Reset();
  _bResetting = false;
}

ZORSessionWork::ZORSessionWork() noexcept { ++_OpenWorks; }

ZORSessionWork::~ZORSessionWork() {
  if (--_OpenWorks > 0 || !_bResetPending) return;
  _bResetPending = false;
  ZORResetSession();
}

int ZORSessionWork::GetOpenCount() noexcept { return _OpenWorks; }

bool ZORSessionWork::IsResetPending() noexcept { return _bResetPending; }
