#include "ZORSingletonAccount.h"

namespace {
ZORSingletonAccount*& FirstAccount() {
  static ZORSingletonAccount* _pFirst = nullptr;
  return _pFirst;
}
}  // namespace

ZORSingletonAccount::ZORSingletonAccount(const char* iName) : _Name(iName) {
  _pNext = FirstAccount();
  FirstAccount() = this;
}

bool ZORSingletonAccount::Acquire() {
  if (!_Available) {
    CountNullGet();
    return false;
  }
  ++_AcquireCount;
  ++_HoldsOut;
  // A null get that no Destroy matched before this one never will: its
  // caller returned without Destroy, and this hold is what the next Destroy
  // gives back.
  _PendingNullGets = 0;
  return true;
}

void ZORSingletonAccount::CountNullGet() {
  ++_NullGetCount;
  ++_PendingNullGets;
}

void ZORSingletonAccount::Give() {
  ++_GiveCount;
  // A Destroy answers the latest GetManager: one that gave null is matched
  // first, and gives nothing back.
  if (_PendingNullGets > 0)
    --_PendingNullGets;
  else if (_HoldsOut > 0)
    --_HoldsOut;
  else
    ++_UnbalancedGiveCount;
}

void ZORSingletonAccount::ResetCounters() {
  _Available = true;
  _HoldsOut = _PendingNullGets = _AcquireCount = _GiveCount = _NullGetCount = _UnbalancedGiveCount = 0;
}

void ZORSingletonAccount::ForEach(const std::function<void(ZORSingletonAccount&)>& iVisitor) {
  for (ZORSingletonAccount* pAccount = FirstAccount(); pAccount; pAccount = pAccount->_pNext) iVisitor(*pAccount);
}
