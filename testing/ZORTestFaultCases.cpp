/*
 * Runs an operation once without faults to learn its state text before and after, then repeats it
 * under allocation faults and checks each repeat against those texts. A std::bad_alloc that
 * escapes becomes a result code, so a throw is compared like any other answer. The census and
 * singleton balance taken at the start are the baseline for all the repeats.
 */
#include "ZORTestFaultCases.h"

#include <new>

#include "ZORTestHolds.h"
#include "ZORTestSingletons.h"

HRESULT ZORRunCatchingBadAlloc(const std::function<HRESULT()>& iRun) {
  try {
    return iRun();
  } catch (const std::bad_alloc&) {
    return ZORThrewBadAlloc;
  }
}

namespace {
void Prepare(const ZORFaultCase& iCase) {
  if (iCase.Prepare) iCase.Prepare();
}

void CleanUp(const ZORFaultCase& iCase) {
  if (iCase.CleanUp) iCase.CleanUp();
}
}  // namespace

int ZORCheckFaultCase(const ZORAllocationFaultMode& iMode, const ZORFaultCase& iCase) {
  SCOPED_TRACE(iCase.Name);
  ZORCensusSnapshot census;
  ZORSingletonBalance balance;

  Prepare(iCase);
  const std::string before = iCase.Describe();
  const HRESULT done = ZORRunCatchingBadAlloc(iCase.Run);
  const std::string after = iCase.Describe();
  CleanUp(iCase);
  EXPECT_EQ(iCase.Answer, done) << "the fault-free run";

  // Set by the first callback and read by the second, so it has to live outside both.
  std::string runBefore;
  return ZORForEachAllocationFault(
      iMode,
      [&](int) {
        Prepare(iCase);
        runBefore = iCase.Describe();
      },
      [&](int iFailing, ZORAllocationFaultInjector& ioFaults) {
        const HRESULT rc = ZORRunCatchingBadAlloc(iCase.Run);
        // Disarmed before the checks, which build strings of their own: a fault must hit the
        // operation, not Describe or the leak table.
        ioFaults.Disarm();
        SCOPED_TRACE(::testing::Message() << "allocation " << iFailing);
        EXPECT_EQ(before, runBefore) << "each run starts from the same state";
        if (ioFaults.GetFailureCount() > 0) {
          EXPECT_EQ(iCase.FailureAnswer, rc);
          EXPECT_EQ(runBefore, iCase.Describe()) << "left as it was";
        } else {
          EXPECT_EQ(done, rc);
          EXPECT_EQ(after, iCase.Describe());
        }
        CleanUp(iCase);
        EXPECT_EQ("", ZORLeakTable(census));
        EXPECT_TRUE(balance.IsBalanced());
      });
}
