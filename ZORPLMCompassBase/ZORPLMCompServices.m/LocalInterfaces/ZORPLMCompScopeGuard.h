// ZORPLMCompScopeGuard.h (internal to the library)
//
// A scope guard: an action that runs once when the scope it lives in is
// left, by a return or by an exception on its way through, unless it was
// dismissed or has run already. The library gives singletons back and holds
// up with it, so that an exception thrown by a framework operation that has
// no way to answer a failure (a list's Append, a string's constructor) takes
// nothing with it; the library itself catches no exception.
//
//   ZORPLMCompQuadrantsOpennessManager* pManager = ZORPLMCompQuadrantsOpennessManager::GetManager();
//   if (NULL == pManager) { ... return E_FAIL; }
//   ZORScopeGuard giveBack(&ZORPLMCompQuadrantsOpennessManager::Destroy);  // on every way out
//   ...
//   giveBack.RunNow();          // where the order matters: give back, then look at the result
//
//   ZORScopeGuard giveUpClone([pClone] { pClone->Release(); });
//   pList->Append(pClone);      // may throw: the clone is not lost
//   giveUpClone.Dismiss();      // the list has it now
//
// The action must not throw: it may run while an exception passes.
#ifndef ZORPLMCompScopeGuard_H
#define ZORPLMCompScopeGuard_H

#include <utility>

template <class TAction>
class ZORScopeGuard {
 public:
  explicit ZORScopeGuard(TAction iAction) : _Action(std::move(iAction)) {}
  ~ZORScopeGuard() { RunNow(); }
  ZORScopeGuard(const ZORScopeGuard&) = delete;
  ZORScopeGuard& operator=(const ZORScopeGuard&) = delete;

  // Runs the action now, unless it ran already or was dismissed.
  void RunNow() {
    if (!_bArmed) return;
    _bArmed = false;
    _Action();
  }
  // The action will not run.
  void Dismiss() { _bArmed = false; }

 private:
  TAction _Action;
  bool _bArmed = true;
};

#endif
