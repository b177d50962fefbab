// Object model: holds, interface answers, handles and class identity, and
// what of it allocates when memory runs out.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <vector>

#include "ZORAllocation.h"
#include "ZORBaseObject.h"
#include "ZORBaseUnknown_var.h"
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

// An object is its table of virtual functions and a 32-bit hold count: the
// census keeps nothing in it.
TEST(ZORObjectModel, AnObjectIsItsVirtualTableAndAHoldCount) {
  EXPECT_EQ(16u, sizeof(ZORBaseObject));
  EXPECT_EQ(8u, sizeof(ZORBaseUnknown_var)) << "a handle is its pointer";
}

namespace {
// The listed objects among iObjects.
std::set<const ZORBaseObject*> Listed(const std::vector<ZORBaseObject*>& iObjects) {
  const std::set<const ZORBaseObject*> among(iObjects.begin(), iObjects.end());
  std::set<const ZORBaseObject*> listed;
  ZORObjectCensus::ForEach([&](const ZORBaseObject& iObject) {
    if (among.count(&iObject)) listed.insert(&iObject);
  });
  return listed;
}
}  // namespace

TEST(ZORObjectCensusListing, CountsEveryObjectAndListsThoseMadeWhileListing) {
  ASSERT_TRUE(ZORObjectCensus::IsListing()) << "the test main lists";
  const std::size_t live = ZORObjectCensus::GetLiveCount();
  ZORBaseObject* pMadeBefore = new ZORBaseObject();
  ZORObjectCensus::StopListing();
  EXPECT_FALSE(ZORObjectCensus::IsListing());
  ZORBaseObject* pUnlisted = new ZORBaseObject();
  EXPECT_EQ(live + 2, ZORObjectCensus::GetLiveCount());
  EXPECT_EQ(std::set<const ZORBaseObject*>(), Listed({pMadeBefore, pUnlisted})) << "the list was forgotten";

  ZORObjectCensus::StartListing();
  ZORBaseObject* pListed = new ZORBaseObject();
  EXPECT_EQ(std::set<const ZORBaseObject*>({pListed}), Listed({pMadeBefore, pUnlisted, pListed}));
  // Objects that were never listed leave the census without harm.
  pMadeBefore->Release();
  pUnlisted->Release();
  EXPECT_EQ(std::set<const ZORBaseObject*>({pListed}), Listed({pListed}));
  EXPECT_EQ(live + 1, ZORObjectCensus::GetLiveCount());
  pListed->Release();
  EXPECT_EQ(live, ZORObjectCensus::GetLiveCount());
  EXPECT_EQ(0u, ZORObjectCensus::GetUnlistedCount());
}

// Thousands of objects, through several growths of the table, leave in a
// shuffled order: the list is exactly the objects still alive all along.
TEST(ZORObjectCensusListing, StaysExactWhileObjectsLeaveInAnyOrder) {
  std::vector<ZORBaseObject*> objects;
  for (int index = 0; index < 5000; ++index) objects.push_back(new ZORBaseObject());
  std::vector<ZORBaseObject*> leaving = objects;
  std::shuffle(leaving.begin(), leaving.end(), std::mt19937(3));
  std::set<const ZORBaseObject*> alive(objects.begin(), objects.end());
  for (std::size_t index = 0; index < leaving.size(); ++index) {
    if (index % 250 == 0) {
      ASSERT_EQ(alive, Listed(objects)) << index << " left";
    }
    alive.erase(leaving[index]);
    leaving[index]->Release();
  }
  EXPECT_EQ(std::set<const ZORBaseObject*>(), Listed(objects));
}

TEST(ZORObjectCensusListing, StaysExactWhileObjectsComeAndGoWhereOthersWere) {
  // Objects made where others were (the heap hands their memory out again),
  // over enough rounds for the list to be rebuilt many times, in objects of
  // several sizes: the list holds exactly the live ones at every step.
  struct ZORLargeObject : ZORBaseObject {
    char Payload[200] = {};
  };
  std::mt19937 random(7);
  std::vector<ZORBaseObject*> objects;
  std::set<const ZORBaseObject*> alive, made;
  for (int round = 0; round < 40; ++round) {
    for (int index = 0; index < 1500; ++index) {
      ZORBaseObject* pObject = random() % 3 ? new ZORBaseObject() : new ZORLargeObject();
      objects.push_back(pObject);
      alive.insert(pObject);
      made.insert(pObject);
    }
    std::shuffle(objects.begin(), objects.end(), random);
    while (objects.size() > 1000) {
      alive.erase(objects.back());
      objects.back()->Release();
      objects.pop_back();
    }
    // Every place this test used is listed exactly while an object is there.
    std::set<const ZORBaseObject*> listed;
    ZORObjectCensus::ForEach([&](const ZORBaseObject& iObject) {
      if (made.count(&iObject)) listed.insert(&iObject);
    });
    ASSERT_EQ(alive, listed) << "round " << round;
  }
  for (ZORBaseObject* pObject : objects) pObject->Release();
  std::set<const ZORBaseObject*> left;
  ZORObjectCensus::ForEach([&](const ZORBaseObject& iObject) {
    if (made.count(&iObject)) left.insert(&iObject);
  });
  EXPECT_EQ(std::set<const ZORBaseObject*>(), left);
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
