// NoFilterSelectionList: a clone of every path of a selection.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "ZORAllocation.h"
#include "ZORPLMCompFilterUtilities.h"
#include "ZORTestAllocationFaults.h"
#include "ZORTestHolds.h"
#include "ZORTestReports.h"
#include "ZORTestSelection.h"

namespace {
typedef std::vector<std::string> ZORNames;

// The fixture drives NoFilterSelectionList over a three-path selection and keeps its output in
// pPaths, which each test checks with AreClonesOf and TearDown gives up. Moving every cursor to
// the leaf beforehand makes a cursor at 0 the trace that the call visited a path.
class ZORNoFilterSelectionListTest : public ::testing::Test {
 protected:
  // Three paths, each with its cursor away from the top. The one under a
  // tree node and the one where nothing answers are cloned like the others.
  void SetUp() override {
    // pRoot heads both the first and the third path, so two sources share an element while their
    // clones must stay separate objects.
    ZORTestProductObject* pRoot = selection.Assembly("Root");
    selection.AddPath({pRoot, selection.Part("A")});
    selection.AddPath({selection.Assembly("Node", ZORAnswersTreeNode), selection.Part("B")});
    selection.AddPath({pRoot, selection.Assembly("Sub"), selection.Part("C", ZORAnswersNothing)});
    // Path positions count from 1. The cursor of a two-element path ends at 1 and that of a
    // three-element path at 2, so neither is at 0, the top.
    for (int position = 1; position <= selection.GetList().Size(); ++position)
      selection.GetList()[position]->InitToLeafElement();
  }
  // Runs before the members are destroyed, so the clones go while the selection still exists.
  // pPaths may still be null here, as after a refused call.
  void TearDown() override { ZORGiveUpPathList(pPaths); }

  // pPaths must be null on entry, since the call refuses an output that already points to a list.
  HRESULT Clone() { return ZORPLMCompFilterUtilities::NoFilterSelectionList(selection.GetList(), pPaths); }

  ::testing::AssertionResult AreClonesOf(const std::vector<int>& iPositions) const {
    // iPositions gives, in output order, the selection position each entry was cloned from. An
    // empty vector still demands a list, one with no entries.
    if (!pPaths) return ::testing::AssertionFailure() << "no output list";
    if (pPaths->Size() != static_cast<int>(iPositions.size()))
      return ::testing::AssertionFailure() << pPaths->Size() << " paths instead of " << iPositions.size();
    for (int entry = 1; entry <= pPaths->Size(); ++entry) {
      // Lists count from 1 and the vector from 0: with {3, 2, 1}, entry 1 is compared with path 3
      // and entry 3 with path 1.
      const ZORPathElement* pSource = selection.GetList()[iPositions[static_cast<std::size_t>(entry - 1)]];
      const ZORPathElement* pClone = (*pPaths)[entry];
      // A copied pointer would pass the element comparison, so identity is checked first. A hold
      // count of 1 means that only the output list holds the clone.
      if (pClone == pSource || !pClone->HasSameElements(*pSource) || ZORHoldCount(pClone) != 1 ||
          pClone->GetCursorPosition() != 0)
        return ::testing::AssertionFailure() << "entry " << entry << " (" << ZORDescribePath(pClone)
                                             << ") is no new clone at its top of " << ZORDescribePath(pSource);
    }
    return ::testing::AssertionSuccess();
  }

