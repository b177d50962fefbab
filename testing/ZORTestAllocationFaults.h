// ZORTestAllocationFaults.h
//
// Allocation fault injection for tests.
//
// Two sources of allocations can be made to fail:
// - Funnel: the framework's allocation funnel (ZORAllocation.h), which
//   framework objects, lists and representation paths come from. A failure
//   makes the allocation give null.
// - OperatorNew: the global operator new of the test program
//   (ZORTestOperatorNew.h), counting only the allocations made by the
//   library's and the framework's code (std::vector, std::string, array new,
//   ... and the funnel itself, whose storage comes from nothrow new). A
//   failure throws std::bad_alloc from the throwing forms and gives null from
//   the nothrow forms, so a funnel allocation then gives null too.
//
// The injector is configured with a countdown (how many allocations of its
// source succeed first) and a repeat (the failing allocation fails once, or
// it and every later one fail). It counts the failures it caused and can
// tell how many successes remain before the next failure. Every simulated
// failure of either source passes through ZORSimulatedAllocationFault, so a
// breakpoint there stops at each fault. The injector is a scoped guard: it
// installs itself on construction and restores what its source had before
// when it goes.
//
//   ZORAllocationFaultInjector faults;                                   // the funnel
//   faults.FailAllocation(3, ZORAllocationFaultInjector::Once);          // the 3rd allocation from now gives null
//   ZORAllocationFaultInjector news(ZORAllocationFaultInjector::OperatorNew);
//   news.FailAllocation(1, ZORAllocationFaultInjector::FromThenOn);      // every allocation of our code fails
//
// Loop over every allocation of an operation, k = 1, 2, ... until the
// operation runs without meeting a fault, in one mode (a source and a
// repeat) or in each of the four modes:
//
//   for (const ZORAllocationFaultMode& mode : ZORAllocationFaultModes()) {
//     SCOPED_TRACE(mode);
//     ZORForEachAllocationFault(mode, [&](int k, ZORAllocationFaultInjector& faults) {
//       HRESULT rc = Operation(...);
//       faults.Disarm();   // before checks that may allocate through our code
//       if (faults.GetFailureCount() > 0) { ... the k-th allocation failed: check rc, outputs, holds ... }
//       ... clean up what the operation gave ...
//     });
//   }
//
// The step runs armed: set inputs up outside it, or in the prepare function
// of the second form, which runs before each arming. An operation that may
// throw std::bad_alloc is called in a try block by the step, which then
// checks that its object was left as it was.
#ifndef ZORTestAllocationFaults_H
#define ZORTestAllocationFaults_H

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "ZORAllocation.h"
#include "ZORTestOperatorNew.h"

// Every simulated allocation failure calls this function.
void ZORSimulatedAllocationFault(std::size_t iSize);

class ZORAllocationFaultInjector {
 public:
  enum Source { Funnel, OperatorNew };
  enum Repeat { Once, FromThenOn };

  // For OperatorNew, iCallers says whose allocations count: the library's
  // and the framework's (the default), or every caller's, for tests of
  // framework templates compiled into the test program (arm it only around
  // the calls under test); iForms says which forms count: every form (the
  // default) or the array forms only.
  explicit ZORAllocationFaultInjector(Source iSource = Funnel,
                                      ZOROperatorNewHook::Callers iCallers = ZOROperatorNewHook::OurLibraries,
                                      ZOROperatorNewHook::Forms iForms = ZOROperatorNewHook::EveryForm);
  ~ZORAllocationFaultInjector();
  ZORAllocationFaultInjector(const ZORAllocationFaultInjector&) = delete;
  ZORAllocationFaultInjector& operator=(const ZORAllocationFaultInjector&) = delete;

  // The iCountdown-th allocation from now (1 is the next one) fails; with
  // FromThenOn every later one too. Clears the failure count.
  void FailAllocation(int iCountdown, Repeat iRepeat = Once);
  // No more failures.
  void Disarm();

  // Failures caused since the last FailAllocation.
  int GetFailureCount() const { return _Failures; }
  // Allocations that will still succeed before the next failure; -1 when no
  // failure is pending.
  int GetRemainingSuccesses() const;
  // Allocations of the source seen since the last FailAllocation.
  int GetAllocationCount() const { return _Seen; }

 private:
  static bool Filter(std::size_t iSize, void* ipContext);

  Source _Source;
  bool _Armed = false;
  int _Countdown = 0;
  Repeat _Repeat = Once;
  int _Failures = 0;
  int _Seen = 0;
  ZORAllocationFilter _PreviousFilter = nullptr;
  void* _pPreviousContext = nullptr;
  ZOROperatorNewHook _PreviousHook;
};

// A source and a repeat: one way to run an allocation fault loop. For
// operator new, the callers whose allocations count too: framework templates
// that a test program compiles into itself (lists) are checked with
// EveryCaller, the loop's step then calling nothing else while armed.
struct ZORAllocationFaultMode {
  ZORAllocationFaultInjector::Source Source;
  ZORAllocationFaultInjector::Repeat Repeat;
  ZOROperatorNewHook::Callers Callers = ZOROperatorNewHook::OurLibraries;
};

// The four modes: the funnel and operator new, each once and from then on.
const std::vector<ZORAllocationFaultMode>& ZORAllocationFaultModes();
// "funnel, once", "operator new, from then on", "operator new, once, every
// caller", ...
std::ostream& operator<<(std::ostream& ioStream, const ZORAllocationFaultMode& iMode);
// Test names for parameterised tests over the modes: "FunnelOnce",
// "OperatorNewOnceEveryCaller", ...
//   INSTANTIATE_TEST_SUITE_P(Faults, MyTest, ::testing::ValuesIn(ZORAllocationFaultModes()),
//                            ZORAllocationFaultModeName);
std::string ZORAllocationFaultModeName(const ::testing::TestParamInfo<ZORAllocationFaultMode>& iInfo);

typedef std::function<void(int iFailingAllocation, ZORAllocationFaultInjector& ioFaults)> ZORAllocationFaultStep;

// Runs iStep(k, faults) for k = 1, 2, ... with the k-th allocation of the
// mode's source failing (once, or from then on), until a run meets no fault;
// then runs it no more. Answers the number of runs that met a fault. The
// step must clean up what the operation gave it. Stops after iMaxRuns runs
// (a guard against an operation that allocates without end).
int ZORForEachAllocationFault(const ZORAllocationFaultMode& iMode, const ZORAllocationFaultStep& iStep,
                              int iMaxRuns = 10000);
// The same, with iPrepare(k) run before each arming, for inputs that each
// run needs afresh.
int ZORForEachAllocationFault(const ZORAllocationFaultMode& iMode, const std::function<void(int)>& iPrepare,
                              const ZORAllocationFaultStep& iStep, int iMaxRuns = 10000);
// Through the funnel.
int ZORForEachAllocationFault(ZORAllocationFaultInjector::Repeat iRepeat, const ZORAllocationFaultStep& iStep,
                              int iMaxRuns = 10000);

#endif
