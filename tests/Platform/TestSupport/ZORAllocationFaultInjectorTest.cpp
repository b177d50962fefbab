// The allocation fault injector: countdown, repeat, counts, and the loop over
// every allocation of an operation.
#include <gtest/gtest.h>

#include <vector>

#include "ZORListPtrZORBaseUnknown.h"
#include "ZORRep.h"
#include "ZORTestAllocationFaults.h"

namespace {
// Allocates three framework objects; answers which ones came back.
std::vector<bool> AllocateThree() {
  std::vector<bool> made;
  for (int i = 0; i < 3; ++i) {
    ZORRep* pRep = new ZORRep();
    made.push_back(pRep != nullptr);
    if (pRep) pRep->Release();
  }
  return made;
}

struct ZORFaultCase {
  int Countdown;
  ZORAllocationFaultInjector::Repeat Repeat;
  std::vector<bool> Made;
  int Failures;
};
}  // namespace

TEST(ZORAllocationFaultInjector, FailsTheChosenAllocationOnceOrFromThenOn) {
  const ZORFaultCase cases[] = {
      {1, ZORAllocationFaultInjector::Once, {false, true, true}, 1},
      {2, ZORAllocationFaultInjector::Once, {true, false, true}, 1},
      {2, ZORAllocationFaultInjector::FromThenOn, {true, false, false}, 2},
      {4, ZORAllocationFaultInjector::Once, {true, true, true}, 0},
  };
  ZORAllocationFaultInjector faults;
  for (const ZORFaultCase& testCase : cases) {
    SCOPED_TRACE(testing::Message() << "countdown " << testCase.Countdown << " repeat " << testCase.Repeat);
    faults.FailAllocation(testCase.Countdown, testCase.Repeat);
    EXPECT_EQ(testCase.Countdown - 1, faults.GetRemainingSuccesses());
    EXPECT_EQ(testCase.Made, AllocateThree());
    EXPECT_EQ(testCase.Failures, faults.GetFailureCount());
    EXPECT_EQ(3, faults.GetAllocationCount());
  }
}

TEST(ZORAllocationFaultInjector, ListsAllocatedWithNewGiveNullToo) {
  ZORAllocationFaultInjector faults;
  faults.FailAllocation(1);
  ZORListPtrZORBaseUnknown* pList = new ZORListPtrZORBaseUnknown(0);
  EXPECT_EQ(nullptr, pList);
  EXPECT_EQ(1, faults.GetFailureCount());
}

TEST(ZORAllocationFaultInjector, LoopStopsAtTheFirstRunThatMeetsNoFault) {
  std::vector<std::vector<bool>> runs;
  int faulted = ZORForEachAllocationFault(ZORAllocationFaultInjector::Once,
                                          [&](int, ZORAllocationFaultInjector&) { runs.push_back(AllocateThree()); });
  EXPECT_EQ(3, faulted);
  ASSERT_EQ(4u, runs.size());
  EXPECT_EQ((std::vector<bool>{false, true, true}), runs[0]);
  EXPECT_EQ((std::vector<bool>{true, true, false}), runs[2]);
  EXPECT_EQ((std::vector<bool>{true, true, true}), runs[3]);
}

TEST(ZORAllocationFaultInjector, GivesTheFilterBackWhenItGoes) {
  {
    ZORAllocationFaultInjector faults;
    faults.FailAllocation(1, ZORAllocationFaultInjector::FromThenOn);
  }
  EXPECT_EQ((std::vector<bool>{true, true, true}), AllocateThree());
}