  ZORTestSelection selection;
  ZORReportRecorder reports;
  ZORListPtrZORPathElement* pPaths = nullptr;
};

TEST_F(ZORNoFilterSelectionListTest, ClonesEveryPathFromTheLastToTheFirst) {
  EXPECT_EQ(S_OK, Clone());

  EXPECT_TRUE(reports.HasNone());
  EXPECT_TRUE(AreClonesOf({3, 2, 1}));
  EXPECT_EQ((ZORNames{"Root/Sub/C", "Node/B", "Root/A"}), ZORDescribeList(pPaths));
  // The sources started at their leaves, so 0 shows that the call moved their cursors. One hold
  // each shows that it kept none on them.
  for (int position = 1; position <= 3; ++position) {
    EXPECT_EQ(0, selection.GetList()[position]->GetCursorPosition());
    EXPECT_EQ(1u, ZORHoldCount(selection.GetList()[position]));
  }
}

TEST_F(ZORNoFilterSelectionListTest, AnEmptySelectionGivesANewEmptyList) {
  ZORListPtrZORPathElement empty;
  EXPECT_EQ(S_OK, ZORPLMCompFilterUtilities::NoFilterSelectionList(empty, pPaths));
  EXPECT_TRUE(reports.HasNone());
  ASSERT_NE(nullptr, pPaths);
  EXPECT_EQ(0, pPaths->Size());
}

TEST_F(ZORNoFilterSelectionListTest, RefusesAnOutputThatIsNotNullAndTouchesNothing) {
  ZORListPtrZORPathElement callersList;
  // pPaths stays null in this test. The list given to the call is a local one, which TearDown must
  // not give up.
  callersList.Append(selection.GetList()[1]);
  ZORListPtrZORPathElement* pGiven = &callersList;
  // Read after the Append, so that only allocations made by the refused call could change the
  // number.
  unsigned long allocations = ZORGetAllocationRequestCount();

  EXPECT_EQ(E_INVALIDARG, ZORPLMCompFilterUtilities::NoFilterSelectionList(selection.GetList(), pGiven));

  EXPECT_TRUE(reports.HasSingle(ZORTrueReporter, "NULL==opFilteredInputObjectList"));
  EXPECT_EQ(&callersList, pGiven);
  EXPECT_EQ(1, callersList.Size());
  EXPECT_EQ(allocations, ZORGetAllocationRequestCount());
  // The cursor is still at the leaf, at size minus one, so the path was not visited before the
  // refusal.
  EXPECT_EQ(selection.GetList()[1]->GetSize() - 1, selection.GetList()[1]->GetCursorPosition());
}

class ZORNoFilterSelectionListNullPath : public ZORNoFilterSelectionListTest,
                                         public ::testing::WithParamInterface<int> {};

TEST_P(ZORNoFilterSelectionListNullPath, StopsAtTheNullPathAndKeepsTheClonesBefore) {
  const int nullPosition = GetParam();
  // The pointer is kept aside and put back at the end, so the selection is whole again when it is
  // destroyed.
  ZORPathElement* pReplaced = selection.GetList()[nullPosition];
  selection.GetList()[nullPosition] = nullptr;

  EXPECT_EQ(E_INVALIDARG, Clone());

  EXPECT_TRUE(reports.HasSingle(ZORPointerReporter, "pPath"));
  std::vector<int> walked;
  // The walk goes down from 3: a null at 1 leaves clones of {3, 2}, a null at 3 leaves an empty
  // list.
  for (int position = 3; position > nullPosition; --position) walked.push_back(position);
  EXPECT_TRUE(AreClonesOf(walked));
  for (int position = 1; position < nullPosition; ++position)
    EXPECT_NE(0, selection.GetList()[position]->GetCursorPosition()) << "position " << position << " was looked at";
  selection.GetList()[nullPosition] = pReplaced;
}

INSTANTIATE_TEST_SUITE_P(Positions, ZORNoFilterSelectionListNullPath, ::testing::Values(1, 2, 3));

class ZORNoFilterSelectionListFaults : public ZORNoFilterSelectionListTest,
                                       public ::testing::WithParamInterface<ZORAllocationFaultInjector::Repeat> {};

TEST_P(ZORNoFilterSelectionListFaults, ACloneThatCannotBeMadeIsReportedAndStopsTheWalk) {
  // Taken before the first run, so each run is measured against the same state without clones.
  ZORCensusSnapshot before;

  int runsWithFault = ZORForEachAllocationFault(GetParam(), [&](int iFailing, ZORAllocationFaultInjector& ioFaults) {
    SCOPED_TRACE("allocation " + std::to_string(iFailing) + " fails");
    reports.Clear();
    HRESULT rc = Clone();
    // Disarmed straight after the call, so that the allocations of the checks below cannot fail.
    ioFaults.Disarm();
    // No failure was injected in this run: the call made fewer allocations than iFailing, and must
    // succeed in full.
    if (ioFaults.GetFailureCount() == 0) {
      EXPECT_EQ(S_OK, rc);
      EXPECT_TRUE(reports.HasNone());
      EXPECT_TRUE(AreClonesOf({3, 2, 1}));
    } else if (iFailing == 1) {
      EXPECT_EQ(E_FAIL, rc);
      EXPECT_TRUE(reports.HasSingle(ZORPointerReporter, "opFilteredInputObjectList"));
      EXPECT_EQ(nullptr, pPaths);
    } else {
      // Allocation k clones the (k-1)-th path walked, position 5-k: the
      // caller keeps the clones of the paths walked before it.
      EXPECT_EQ(E_FAIL, rc);
      EXPECT_TRUE(reports.HasSingle(ZORPointerReporter, "pClonedPath"));
      std::vector<int> cloned;
      // With iFailing 4 this gives {3, 2}; with 2 it gives nothing, as the first clone already
      // failed.
      for (int walked = 1; walked < iFailing - 1; ++walked) cloned.push_back(4 - walked);
      EXPECT_TRUE(AreClonesOf(cloned));
      // With iFailing 3 this is position 2. Its cursor is at the top although no clone came of it,
      // so the source is moved before the clone is made.
      EXPECT_EQ(0, selection.GetList()[5 - iFailing]->GetCursorPosition()) << "the path whose clone failed";
    }
    // Comes before the leak count, which would otherwise include the clones, and leaves pPaths
    // null as the next Clone needs.
    ZORGiveUpPathList(pPaths);
    EXPECT_EQ(0u, ZORLeakCount(before));
    // Back to the leaves, or a cursor left at 0 by this run would satisfy the check of the next.
    for (int position = 1; position <= 3; ++position) selection.GetList()[position]->InitToLeafElement();
  });

  // One allocation for the list and one for each of the three clones. The number is the same for
  // both repeats because the walk stops at the first failure.
  EXPECT_EQ(4, runsWithFault);
}

INSTANTIATE_TEST_SUITE_P(Repeats, ZORNoFilterSelectionListFaults,
                         ::testing::Values(ZORAllocationFaultInjector::Once, ZORAllocationFaultInjector::FromThenOn),
                         [](const ::testing::TestParamInfo<ZORAllocationFaultInjector::Repeat>& iInfo) {
                           return iInfo.param == ZORAllocationFaultInjector::Once ? "Once" : "FromThenOn";
                         });
}  // namespace
