// The allocation fault injector over its two sources, and the loops that
// fail each allocation of an operation in turn.
#include "ZORTestAllocationFaults.h"

// Kept out of line, with an empty asm statement that counts as using iSize and memory, so the
// optimizer drops neither the call nor its argument.
void __attribute__((noinline)) ZORSimulatedAllocationFault(std::size_t iSize) {
  // A place for a breakpoint: every simulated failure comes through here.
  asm volatile("" : : "r"(iSize) : "memory");
}

ZORAllocationFaultInjector::ZORAllocationFaultInjector(Source iSource, ZOROperatorNewHook::Callers iCallers,
                                                       ZOROperatorNewHook::Forms iForms)
    : _Source(iSource) {
  // The funnel has no notion of callers or forms, so iCallers and iForms matter for operator new
  // alone. What was installed before is saved for the destructor.
  if (_Source == Funnel)
    _PreviousFilter = ZORSetAllocationFilter(&Filter, this, &_pPreviousContext);
  else
    _PreviousHook = ZORSetOperatorNewHook(ZOROperatorNewHook{&Filter, this, iCallers, iForms});
}

// Puts back what the constructor found, so nested injectors on one source must go in reverse order
// of their making.
ZORAllocationFaultInjector::~ZORAllocationFaultInjector() {
  if (_Source == Funnel)
    ZORSetAllocationFilter(_PreviousFilter, _pPreviousContext);
  else
    ZORSetOperatorNewHook(_PreviousHook);
}

void ZORAllocationFaultInjector::FailAllocation(int iCountdown, Repeat iRepeat) {
  // A countdown of 0 or less arms nothing, but still clears both counts.
  _Armed = iCountdown >= 1;
  _Countdown = iCountdown;
  _Repeat = iRepeat;
  _Failures = 0;
  _Seen = 0;
}

void ZORAllocationFaultInjector::Disarm() { _Armed = false; }

int ZORAllocationFaultInjector::GetRemainingSuccesses() const {
  if (!_Armed) return -1;
  // The countdown includes the failing allocation: 3 means two successes remain. It is 0 once a
  // FromThenOn failure has begun, and no success remains.
  return _Countdown > 0 ? _Countdown - 1 : 0;
}

// Called for each allocation of the source; false makes it fail. After FailAllocation(3) the first
// two calls lower the countdown to 2 and 1 and answer true, and the third answers false.
bool ZORAllocationFaultInjector::Filter(std::size_t iSize, void* ipContext) {
  auto* pInjector = static_cast<ZORAllocationFaultInjector*>(ipContext);
  // Counted before the armed check, so allocations made while disarmed are seen too.
  ++pInjector->_Seen;
  if (!pInjector->_Armed) return true;
  if (pInjector->_Countdown > 1) {
    --pInjector->_Countdown;
    return true;
  }
  // Staying armed at 0 is what makes every later allocation fail with FromThenOn; Once disarms
  // just below.
  pInjector->_Countdown = 0;
  ++pInjector->_Failures;
  if (pInjector->_Repeat == Once) pInjector->_Armed = false;
  ZORSimulatedAllocationFault(iSize);
  return false;
}

const std::vector<ZORAllocationFaultMode>& ZORAllocationFaultModes() {
  static const std::vector<ZORAllocationFaultMode> _Modes = {
      {ZORAllocationFaultInjector::Funnel, ZORAllocationFaultInjector::Once},
      {ZORAllocationFaultInjector::Funnel, ZORAllocationFaultInjector::FromThenOn},
      {ZORAllocationFaultInjector::OperatorNew, ZORAllocationFaultInjector::Once},
      {ZORAllocationFaultInjector::OperatorNew, ZORAllocationFaultInjector::FromThenOn},
  };
  return _Modes;
}

std::ostream& operator<<(std::ostream& ioStream, const ZORAllocationFaultMode& iMode) {
  ioStream << (iMode.Source == ZORAllocationFaultInjector::Funnel ? "funnel" : "operator new") << ", "
           << (iMode.Repeat == ZORAllocationFaultInjector::Once ? "once" : "from then on");
  if (iMode.Source == ZORAllocationFaultInjector::OperatorNew && iMode.Callers == ZOROperatorNewHook::EveryCaller)
    ioStream << ", every caller";
  return ioStream;
}

// Builds the name from letters only, because GoogleTest does not accept the spaces and commas that
// the stream operator writes.
std::string ZORAllocationFaultModeName(const ::testing::TestParamInfo<ZORAllocationFaultMode>& iInfo) {
  const ZORAllocationFaultMode& mode = iInfo.param;
  std::string name = mode.Source == ZORAllocationFaultInjector::Funnel ? "Funnel" : "OperatorNew";
  name += mode.Repeat == ZORAllocationFaultInjector::Once ? "Once" : "FromThenOn";
  if (mode.Source == ZORAllocationFaultInjector::OperatorNew && mode.Callers == ZOROperatorNewHook::EveryCaller)
    name += "EveryCaller";
  return name;
}

int ZORForEachAllocationFault(const ZORAllocationFaultMode& iMode, const std::function<void(int)>& iPrepare,
                              const ZORAllocationFaultStep& iStep, int iMaxRuns) {
  // One injector serves all the runs and stays installed, disarmed, between them; the previous
  // filter or hook returns when the loop ends.
  ZORAllocationFaultInjector faults(iMode.Source, iMode.Callers);
  int runsWithFault = 0;
  for (int failing = 1; failing <= iMaxRuns; ++failing) {
    // Runs while the injector is disarmed, so allocations made here neither fail nor use up the
    // countdown.
    if (iPrepare) iPrepare(failing);
    faults.FailAllocation(failing, iMode.Repeat);
    iStep(failing, faults);
    // The step may have disarmed the injector already; Disarm leaves the failure count alone, so
    // the fault still shows here.
    bool met = faults.GetFailureCount() > 0;
    faults.Disarm();
    // An operation with three allocations meets a fault in runs 1 to 3; run 4 passes untouched and
    // ends the loop, which answers 3. An answer equal to iMaxRuns means no run without a fault was
    // reached.
    if (!met) break;
    ++runsWithFault;
  }
  return runsWithFault;
}

int ZORForEachAllocationFault(const ZORAllocationFaultMode& iMode, const ZORAllocationFaultStep& iStep,
                              int iMaxRuns) {
  // The empty function tests false in the loop, which then skips the preparation.
  return ZORForEachAllocationFault(iMode, std::function<void(int)>(), iStep, iMaxRuns);
}

int ZORForEachAllocationFault(ZORAllocationFaultInjector::Repeat iRepeat, const ZORAllocationFaultStep& iStep,
                              int iMaxRuns) {
  return ZORForEachAllocationFault(ZORAllocationFaultMode{ZORAllocationFaultInjector::Funnel, iRepeat}, iStep,
                                   iMaxRuns);
}
