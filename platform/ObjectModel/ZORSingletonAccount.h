// ZORSingletonAccount.h
//
// Book-keeping of a framework singleton reached with GetManager and given
// back with Destroy.
//
// Each GetManager call asks its account with Acquire(): when the singleton is
// available it counts one hold and the manager is handed out; otherwise the
// call gives null and counts as a null get. Each Destroy call calls Give():
// it first matches a null get not yet matched (Destroy after a GetManager
// that gave null gives back nothing), else it gives back one hold. A Destroy
// that matches neither is counted as unbalanced. A GetManager that cannot make
// its singleton (out of memory) counts a null get too (CountNullGet; HandOut
// does both), before any hold is counted. Null gets that no Destroy
// matches are not a fault: callers may return without Destroy after a
// GetManager that gave them nothing. A GetManager that hands the singleton
// out forgets them, so that the next Destroy gives its hold back.
//
// A host or a test can make a singleton unavailable (SetAvailable(false)), so
// that GetManager gives null. All accounts are listed by ForEach; the test
// support checks after each test that no hold is left out and no Destroy was
// unbalanced.
#ifndef ZORSingletonAccount_H
#define ZORSingletonAccount_H

#include "ZORCxxStandard.h"

#include <functional>

#include "ZORPlatformExport.h"

class ExportedByZORPlatform ZORSingletonAccount {
 public:
  // Registers the account under iName (the singleton's class name). The
  // account must live as long as the process.
  explicit ZORSingletonAccount(const char* iName);
  ZORSingletonAccount(const ZORSingletonAccount&) = delete;
  ZORSingletonAccount& operator=(const ZORSingletonAccount&) = delete;

  const char* GetName() const { return _Name; }

  // For GetManager: true when the singleton may be handed out (one hold is
  // counted), false when GetManager must give null.
  bool Acquire();
  // For a GetManager that gives null although the singleton is available
  // (it could not be made, memory having run out): counts a null get, as
  // Acquire does for an unavailable singleton.
  void CountNullGet();
  // For Destroy.
  void Give();

  // The whole of a GetManager whose singleton is made on first use:
  // iMake() makes it (null when memory has run out) before a hold is
  // counted, so that a GetManager that cannot make it gives null and a
  // Destroy after it gives back nothing.
  //   return GetAccount().HandOut(Instance(), [] { return new (std::nothrow) ZORX(); });
  template <class T, class TMake>
  T* HandOut(T*& ioInstance, const TMake& iMake) {
    if (!ioInstance && _Available) ioInstance = iMake();
    if (!ioInstance) {
      CountNullGet();
      return nullptr;
    }
    return Acquire() ? ioInstance : nullptr;
  }

  // Making the singleton available again forgets the null gets that no
  // Destroy matched.
  void SetAvailable(bool iAvailable) {
    _Available = iAvailable;
    if (iAvailable) _PendingNullGets = 0;
  }
  bool IsAvailable() const { return _Available; }

  long GetHoldsOut() const { return _HoldsOut; }
  long GetAcquireCount() const { return _AcquireCount; }
  long GetGiveCount() const { return _GiveCount; }
  long GetNullGetCount() const { return _NullGetCount; }
  long GetUnbalancedGiveCount() const { return _UnbalancedGiveCount; }

  // Availability back on and the counters back to zero.
  void ResetCounters();

  static void ForEach(const std::function<void(ZORSingletonAccount&)>& iVisitor);

 private:
  const char* _Name;
  bool _Available = true;
  long _HoldsOut = 0;
  long _PendingNullGets = 0;
  long _AcquireCount = 0;
  long _GiveCount = 0;
  long _NullGetCount = 0;
  long _UnbalancedGiveCount = 0;
  ZORSingletonAccount* _pNext = nullptr;
};

#endif
