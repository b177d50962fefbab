/*
 * Counts the program's array allocations while a watch lives, and can refuse one of them. The
 * constructor clears the shared counters and installs the hook; the destructor restores the
 * previous hook and clears them again.
 */
#include "ZORArrayAllocations.h"

#include "ZORTestOperatorNew.h"

namespace {
struct WatchState {
  int Allocations = 0;
  int Failures = 0;
  int Countdown = 0;  // 0: no failure pending
};

WatchState _State;
ZOROperatorNewHook _PreviousHook;

bool CountArrayAllocation(std::size_t, void*) {
  ++_State.Allocations;
  // FailAllocation(2) lets the next request pass (2 to 1) and refuses the following one (1 to 0).
  if (_State.Countdown > 0 && --_State.Countdown == 0) {
    ++_State.Failures;
    return false;
  }
  return true;
}
}  // namespace

ZORArrayAllocationWatch::ZORArrayAllocationWatch() {
  _State = WatchState();
  _PreviousHook = ZORSetOperatorNewHook(
      ZOROperatorNewHook{&CountArrayAllocation, nullptr, ZOROperatorNewHook::EveryCaller, ZOROperatorNewHook::ArrayForms});
}

ZORArrayAllocationWatch::~ZORArrayAllocationWatch() {
  ZORSetOperatorNewHook(_PreviousHook);
  _State = WatchState();
}

void ZORArrayAllocationWatch::FailAllocation(int iCountdown) { _State.Countdown = iCountdown > 0 ? iCountdown : 0; }

int ZORArrayAllocationWatch::GetAllocationCount() const { return _State.Allocations; }

int ZORArrayAllocationWatch::GetFailureCount() const { return _State.Failures; }
