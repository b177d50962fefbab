// BuildRepPathFromSelection: one representation path per path of the
// selection, from the last path to the first, appended to the caller's list.
#include <gtest/gtest.h>

#include <initializer_list>
#include <new>
#include <ostream>
#include <string>
#include <vector>

#include "../../ZORPLMCompassBase/ZORPLMCompServices.m/LocalInterfaces/ZORPLMCompListGrowth.h"
#include "ZORArrayAllocations.h"
#include "ZORI3DGeoVisu.h"
#include "ZORListPtrZORPathElement.h"
#include "ZORPLMCompSimulationUtilities.h"
#include "ZORPathElement.h"
#include "ZORRep.h"
#include "ZORRepPath.h"
#include "ZORTestAllocationFaults.h"
#include "ZORTestHolds.h"
#include "ZORTestNavigableObject.h"
#include "ZORTestReports.h"
#include "ZORViewer.h"
#include "ZORVisManager.h"

namespace {
// The names of the representations of a path, top first, joined by '/'.
std::string DescribeRepPath(const ZORRepPath* ipRepPath) {
  // Keeps a null entry apart from a path without representations, which is described by an empty
  // string.
  if (!ipRepPath) return "<null>";
  std::string text;
  for (int depth = 0; depth < ipRepPath->GetSize(); ++depth) {
    if (depth > 0) text += "/";
    text += ipRepPath->GetRep(depth)->GetName();
  }
  return text;
}

// A selection of three paths over objects that have a 3D visualization
// with a representation, one without a representation, or none at all:
//
//   P1  Root / Assembly / Part1         reps RootRep, Part1Rep
//   P2  Assembly / Bare                 no rep
//   P3  Root / Bare / Part2             reps RootRep, Part2Rep
//
// The fixture owns its objects and paths, and deletes the representation
// paths that the operation appends to _RepPaths (after a first one that the
// caller put there).
class ZORRepPathFromSelection : public ::testing::Test {
 protected:
  void SetUp() override {
    // Taken before _pEarlier is created, because TearDown compares the count after deleting the
    // whole list, _pEarlier included.
    _LiveRepPaths = ZORRepPath::GetLiveCount();
    _pRoot = Make("Root");
    _pRoot->AnswerVisu("RootRep");
    _pAssembly = Make("Assembly");
    _pBare = Make("Bare");
    // A null name gives Bare a visualization without a representation. Assembly gets no such
    // answer at all, so the two ways of adding nothing to a path are both covered.
    _pBare->AnswerVisu(nullptr);
    _pPart1 = Make("Part1");
    _pPart1->AnswerVisu("Part1Rep");
    _pPart2 = Make("Part2");
    _pPart2->AnswerVisu("Part2Rep");
    _pPart2->AnswerNavigation({"Part2"});
    AddPath({_pRoot, _pAssembly, _pPart1});
    AddPath({_pAssembly, _pBare});
    AddPath({_pRoot, _pBare, _pPart2});

    // An empty path, described as "", that stands in the list before the call. It shows that
    // results are added behind what the caller had and that the first entry is left alone.
    _pEarlier = new (nullptr, nullptr, 0) ZORRepPath(nullptr);
    ASSERT_NE(nullptr, _pEarlier);
    _RepPaths.AppendIfAbsent(_pEarlier);
  }

  // The representation paths go first, since they hold representations of the objects released
  // below. The live count is compared last, once every path in the list has been deleted.
  void TearDown() override {
    for (int position = 0; position < _RepPaths.Size(); ++position) delete _RepPaths[position];
    for (ZORPathElement* pPath : _Paths) pPath->Release();
    for (ZORTestNavigableObject* pObject : _Objects) pObject->Release();
    EXPECT_EQ(_LiveRepPaths, ZORRepPath::GetLiveCount()) << "representation paths left alive";
  }

  ZORTestNavigableObject* Make(const char* iName) {
    _Objects.push_back(new ZORTestNavigableObject(iName));
    return _Objects.back();
  }

