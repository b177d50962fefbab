// Representation paths: allocation through the framework funnel, the
// representations they hold, insertion positions and the two walks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ZORList.h"
#include "ZORRep.h"
#include "ZORRepPath.h"
#include "ZORSession.h"
#include "ZORTestAllocationFaults.h"
#include "ZORTestHolds.h"
#include "ZORVisManager.h"

namespace {
// Walking moves the path's own cursor, which is why the path is not const. From the leaf, the
// leaf's name is written first because NextFatherRep starts with the leaf's father: A/B/C gives
// "C<B<A". From the top, the first NextChildRep gives the top itself, so the loop alone yields
// "A/B/C". An empty path gives "".
std::string Describe(ZORRepPath& ioPath, bool iFromLeaf) {
  std::string text;
  if (iFromLeaf) {
    ioPath.InitToLeafRep();
    if (ZORRep* pLeaf = ioPath.GetRep(ioPath.GetSize() - 1)) text = pLeaf->GetName();
    while (ZORRep* pRep = ioPath.NextFatherRep()) text += std::string("<") + pRep->GetName();
    return text;
  }
  ioPath.InitToTopRep();
  while (ZORRep* pRep = ioPath.NextChildRep()) text += (text.empty() ? "" : "/") + std::string(pRep->GetName());
  return text;
}

class ZORRepPathTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A baseline rather than zero, so that TearDown checks only the paths made by this test.
    _LiveCount = ZORRepPath::GetLiveCount();
    for (const char* name : {"A", "B", "C", "D"}) _Reps.push_back(new ZORRep(name));
  }
  void TearDown() override {
    // Gives back the creation hold of each representation; a test must have deleted its paths by
    // now, or the live count differs.
    for (ZORRep* pRep : _Reps) pRep->Release();
    EXPECT_EQ(_LiveCount, ZORRepPath::GetLiveCount());
  }

  long _LiveCount = 0;
  std::vector<ZORRep*> _Reps;
};

struct ZORAddRepCase {
  int Position;
  const char* Expected;  // after adding D to A/B/C
};
}  // namespace

TEST_F(ZORRepPathTest, AddsAtTheLeafEndOrAtAPositionFromTheTop) {
  // Positions count from 1 at the top, and D lands before whatever stood there. Zero, negative
  // positions and those past the last element append, so 4 on a path of three and 9 give the same
  // result.
  const ZORAddRepCase cases[] = {{0, "A/B/C/D"}, {1, "D/A/B/C"}, {2, "A/D/B/C"}, {3, "A/B/D/C"},
                                 {4, "A/B/C/D"}, {9, "A/B/C/D"}, {-2, "A/B/C/D"}};
  for (const ZORAddRepCase& testCase : cases) {
    SCOPED_TRACE(::testing::Message() << "position " << testCase.Position);
    ZORRepPath* pPath = new (nullptr, nullptr, 0) ZORRepPath(nullptr);
    ASSERT_NE(nullptr, pPath);
    for (int index = 0; index < 3; ++index) pPath->AddRep(*_Reps[index], 0);
    pPath->AddRep(*_Reps[3], testCase.Position);
    EXPECT_EQ(testCase.Expected, Describe(*pPath, false));
    delete pPath;
  }
}

TEST_F(ZORRepPathTest, WalksTopDownAndFromTheLeafUp) {
  ZORRepPath* pPath = new (nullptr, nullptr, 0) ZORRepPath(nullptr);
  ASSERT_NE(nullptr, pPath);
  EXPECT_EQ("", Describe(*pPath, false));
  for (int index = 0; index < 3; ++index) pPath->AddRep(*_Reps[index], 0);
  EXPECT_EQ("A/B/C", Describe(*pPath, false));
  EXPECT_EQ("C<B<A", Describe(*pPath, true));
  // The walk has already ended at A, and asking again still gives null.
  EXPECT_EQ(nullptr, pPath->NextFatherRep());

  // An insertion keeps the cursor on its representation.
  pPath->InitToTopRep();
  EXPECT_EQ(_Reps[0], pPath->NextChildRep());
  // D goes in ahead of A, which moves B from index 1 to 2. The cursor has to move along, or the
  // next step would give A a second time.
  pPath->AddRep(*_Reps[3], 1);
  EXPECT_EQ(_Reps[1], pPath->NextChildRep());
  delete pPath;
}

TEST_F(ZORRepPathTest, HoldsItsRepresentationsUntilDeleted) {
  ZORViewpoint* pViewpoint = nullptr;
  ZORRepPath* pPath = new (nullptr, nullptr, 0) ZORRepPath(pViewpoint);
  ASSERT_NE(nullptr, pPath);
  EXPECT_EQ(_LiveCount + 1, ZORRepPath::GetLiveCount());
  pPath->AddRep(*_Reps[0], 0);
  // The same representation twice takes two holds: with the creation hold, A counts 3 while B
  // counts 2.
  pPath->AddRep(*_Reps[0], 0);
  pPath->AddRep(*_Reps[1], 0);
  EXPECT_EQ(3u, ZORHoldCount(_Reps[0]));
  EXPECT_EQ(2u, ZORHoldCount(_Reps[1]));
  delete pPath;
  EXPECT_EQ(1u, ZORHoldCount(_Reps[0]));
  EXPECT_EQ(1u, ZORHoldCount(_Reps[1]));
}

TEST_F(ZORRepPathTest, AllocationThatFailsGivesNullAndConstructsNothing) {
  const char* const tags[][2] = {{nullptr, nullptr}, {"ZORRepPath", __FILE__}};
  for (const auto& tag : tags) {
    ZORAllocationFaultInjector faults;
    // The very first allocation fails. The new expression then yields null without running the
    // constructor, which the unchanged live count confirms.
    faults.FailAllocation(1);
    ZORRepPath* pPath = new (tag[0], tag[1], __LINE__) ZORRepPath(nullptr);
    EXPECT_EQ(nullptr, pPath);
    EXPECT_EQ(1, faults.GetFailureCount());
    EXPECT_EQ(_LiveCount, ZORRepPath::GetLiveCount());
  }
}

TEST(ZORRepPathList, NewListHasNoStorageAndNoItems) {
  // Each pair is the front reserve asked for and the free front expected; a negative reserve
  // counts as 0.
  const int reserves[][2] = {{0, 0}, {3, 3}, {-2, 0}};
  for (const auto& reserve : reserves) {
    SCOPED_TRACE(::testing::Message() << "front reserve " << reserve[0]);
    list<ZORRepPath> repPaths(reserve[0]);
    EXPECT_EQ(0, repPaths.Size());
    EXPECT_EQ(reserve[1], repPaths.GetFreeFront());
    EXPECT_EQ(0, repPaths.GetFreeBack());
    EXPECT_EQ(nullptr, repPaths[0]);
    EXPECT_EQ(nullptr, repPaths[-1]);
  }
}

TEST(ZORVisManager, IsAbsentWhenMadeSoUntilTheSessionIsReset) {
  ASSERT_NE(nullptr, ZORVisManager::GetVisManager());
  EXPECT_EQ(ZORVisManager::GetVisManager(), ZORVisManager::GetVisManager());
  ZORVisManager::SetPresent(false);
  EXPECT_EQ(nullptr, ZORVisManager::GetVisManager());
  // Brings the manager back, also for the tests that run afterwards in this process.
  ZORResetSession();
  EXPECT_NE(nullptr, ZORVisManager::GetVisManager());
}
