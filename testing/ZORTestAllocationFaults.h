// ZORTestAllocationFaults.h
//
// Allocation fault injection for tests.
//
// The injector is configured with a countdown (how many framework
// allocations succeed first) and a repeat (the failing allocation fails once,
// or it and every later one fail). It counts the failures it caused and can
// tell how many successes remain before the next failure. Every simulated
// failure passes through ZORSimulatedAllocationFault, so a breakpoint there
// stops at each fault. The injector is a scoped guard: it installs itself on
// construction and restores the previous filter when it goes.
//
//   ZORAllocationFaultInjector faults;
//   faults.FailAllocation(3, ZORAllocationFaultInjector::Once);  // the 3rd allocation from now gives null
//
// Loop over every allocation of an operation, k = 1, 2, ... until the
// operation runs without meeting a fault:
//
//   ZORForEachAllocationFault(ZORAllocationFaultInjector::Once,
//                             [&](int k, ZORAllocationFaultInjector& faults) {
//     HRESULT rc = Operation(...);
//     if (faults.GetFailureCount() > 0) { ... the k-th allocation failed: check rc and the report ... }
//     ... clean up what the operation gave ...
//   });
//
// The callback runs the operation and checks its outcome; the injector tells
// whether the run met its fault.
#ifndef ZORTestAllocationFaults_H
#define ZORTestAllocationFaults_H

#include <cstddef>
#include <functional>

#include "ZORAllocation.h"

// Every simulated allocation failure calls this function.
void ZORSimulatedAllocationFault(std::size_t iSize);

class ZORAllocationFaultInjector {
 public:
  enum Repeat { Once, FromThenOn };

  ZORAllocationFaultInjector();
  ~ZORAllocationFaultInjector();
  ZORAllocationFaultInjector(const ZORAllocationFaultInjector&) = delete;
  ZORAllocationFaultInjector& operator=(const ZORAllocationFaultInjector&) = delete;

  // The iCountdown-th allocation from now (1 is the next one) gives null;
  // with FromThenOn every later one too. Clears the failure count.
  void FailAllocation(int iCountdown, Repeat iRepeat = Once);
  // No more failures.
  void Disarm();

  // Failures caused since the last FailAllocation.
  int GetFailureCount() const { return _Failures; }
  // Allocations that will still succeed before the next failure; -1 when no
  // failure is pending.
  int GetRemainingSuccesses() const;
  // Allocations seen since the last FailAllocation.
  int GetAllocationCount() const { return _Seen; }

 private:
  static bool Filter(std::size_t iSize, void* ipContext);

  bool _Armed = false;
  int _Countdown = 0;
  Repeat _Repeat = Once;
  int _Failures = 0;
  int _Seen = 0;
  ZORAllocationFilter _PreviousFilter = nullptr;
  void* _pPreviousContext = nullptr;
};

// Runs iStep(k, faults) for k = 1, 2, ... with the k-th framework allocation
// failing (once, or from then on), until a run meets no fault; then runs it
// no more. Answers the number of runs that met a fault. The step must clean
// up what the operation gave it. Stops after iMaxRuns runs (a guard against
// an operation that allocates without end).
int ZORForEachAllocationFault(ZORAllocationFaultInjector::Repeat iRepeat,
                              const std::function<void(int iFailingAllocation, ZORAllocationFaultInjector& ioFaults)>& iStep,
                              int iMaxRuns = 10000);

#endif