  // The path is kept twice: _Paths has the hold to release, while _Selection is what the operation
  // reads. A test can therefore set an entry of _Selection to null without losing the path.
  void AddPath(std::initializer_list<ZORTestNavigableObject*> iTopDown) {
    ZORPathElement* pPath = new ZORPathElement();
    for (ZORTestNavigableObject* pObject : iTopDown) pPath->AddChildElement(pObject->AsUnknown());
    _Paths.push_back(pPath);
    _Selection.Append(pPath);
  }

  // The representation paths in the list, described.
  std::vector<std::string> RepPaths() const {
    std::vector<std::string> texts;
    for (int position = 0; position < _RepPaths.Size(); ++position)
      texts.push_back(DescribeRepPath(_RepPaths[position]));
    return texts;
  }

  std::vector<unsigned long> ObjectHolds() const { return ZORHoldCounts(_Objects); }

  // Visualization queries made on each object.
  std::vector<int> VisuQueries() const {
    // The counts follow the creation order: Root, Assembly, Bare, Part1, Part2.
    std::vector<int> queries;
    for (ZORTestNavigableObject* pObject : _Objects) queries.push_back(pObject->GetQueryCount(IID_ZORI3DGeoVisu));
    return queries;
  }

  long _LiveRepPaths = 0;
  ZORViewer _Viewer;
  std::vector<ZORTestNavigableObject*> _Objects;
  std::vector<ZORPathElement*> _Paths;
  ZORTestNavigableObject* _pRoot = nullptr;
  ZORTestNavigableObject* _pAssembly = nullptr;
  ZORTestNavigableObject* _pBare = nullptr;
  ZORTestNavigableObject* _pPart1 = nullptr;
  ZORTestNavigableObject* _pPart2 = nullptr;
  ZORListPtrZORPathElement _Selection;
  list<ZORRepPath> _RepPaths;
  ZORRepPath* _pEarlier = nullptr;
};
}  // namespace

TEST_F(ZORRepPathFromSelection, AppendsTheRepPathsOfTheLastPathFirstEachTopDown) {
  const std::vector<unsigned long> holdsBefore = ObjectHolds();
  ZORReportRecorder reports;

  EXPECT_EQ(S_OK, ZORPLMCompSimulationUtilities::BuildRepPathFromSelection(&_Viewer, &_Selection, &_RepPaths));

  // After the caller's own empty path come P3, P2 and P1. P2 has no representation to give, yet it
  // still adds an empty path, so there is one result per path of the selection.
  EXPECT_EQ(std::vector<std::string>({"", "RootRep/Part2Rep", "", "RootRep/Part1Rep"}), RepPaths());
  EXPECT_EQ(_pEarlier, _RepPaths[0]);
  EXPECT_TRUE(reports.HasNone());
  // Every element was cast once; the handle kept no hold after the call.
  EXPECT_EQ(std::vector<int>({2, 2, 2, 1, 1}), VisuQueries());
  EXPECT_EQ(holdsBefore, ObjectHolds());
  // The representation paths hold their representations.
  EXPECT_EQ(3u, ZORHoldCount(_pRoot->GetOwnRep()));
  EXPECT_EQ(2u, ZORHoldCount(_pPart1->GetOwnRep()));
  EXPECT_EQ(2u, ZORHoldCount(_pPart2->GetOwnRep()));
  EXPECT_EQ(nullptr, _RepPaths[1]->GetViewpoint());
}

TEST_F(ZORRepPathFromSelection, EmptySelectionLeavesTheListUnchanged) {
  ZORListPtrZORPathElement empty;
  EXPECT_EQ(S_OK, ZORPLMCompSimulationUtilities::BuildRepPathFromSelection(&_Viewer, &empty, &_RepPaths));
  EXPECT_EQ(1, _RepPaths.Size());
  EXPECT_EQ(_pEarlier, _RepPaths[0]);
}

