#include "ZORTestAllocationFaults.h"

void __attribute__((noinline)) ZORSimulatedAllocationFault(std::size_t iSize) {
  // A place for a breakpoint: every simulated failure comes through here.
  asm volatile("" : : "r"(iSize) : "memory");
}

ZORAllocationFaultInjector::ZORAllocationFaultInjector() {
  _PreviousFilter = ZORSetAllocationFilter(&Filter, this, &_pPreviousContext);
}

ZORAllocationFaultInjector::~ZORAllocationFaultInjector() { ZORSetAllocationFilter(_PreviousFilter, _pPreviousContext); }

void ZORAllocationFaultInjector::FailAllocation(int iCountdown, Repeat iRepeat) {
  _Armed = iCountdown >= 1;
  _Countdown = iCountdown;
  _Repeat = iRepeat;
  _Failures = 0;
  _Seen = 0;
}

void ZORAllocationFaultInjector::Disarm() { _Armed = false; }

int ZORAllocationFaultInjector::GetRemainingSuccesses() const {
  if (!_Armed) return -1;
  return _Countdown > 0 ? _Countdown - 1 : 0;
}

bool ZORAllocationFaultInjector::Filter(std::size_t iSize, void* ipContext) {
  auto* pInjector = static_cast<ZORAllocationFaultInjector*>(ipContext);
  ++pInjector->_Seen;
  if (!pInjector->_Armed) return true;
  if (pInjector->_Countdown > 1) {
    --pInjector->_Countdown;
    return true;
  }
  pInjector->_Countdown = 0;
  ++pInjector->_Failures;
  if (pInjector->_Repeat == Once) pInjector->_Armed = false;
  ZORSimulatedAllocationFault(iSize);
  return false;
}

int ZORForEachAllocationFault(ZORAllocationFaultInjector::Repeat iRepeat,
                              const std::function<void(int, ZORAllocationFaultInjector&)>& iStep, int iMaxRuns) {
  ZORAllocationFaultInjector faults;
  int runsWithFault = 0;
  for (int failing = 1; failing <= iMaxRuns; ++failing) {
    faults.FailAllocation(failing, iRepeat);
    iStep(failing, faults);
    bool met = faults.GetFailureCount() > 0;
    faults.Disarm();
    if (!met) break;
    ++runsWithFault;
  }
  return runsWithFault;
}
