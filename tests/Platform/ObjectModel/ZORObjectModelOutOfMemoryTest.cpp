// The object model when memory runs out, through the allocation funnel and
// through operator new, once and from then on: making an object gives null
// and leaves nothing behind; holds, interface queries and handles, the
// census, the singleton accounts and the session reset never allocate.
#include <gtest/gtest.h>

#include "ZORAllocation.h"
#include "ZORBaseObject.h"
#include "ZORObjectCensus.h"
#include "ZORSession.h"
#include "ZORSingletonAccount.h"
#include "ZORTestAllocationFaults.h"
#include "ZORTestHolds.h"
#include "ZORTestSelection.h"
#include "ZORVisPLMRenderingStyleManager.h"

namespace {
class ZORObjectModelOutOfMemory : public ::testing::TestWithParam<ZORAllocationFaultMode> {};
}  // namespace

TEST_P(ZORObjectModelOutOfMemory, MakingAnObjectGivesNullAndLeavesNothing) {
  ZORCensusSnapshot before;
  int runs = ZORForEachAllocationFault(GetParam(), [&](int, ZORAllocationFaultInjector& ioFaults) {
    ZORBaseObject* pObject = new ZORBaseObject();
    void* pStorage = ZORFrameworkAllocate(64);
    ioFaults.Disarm();
    EXPECT_EQ(ioFaults.GetFailureCount() > 0, !pObject || !pStorage);
    if (pObject) pObject->Release();
    ZORFrameworkFree(pStorage);
    EXPECT_EQ("", ZORLeakTable(before));
  });
  EXPECT_EQ(2, runs);
}

TEST_P(ZORObjectModelOutOfMemory, HoldsQueriesHandlesAndTheSessionAllocateNothing) {
  ZORTestSelection selection;
  ZORTestProductObject* pPart = selection.Part("Part", ZORAnswersSelectable);
  ZORSingletonAccount& account = ZORVisPLMRenderingStyleManager::GetAccount();
  int runs = ZORForEachAllocationFault(GetParam(), [&](int, ZORAllocationFaultInjector&) {
    pPart->AddRef();
    {
      ZORITestSelectable_var spSelectable(pPart->AsUnknown());
      EXPECT_NE(NULL_var, spSelectable);
      ZORBaseUnknown_var spCopy = spSelectable;
      spSelectable = nullptr;
      EXPECT_EQ(1, spCopy->IsAKindOf("ZORTestProductObject"));
      EXPECT_STREQ("ZORTestPart", spCopy->IsA());
    }
    pPart->Release();
    std::size_t live = 0;
    ZORObjectCensus::ForEach([&](const ZORBaseObject&) { ++live; });
    EXPECT_EQ(ZORObjectCensus::GetLiveCount(), live);
    if (account.Acquire()) account.Give();
    account.CountNullGet();
    account.Give();
    ZORResetSession();
  });
  EXPECT_EQ(0, runs);
  EXPECT_EQ(1u, ZORHoldCount(pPart->AsUnknown()));
}

INSTANTIATE_TEST_SUITE_P(Faults, ZORObjectModelOutOfMemory, ::testing::ValuesIn(ZORAllocationFaultModes()),
                         ZORAllocationFaultModeName);