TEST_F(ZORRepPathFromSelection, NullPathStopsTheWalkAndKeepsTheLaterPositionsResults) {
  // Positions of the selection count from 1, so this removes P2, the middle path. P3 has been
  // handled by then and P1 is still to come.
  _Selection[2] = nullptr;
  ZORReportRecorder reports;

  EXPECT_EQ(E_INVALIDARG, ZORPLMCompSimulationUtilities::BuildRepPathFromSelection(&_Viewer, &_Selection, &_RepPaths));

  EXPECT_TRUE(reports.HasSingle(ZORPointerReporter, "pPathElement"));
  // The result of P3 stays in the list although the call fails, so the caller must still delete
  // it; here TearDown does.
  EXPECT_EQ(std::vector<std::string>({"", "RootRep/Part2Rep"}), RepPaths());
  // Position 1 (Root / Assembly / Part1) was not visited.
  EXPECT_EQ(std::vector<int>({1, 0, 1, 0, 1}), VisuQueries());
}

namespace {
enum ZORRepPathArgument { ZORViewerArgument, ZORSelectionArgument, ZOROutputArgument, ZORVisManagerArgument };

struct ZORRepPathArgumentCase {
  // Also used as the suffix of the test name by the generator of the instantiation, so it may hold
  // only letters, digits and underscores, and must differ from case to case.
  const char* Name;
  // False passes a null pointer for that argument or, for the last one, makes the visualization
  // manager absent.
  bool HasViewer, HasSelection, HasOutput, HasVisManager;
  HRESULT Result;
  const char* Expression;
};

std::ostream& operator<<(std::ostream& ioStream, const ZORRepPathArgumentCase& iCase) { return ioStream << iCase.Name; }

class ZORRepPathFromSelectionArguments : public ZORRepPathFromSelection,
                                         public ::testing::WithParamInterface<ZORRepPathArgumentCase> {};
}  // namespace

TEST_P(ZORRepPathFromSelectionArguments, ReportsTheFirstFaultAndDoesNothing) {
  const ZORRepPathArgumentCase& arguments = GetParam();
  ZORVisManager::SetPresent(arguments.HasVisManager);
  const long liveRepPaths = ZORRepPath::GetLiveCount();
  ZORReportRecorder reports;

  HRESULT rc = ZORPLMCompSimulationUtilities::BuildRepPathFromSelection(arguments.HasViewer ? &_Viewer : nullptr,
                                                                        arguments.HasSelection ? &_Selection : nullptr,
                                                                        arguments.HasOutput ? &_RepPaths : nullptr);

  EXPECT_EQ(arguments.Result, rc);
  EXPECT_TRUE(reports.HasSingle(ZORPointerReporter, arguments.Expression));
  EXPECT_EQ(1, _RepPaths.Size());
  // No representation path was created, not even one that was deleted again late or left outside
  // the list.
  EXPECT_EQ(liveRepPaths, ZORRepPath::GetLiveCount());
  EXPECT_EQ(std::vector<int>({0, 0, 0, 0, 0}), VisuQueries());
}

// Each case lacks one thing and everything checked after it, so the expression reported proves the
// order of the checks: viewer, selection, output list, then manager. The first three are argument
// errors, while a missing manager gives E_FAIL.
INSTANTIATE_TEST_SUITE_P(
    Checks, ZORRepPathFromSelectionArguments,
    ::testing::Values(
        ZORRepPathArgumentCase{"NoViewerNorAnythingElse", false, false, false, false, E_INVALIDARG, "iViewer"},
        ZORRepPathArgumentCase{"NoSelectionNorOutput", true, false, false, false, E_INVALIDARG, "iPathElementList"},
        ZORRepPathArgumentCase{"NoOutputNorVisManager", true, true, false, false, E_INVALIDARG, "oRepPathList"},
        ZORRepPathArgumentCase{"NoVisManager", true, true, true, false, E_FAIL, "pVisManager"}),
    [](const ::testing::TestParamInfo<ZORRepPathArgumentCase>& iInfo) { return iInfo.param.Name; });

