// Object model: holds, interface answers, handles and class identity, and
// what of it allocates when memory runs out.
#include <gtest/gtest.h>

#include "ZORAllocation.h"
#include "ZORBaseObject.h"
#include "ZORI3DGeoVisu.h"
#include "ZORIImmUITreeNode.h"
#include "ZORIPLMNavRepInstance.h"
#include "ZORImplementation.h"
#include "ZORObjectCensus.h"
#include "ZORRep.h"
#include "ZORSession.h"
#include "ZORSingletonAccount.h"
#include "ZORTestAllocationFaults.h"
#include "ZORTestHolds.h"
#include "ZORTestSelection.h"
#include "ZORVisPLMRenderingStyleManager.h"

namespace {
// An object with two interfaces, one of which it can stop answering.
class ZORTwoFacedObject : public ZORImplementation<ZORBaseObject, ZORI3DGeoVisu, ZORIImmUITreeNode> {
  ZOR_DECLARE_CLASS(ZORTwoFacedObject)
 public:
  ZORRep* BuildRep() override { return nullptr; }
  ZORRep* GetRep() override { return nullptr; }
  bool _AnswersTreeNode = true;

 protected:
  bool AnswersInterface(const IID& iIID) const override { return iIID != IID_ZORIImmUITreeNode || _AnswersTreeNode; }
};
ZOR_IMPLEMENT_CLASS(ZORTwoFacedObject, ZORBaseObject)
}  // namespace

TEST(ZORObjectModel, NewObjectCarriesOneHoldAndTheLastReleaseDeletesIt) {
  ZORCensusSnapshot before;
  ZORBaseObject* pObject = new ZORTwoFacedObject();
  ASSERT_NE(pObject, nullptr);
  EXPECT_EQ(1u, ZORHoldCount(pObject));
  EXPECT_EQ(1u, ZORLeakCount(before));
  EXPECT_EQ(2u, pObject->AddRef());
  EXPECT_EQ(1u, pObject->Release());
  EXPECT_EQ(0u, pObject->Release());
  EXPECT_EQ(0u, ZORLeakCount(before));
}

TEST(ZORObjectModel, InterfacesShareTheObjectsHoldsAndLeadBackToIt) {
  ZORTwoFacedObject* pObject = new ZORTwoFacedObject();
  {
    ZORI3DGeoVisu_var spVisu(static_cast<ZORBaseObject*>(pObject));
    ASSERT_TRUE(NULL_var != spVisu);
    EXPECT_EQ(2u, ZORHoldCount(pObject));
    ZORIImmUITreeNode_var spNode(static_cast<ZORI3DGeoVisu*>(spVisu));
    ASSERT_TRUE(NULL_var != spNode);
    EXPECT_EQ(3u, ZORHoldCount(spNode));
    EXPECT_EQ(static_cast<ZORBaseUnknown*>(static_cast<ZORBaseObject*>(pObject)), spVisu->GetImpl(0));
    EXPECT_EQ(spNode->GetImpl(0), spVisu->GetImpl(0));
    EXPECT_STREQ("ZORTwoFacedObject", spNode->IsA());
    EXPECT_TRUE(spVisu->IsAKindOf("ZORBaseObject"));
    EXPECT_FALSE(spVisu->IsAKindOf("ZORRep"));
    // A new cast gives up the interface held before.
    spNode = static_cast<ZORBaseUnknown*>(nullptr);
    EXPECT_TRUE(NULL_var == spNode);
    EXPECT_EQ(2u, ZORHoldCount(pObject));
  }
  EXPECT_EQ(1u, ZORHoldCount(pObject));
  pObject->Release();
}

TEST(ZORObjectModel, CastToAnUnansweredInterfaceGivesANullHandle) {
  ZORTwoFacedObject* pObject = new ZORTwoFacedObject();
  pObject->_AnswersTreeNode = false;
  ZORIImmUITreeNode_var spNode(static_cast<ZORBaseObject*>(pObject));
  ZORIPLMNavRepInstance_var spRepInstance(static_cast<ZORBaseObject*>(pObject));
  ZORIImmUITreeNode_var spFromNull(static_cast<ZORBaseUnknown*>(nullptr));
  EXPECT_TRUE(NULL_var == spNode);
  EXPECT_TRUE(NULL_var == spRepInstance);
  EXPECT_TRUE(NULL_var == spFromNull);
  EXPECT_EQ(1u, ZORHoldCount(pObject));
  EXPECT_THROW(spNode->GetImpl(0), ZORNullHandleError);
  pObject->Release();
}

TEST(ZORObjectModel, ClassAllocationGivesNullWhenTheFrameworkAllocationFails) {
  ZORAllocationFaultInjector faults;
  faults.FailAllocation(2);
  ZORRep* pFirst = new ZORRep("first");
  ZORRep* pSecond = new ZORRep("second");
  ZORRep* pThird = new ZORRep("third");
  EXPECT_NE(pFirst, nullptr);
  EXPECT_EQ(pSecond, nullptr);
  EXPECT_NE(pThird, nullptr);
  EXPECT_EQ(1, faults.GetFailureCount());
  pFirst->Release();
  pThird->Release();
}

TEST(ZORObjectModel, HandleCopiesAndMovesKeepOneHoldEach) {
  ZORRep* pRep = new ZORRep("held");
  {
    ZORBaseUnknown_var spFirst(pRep);
    ZORBaseUnknown_var spCopy(spFirst);
    EXPECT_EQ(3u, ZORHoldCount(pRep));
    ZORBaseUnknown_var spMoved(std::move(spCopy));
    EXPECT_EQ(3u, ZORHoldCount(pRep));
    EXPECT_TRUE(NULL_var == spCopy);
    spFirst = spMoved;  // same object: no hold gained or lost
    EXPECT_EQ(3u, ZORHoldCount(pRep));
    spMoved = static_cast<ZORBaseUnknown*>(nullptr);
    EXPECT_EQ(2u, ZORHoldCount(pRep));
  }
  EXPECT_EQ(1u, ZORHoldCount(pRep));
  pRep->Release();
}

TEST(ZORObjectModel, CensusListsEveryLiveObjectWithItsClass) {
  ZORCensusSnapshot before;
  ZORRep* pRep = new ZORRep("a");
  ZORBaseObject* pOther = new ZORTwoFacedObject();
  std::size_t reps = 0, others = 0;
  ZORObjectCensus::ForEach([&](const ZORBaseObject& iObject) {
    if (&iObject == pRep) ++reps;
    if (&iObject == pOther) ++others;
  });
  EXPECT_EQ(1u, reps);
  EXPECT_EQ(1u, others);
  std::string table = ZORLeakTable(before);
  EXPECT_NE(std::string::npos, table.find("ZORRep")) << table;
  EXPECT_NE(std::string::npos, table.find("ZORTwoFacedObject")) << table;
  pRep->Release();
  pOther->Release();
  EXPECT_EQ("", ZORLeakTable(before));
}

// The object model when memory runs out, through the allocation funnel and
// through operator new, once and from then on: making an object gives null
// and leaves nothing behind; holds, interface queries and handles, the
// census, the singleton accounts and the session reset never allocate.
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