TEST_F(ZORRepPathFromSelection, EmptySelectionStillNeedsTheVisManager) {
  // With no path to walk, the failure can only come from a check made before the walk starts.
  ZORVisManager::SetPresent(false);
  ZORListPtrZORPathElement empty;
  ZORReportRecorder reports;
  EXPECT_EQ(E_FAIL, ZORPLMCompSimulationUtilities::BuildRepPathFromSelection(&_Viewer, &empty, &_RepPaths));
  EXPECT_TRUE(reports.HasSingle(ZORPointerReporter, "pVisManager"));
}

TEST_F(ZORRepPathFromSelection, FailedRepPathAllocationStopsTheWalkAndKeepsEarlierResults) {
  // The representation paths are the only framework allocations of the
  // call: the k-th one fails for the (4 - k)-th path.
  int runs = ZORForEachAllocationFault(
      ZORAllocationFaultInjector::Once, [&](int iFailing, ZORAllocationFaultInjector& ioFaults) {
        SCOPED_TRACE(::testing::Message() << "failing allocation " << iFailing);
        // A list of its own for each run, without _pEarlier, so its size is exactly the number of
        // paths completed in that run.
        list<ZORRepPath> repPaths;
        ZORReportRecorder reports;
        HRESULT rc = ZORPLMCompSimulationUtilities::BuildRepPathFromSelection(&_Viewer, &_Selection, &repPaths);
        // Tells the runs where the fault struck from a run that got through all its allocations
        // and must therefore succeed.
        if (ioFaults.GetFailureCount() > 0) {
          EXPECT_EQ(E_FAIL, rc);
          EXPECT_TRUE(reports.HasSingle(ZORPointerReporter, "pRepPath"));
          // Failure 1 strikes at P3 and leaves nothing, failure 2 strikes at P2 and leaves P3's
          // path, failure 3 strikes at P1 and leaves two.
          EXPECT_EQ(iFailing - 1, repPaths.Size());
        } else {
          EXPECT_EQ(S_OK, rc);
          EXPECT_EQ(3, repPaths.Size());
        }
        // The caller owns the results of a failed call too; any path missed here would show in
        // TearDown's live count.
        for (int position = 0; position < repPaths.Size(); ++position) delete repPaths[position];
      });
  EXPECT_EQ(3, runs);
}

TEST_F(ZORRepPathFromSelection, FailedGrowthOfTheListLeavesItAndLeaksNoRepPath) {
  const long liveRepPaths = ZORRepPath::GetLiveCount();
  // The list must be full, so that the first append of the call needs a new block. With a free
  // slot left, the failure armed below would not strike at P3.
  ASSERT_EQ(0, _RepPaths.GetFreeBack());

  {
    // Lives in a block of its own, so that array allocation is back to normal before the checks
    // that follow.
    ZORArrayAllocationWatch watch;
    watch.FailAllocation(1);
    EXPECT_THROW(ZORPLMCompSimulationUtilities::BuildRepPathFromSelection(&_Viewer, &_Selection, &_RepPaths),
                 std::bad_alloc);
  }

  EXPECT_EQ(1, _RepPaths.Size());
  EXPECT_EQ(0, _RepPaths.GetFreeBack());
  EXPECT_EQ(_pEarlier, _RepPaths[0]);
  // The path built for P3 was never in the list, so the caller could not have deleted it; the
  // operation itself must do so while the exception passes through.
  EXPECT_EQ(liveRepPaths, ZORRepPath::GetLiveCount());
  // The path of the failed growth (of P3) gave its representations back.
  EXPECT_EQ(1u, ZORHoldCount(_pRoot->GetOwnRep()));
  // Only the object's own hold is left; a leaked path for P3 would have made it 2.
  EXPECT_EQ(1u, ZORHoldCount(_pPart2->GetOwnRep()));
}
