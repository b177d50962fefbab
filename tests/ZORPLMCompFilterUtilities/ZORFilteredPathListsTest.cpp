// BuildFilteredPathElementList, BuildFilteredPathElementListFromClassId and
// CloneFilteredPathElementList: new path lists from the two parallel lists
// that the selection filter gives.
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
// The output pointer comes by reference, so an operation can set it and a test can pass one that
// is already set. BuildFilteredPathElementList has this signature itself; the other two operations
// need the adapters below.
typedef HRESULT (*ZORPathListCall)(ZORListPtrZORBaseUnknown*&, ZORListPtrZORPathElement*&, ZORListPtrZORPathElement*&);

// Fixes the class identifier, so that the expected paths end at the last assembly: Root/Asm1/L1
// gives Root/Asm1, and Root/L2 gives Root.
HRESULT CallFromClassId(ZORListPtrZORBaseUnknown*& ipObjects, ZORListPtrZORPathElement*& ipPaths,
                        ZORListPtrZORPathElement*& opList) {
  return ZORPLMCompFilterUtilities::BuildFilteredPathElementListFromClassId(ipObjects, ipPaths, "ZORTestAssembly",
                                                                            opList);
}

// Cloning takes no object list, so the first argument is dropped. That is why the tests of the
// object list leave this operation out.
HRESULT CallClone(ZORListPtrZORBaseUnknown*&, ZORListPtrZORPathElement*& ipPaths, ZORListPtrZORPathElement*& opList) {
  return ZORPLMCompFilterUtilities::CloneFilteredPathElementList(ipPaths, opList);
}

// One row for each operation under test. The shared tests run the same steps on every row and read
// from it only what differs between the operations, so a changed answer or report name is
// corrected in the row and not in the tests.
struct ZORPathListOperation {
  const char* Name;
  ZORPathListCall Call;
  // Kept in input order, because the failure tests compare a shortened output with the first
  // entries of this list.
  ZORNames Built;            // what the three standard pairs give
  // Applies to the first allocation only; a failure at a later one is answered with E_FAIL by all
  // three operations.
  HRESULT ListFailure;       // answer when the output list cannot be allocated
  const char* EntryFailure;  // report when an output path cannot be made
  // Covers a failed allocation of the output path itself. A new path that is made but cannot take
  // its fathers has a test of its own, with another cursor.
  bool FailedInputAtTop;     // the input path's cursor when its output path cannot be made
};

// GoogleTest prints a parameter through this operator; without it a failing case would show the
// bytes of the struct.
std::ostream& operator<<(std::ostream& ioStream, const ZORPathListOperation& iOperation) {
  return ioStream << iOperation.Name;
}

// The object takes the place of the leaf: O1 with Root/Asm1/L1 gives Root/Asm1/O1. If the new path
// cannot be allocated, the input cursor is still expected at the leaf.
const ZORPathListOperation kBuild = {"Build",
                                     &ZORPLMCompFilterUtilities::BuildFilteredPathElementList,
                                     {"Root/Asm1/O1", "Root/O2", "Top3/O3"},
                                     E_FAIL,
                                     "pNewPath",
                                     false};
const ZORPathListOperation kFromClassId = {"FromClassId", &CallFromClassId, {"Root/Asm1", "Root", "Top3"},
                                           E_FAIL,        "pSubPath",       true};
// The only row that answers E_INVALIDARG when the output list cannot be allocated.
const ZORPathListOperation kClone = {"Clone",      &CallClone,    {"Root/Asm1/L1", "Root/L2", "Top3/L3"},
                                     E_INVALIDARG, "pClonedPath", true};

// Three pairs (found object, path) as the selection filter hands them out:
// O1 with Root/Asm1/L1, O2 with Root/L2, O3 with Top3/L3. Every input
// cursor starts at the leaf.
class ZORFilteredPathListsTest : public ::testing::Test {
 protected:
  // Root is shared by the first two paths, so building from all three pairs adds two holds to it.
  // The paths differ in length, 3, 2 and 2 elements, so their leaf cursors are 2, 1 and 1.
  void SetUp() override {
    ZORTestProductObject* pRoot = selection.Assembly("Root");
    AddPair(selection.Part("O1"), selection.MakePath({pRoot, selection.Assembly("Asm1"), selection.Part("L1")}));
    AddPair(selection.Part("O2"), selection.MakePath({pRoot, selection.Part("L2")}));
    AddPair(selection.Part("O3"), selection.MakePath({selection.Assembly("Top3"), selection.Part("L3")}));
  }
  // Runs after tests that have no output or have given it up already, so the pointer may be null
  // here. Snapshot entries are null where the input path was null.
  void TearDown() override {
    ZORGiveUpPathList(pOutput);
    for (ZORPathElement* pPath : snapshot)
      if (pPath) pPath->Release();
  }

  void AddPair(ZORTestProductObject* ipObject, ZORPathElement* ipPath) {
    objects.Append(ipObject->AsSelectable());
    paths.Append(ipPath);
    // The cursor is the trace of the walk: the operations put a finished input path back to its
    // top, so a cursor still at the leaf shows a position that was not reached.
    ipPath->InitToLeafElement();
  }

  // Copies of the input paths, to tell later that only cursors changed.
  void TakeInputSnapshot() {
    // List positions start at 1 and the vector at 0, so the copy of position n is snapshot[n - 1].
    // Null paths get a null entry to keep the two in step.
    for (int position = 1; position <= paths.Size(); ++position)
      snapshot.push_back(paths[position] ? paths[position]->Clone() : nullptr);
  }
  ::testing::AssertionResult InputsUnchanged() const {
    // Needs TakeInputSnapshot to have run on the same list, since the snapshot is indexed without
    // a size check.
    for (int position = 1; position <= paths.Size(); ++position)
      if (paths[position] && !paths[position]->HasSameElements(*snapshot[static_cast<std::size_t>(position - 1)]))
        return ::testing::AssertionFailure()
               << "input path " << position << " changed: " << ZORDescribePath(paths[position]);
    return ::testing::AssertionSuccess();
  }

  // Declared first and so destroyed last, after the lists below that hold entries made by it.
  ZORTestSelection selection;
  // Reports add up over a test, so a test that makes a second call clears them before it asks for
  // a single report.
  ZORReportRecorder reports;
  ZORListPtrZORBaseUnknown objects;
  ZORListPtrZORPathElement paths;
  // The operations take references to pointers. Tests set these pointers to null to stand for a
  // missing list, while the lists themselves keep their entries.
  ZORListPtrZORBaseUnknown* pObjects = &objects;
  ZORListPtrZORPathElement* pPaths = &paths;
  // Must be null before a call that is meant to succeed, because each operation refuses an output
  // that is still set.
  ZORListPtrZORPathElement* pOutput = nullptr;
  // Clones owned by the fixture and released in TearDown.
  std::vector<ZORPathElement*> snapshot;
};

// The parameter comes in through WithParamInterface, so the fixture itself stays free of it and
// also serves the plain TEST_F tests and the suites with other parameter types.
class ZORPathListOperations : public ZORFilteredPathListsTest,
                              public ::testing::WithParamInterface<ZORPathListOperation> {
 protected:
  HRESULT Run() { return GetParam().Call(pObjects, pPaths, pOutput); }
};

TEST_P(ZORPathListOperations, BuildsOneNewPathPerInputInTheInputOrder) {
  TakeInputSnapshot();

  EXPECT_EQ(S_OK, Run());

  EXPECT_TRUE(reports.HasNone());
  EXPECT_EQ(GetParam().Built, ZORDescribeList(pOutput));
  // EXPECT does not end the test, so the loop itself has to guard against a missing output.
  for (int position = 1; pOutput && position <= pOutput->Size(); ++position) {
    ZORPathElement* pPath = (*pOutput)[position];
    SCOPED_TRACE("output " + std::to_string(position));
    EXPECT_NE(paths[position], pPath);
    // The single hold belongs to the output list; one more would leak the path once the list is
    // given up.
    EXPECT_EQ(1u, ZORHoldCount(pPath));
    EXPECT_EQ(0, pPath->GetCursorPosition());
    // SetUp left this cursor at the leaf, so zero shows that the operation moved it back to the
    // top.
    EXPECT_EQ(0, paths[position]->GetCursorPosition());
    EXPECT_EQ(1u, ZORHoldCount(paths[position]));
  }
  EXPECT_TRUE(InputsUnchanged());
  EXPECT_EQ(3, objects.Size());
  EXPECT_EQ(3, paths.Size());
}

TEST_P(ZORPathListOperations, RefusesAnOutputThatIsStillSetAndKeepsIt) {
  ASSERT_EQ(S_OK, Run());
  ZORListPtrZORPathElement* pFirst = pOutput;
  ZORNames first = ZORDescribeList(pOutput);
  // Counted after the first run, so the two refused calls below must not ask for any memory at
  // all.
  unsigned long allocations = ZORGetAllocationRequestCount();

  EXPECT_EQ(E_INVALIDARG, Run());
  EXPECT_TRUE(reports.HasSingle(ZORTrueReporter, "NULL==opPathElementList"));
  // The output check comes before every other one.
  reports.Clear();
  ZORListPtrZORBaseUnknown* pNoObjects = nullptr;
  ZORListPtrZORPathElement* pNoPaths = nullptr;
  // Both inputs are null as well: if either were checked before the output, its own report would
  // appear instead.
  EXPECT_EQ(E_INVALIDARG, GetParam().Call(pNoObjects, pNoPaths, pOutput));
  EXPECT_TRUE(reports.HasSingle(ZORTrueReporter, "NULL==opPathElementList"));

  EXPECT_EQ(pFirst, pOutput);
  EXPECT_EQ(first, ZORDescribeList(pOutput));
  EXPECT_EQ(allocations, ZORGetAllocationRequestCount());
}

TEST_P(ZORPathListOperations, TheListOfPathsMustExist) {
  // The object list stays in place, because the operations that take one check it before the
  // paths.
  pPaths = nullptr;
  unsigned long allocations = ZORGetAllocationRequestCount();
  EXPECT_EQ(E_INVALIDARG, Run());
  EXPECT_TRUE(reports.HasSingle(ZORPointerReporter, "ipFilteredInputObjectList"));
  EXPECT_EQ(nullptr, pOutput);
  EXPECT_EQ(allocations, ZORGetAllocationRequestCount());
}

TEST_P(ZORPathListOperations, ANullPathStopsTheWalkAndTheCallerKeepsWhatWasBuilt) {
  // Kept aside and put back at the end, so that the list has its own entry again before the
  // fixture is torn down.
  ZORPathElement* pSecond = paths[2];
  paths[2] = nullptr;

  EXPECT_EQ(E_INVALIDARG, Run());

  EXPECT_TRUE(reports.HasSingle(ZORPointerReporter, "pPath"));
  EXPECT_EQ(ZORNames{GetParam().Built[0]}, ZORDescribeList(pOutput));
  EXPECT_EQ(0, paths[1]->GetCursorPosition());
  // Top3/L3 has two elements, so an untouched cursor stands at 1.
  EXPECT_EQ(paths[3]->GetSize() - 1, paths[3]->GetCursorPosition()) << "position 3 was looked at";
  paths[2] = pSecond;
}

// Allocation 1 is the output list and allocation k, from 2 on, is the output path of position k -
// 1. With allocation 3 failing, one path is built, position 2 is the one that fails and position 3
// must be untouched.
TEST_P(ZORPathListOperations, EveryAllocationFailureIsReportedAndLeavesTheCallerWhatWasBuilt) {
  const ZORPathListOperation& operation = GetParam();
  ZORCensusSnapshot before;

  int runsWithFault = ZORForEachAllocationFault(
      ZORAllocationFaultInjector::Once, [&](int iFailing, ZORAllocationFaultInjector& ioFaults) {
        SCOPED_TRACE("allocation " + std::to_string(iFailing) + " fails");
        reports.Clear();
        HRESULT rc = Run();
        // Disarmed before the checks, so that no fault can hit an allocation made by the checks
        // themselves.
        ioFaults.Disarm();
        // The run in which no allocation failed: it went past the last request and must give the
        // full result.
        if (ioFaults.GetFailureCount() == 0) {
          EXPECT_EQ(S_OK, rc);
          EXPECT_TRUE(reports.HasNone());
          EXPECT_EQ(operation.Built, ZORDescribeList(pOutput));
        } else if (iFailing == 1) {
          EXPECT_EQ(operation.ListFailure, rc);
          EXPECT_TRUE(reports.HasSingle(ZORPointerReporter, "opPathElementList"));
          EXPECT_EQ(nullptr, pOutput);
        } else {
          EXPECT_EQ(E_FAIL, rc);
          EXPECT_TRUE(reports.HasSingle(ZORPointerReporter, operation.EntryFailure));
          // When allocation k fails, k - 2 paths are finished: none for 2, one for 3, two for 4.
          ZORNames built(operation.Built.begin(), operation.Built.begin() + (iFailing - 2));
          EXPECT_EQ(built, ZORDescribeList(pOutput));
          ZORPathElement* pFailed = paths[iFailing - 1];
          EXPECT_EQ(operation.FailedInputAtTop ? 0 : pFailed->GetSize() - 1, pFailed->GetCursorPosition());
          // Allocation 4 belongs to the last position, after which there is no input path to look
          // at.
          if (iFailing < 4) {
            EXPECT_NE(0, paths[iFailing]->GetCursorPosition()) << "the walk went on";
          }
        }
        // Must come before the leak count, which would otherwise include the output, and must
        // leave the pointer null, or the next run would be refused.
        ZORGiveUpPathList(pOutput);
        EXPECT_EQ(0u, ZORLeakCount(before));
        // The runs share the input paths. Without this, cursors left at the top by one run would
        // hide how far the next one walked.
        for (int position = 1; position <= paths.Size(); ++position) paths[position]->InitToLeafElement();
      });

  // One list and three paths. Another number means that an operation allocates differently, and
  // the arithmetic on iFailing above no longer fits.
  EXPECT_EQ(4, runsWithFault);
}

// The generated names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Operations, ZORPathListOperations, ::testing::Values(kBuild, kFromClassId, kClone),
                         [](const ::testing::TestParamInfo<ZORPathListOperation>& iInfo) { return iInfo.param.Name; });

// The two operations that also take the object list.
class ZORPathListBuildOperations : public ZORPathListOperations {};

TEST_P(ZORPathListBuildOperations, TheListOfObjectsMustExistAndIsCheckedFirst) {
  pObjects = nullptr;
  EXPECT_EQ(E_INVALIDARG, Run());
  EXPECT_TRUE(reports.HasSingle(ZORPointerReporter, "ipFilteredObjectList"));
  EXPECT_EQ(nullptr, pOutput);

  reports.Clear();
  // Both lists are missing now and the report still names the objects, which fixes the order of
  // the two checks.
  pPaths = nullptr;
  EXPECT_EQ(E_INVALIDARG, Run());
  EXPECT_TRUE(reports.HasSingle(ZORPointerReporter, "ipFilteredObjectList"));
  EXPECT_EQ(nullptr, pOutput);
}

// Holds for the class identifier operation too, although its sub-paths do not depend on which
// objects are given.
TEST_P(ZORPathListBuildOperations, ANullObjectStopsTheWalkBeforeItsPathIsLookedAt) {
  ZORPathElement* pSecond = paths[2];
  objects[2] = nullptr;
  paths[2] = nullptr;  // a null path at the same position is not the fault reported

  EXPECT_EQ(E_INVALIDARG, Run());

  EXPECT_TRUE(reports.HasSingle(ZORPointerReporter, "pObject"));
  EXPECT_EQ(ZORNames{GetParam().Built[0]}, ZORDescribeList(pOutput));
  paths[2] = pSecond;
}

// The derived suite runs only the tests declared for it, not those of ZORPathListOperations, so
// both can use the same prefix.
INSTANTIATE_TEST_SUITE_P(Operations, ZORPathListBuildOperations, ::testing::Values(kBuild, kFromClassId),
                         [](const ::testing::TestParamInfo<ZORPathListOperation>& iInfo) { return iInfo.param.Name; });

// Both counts can be 3 at most, because the test only shortens the three standard pairs.
struct ZORSizeCase {
  const ZORPathListOperation* Operation;
  int NbObjects, NbPaths;
  const char* Report;  // null: no report
  HRESULT Result;
};

std::ostream& operator<<(std::ostream& ioStream, const ZORSizeCase& iCase) {
  return ioStream << iCase.Operation->Name << " with " << iCase.NbObjects << " objects and " << iCase.NbPaths
                  << " paths";
}

class ZORPathListSizes : public ZORFilteredPathListsTest, public ::testing::WithParamInterface<ZORSizeCase> {};

TEST_P(ZORPathListSizes, ListsThatDoNotGoTogetherGiveNoOutput) {
  const ZORSizeCase& test = GetParam();
  while (objects.Size() > test.NbObjects) objects.RemovePosition(objects.Size());
  while (paths.Size() > test.NbPaths) paths.RemovePosition(paths.Size());
  // A walk that reached this entry would report pPath, so the expected result also shows that the
  // sizes are judged before any path is looked at.
  if (test.NbPaths > 0) paths[test.NbPaths] = nullptr;  // whatever the path list holds
  // Read after the lists are cut down, so that only the call itself is measured.
  unsigned long allocations = ZORGetAllocationRequestCount();

  EXPECT_EQ(test.Result, test.Operation->Call(pObjects, pPaths, pOutput));

  if (test.Report) {
    EXPECT_TRUE(reports.HasSingle(ZORTrueReporter, test.Report));
  } else {
    EXPECT_TRUE(reports.HasNone());
  }
  EXPECT_EQ(nullptr, pOutput);
  EXPECT_EQ(allocations, ZORGetAllocationRequestCount());
}

// Compared with the text of the reported condition, so these strings have to follow the wording of
// the check in the library exactly.
const char* const kBuildSizes = "nbipFilteredObjectList==ipFilteredInputObjectList->Size()";
const char* const kFromClassIdSizes =
    "nbipFilteredObjectList && nbipFilteredObjectList==ipFilteredInputObjectList->Size()";

// Build with 0 objects and 2 paths is quiet as well, so it answers an empty object list before it
// compares the sizes. The sizes are wrong in both directions, with more objects than paths and
// with fewer.
INSTANTIATE_TEST_SUITE_P(Cases, ZORPathListSizes,
                         ::testing::Values(
                             // An empty object list is a quiet failure for the one, a fault for the other.
                             ZORSizeCase{&kBuild, 0, 0, nullptr, E_FAIL}, ZORSizeCase{&kBuild, 0, 2, nullptr, E_FAIL},
                             ZORSizeCase{&kBuild, 3, 2, kBuildSizes, E_INVALIDARG},
                             ZORSizeCase{&kBuild, 1, 2, kBuildSizes, E_INVALIDARG},
                             ZORSizeCase{&kFromClassId, 0, 0, kFromClassIdSizes, E_INVALIDARG},
                             ZORSizeCase{&kFromClassId, 0, 2, kFromClassIdSizes, E_INVALIDARG},
                             ZORSizeCase{&kFromClassId, 3, 2, kFromClassIdSizes, E_INVALIDARG},
                             ZORSizeCase{&kFromClassId, 2, 3, kFromClassIdSizes, E_INVALIDARG}));

struct ZORNewPathCase {
  const char* Name;
  const char* Object;  // "O", or the name of an element of A/B/L
  const char* Built;
};

std::ostream& operator<<(std::ostream& ioStream, const ZORNewPathCase& iCase) { return ioStream << iCase.Name; }

class ZORBuildFilteredPathElementList : public ::testing::TestWithParam<ZORNewPathCase> {};

// The leaf of the input path is dropped and the object is put below the remaining fathers, with no
// check whether it is already among them: object B with A/B/L gives A/B/B.
TEST_P(ZORBuildFilteredPathElementList, PutsTheObjectUnderTheFathersOfItsPath) {
  const ZORNewPathCase& test = GetParam();
  ZORTestSelection selection;
  ZORReportRecorder reports;
  ZORTestProductObject* pA = selection.Assembly("A");
  ZORTestProductObject* pB = selection.Assembly("B");
  ZORTestProductObject* pL = selection.Part("L");
  ZORTestProductObject* pO = selection.Part("O");
  // A name other than A, B or L falls through to the separate part O.
  ZORTestProductObject* pObject = std::string(test.Object) == "A"   ? pA
                                  : std::string(test.Object) == "B" ? pB
                                  : std::string(test.Object) == "L" ? pL
                                                                    : pO;
  ZORPathElement* pPath = selection.MakePath({pA, pB, pL});
  ZORListPtrZORBaseUnknown objects;
  ZORListPtrZORPathElement paths;
  objects.Append(pObject->AsSelectable());
  paths.Append(pPath);
  ZORListPtrZORBaseUnknown* pObjects = &objects;
  ZORListPtrZORPathElement* pPaths = &paths;
  ZORListPtrZORPathElement* pOutput = nullptr;
  // Read once the input path exists, so the hold of that path on its leaf is part of the starting
  // count.
  const unsigned long holdsL = ZORHoldCount(pL->AsUnknown());

  EXPECT_EQ(S_OK, ZORPLMCompFilterUtilities::BuildFilteredPathElementList(pObjects, pPaths, pOutput));

  EXPECT_TRUE(reports.HasNone());
  EXPECT_EQ(ZORNames{test.Built}, ZORDescribeList(pOutput));
  EXPECT_EQ("A/B/L", ZORDescribePath(pPath));
  // The new path holds each of its elements; the leaf of the input path is
  // not one of them unless it is the object.
  if (pObject != pL) {
    EXPECT_EQ(holdsL, ZORHoldCount(pL->AsUnknown()));
  }
  // This suite does not use the fixture, so no TearDown gives up the output.
  ZORGiveUpPathList(pOutput);
}

INSTANTIATE_TEST_SUITE_P(Objects, ZORBuildFilteredPathElementList,
                         ::testing::Values(ZORNewPathCase{"NewObject", "O", "A/B/O"},
                                           ZORNewPathCase{"TheLeafItself", "L", "A/B/L"},
                                           ZORNewPathCase{"AFatherOfThePath", "B", "A/B/B"}),
                         [](const ::testing::TestParamInfo<ZORNewPathCase>& iInfo) { return iInfo.param.Name; });

TEST_F(ZORFilteredPathListsTest, ANewPathTakesOneHoldOnEachOfItsElements) {
  ZORTestProductObject* pO1 = static_cast<ZORTestProductObject*>(ZORGetBaseObject(objects[1]));
  ZORBaseUnknown* pRoot = paths[1]->GetTopElement();
  ZORBaseUnknown* pAsm1 = paths[1]->GetElement(1);
  ZORBaseUnknown* pL1 = paths[1]->GetLeafElement();
  // Starting counts that already include the holds of the input lists and paths; the checks below
  // look only at the difference the call makes.
  unsigned long holdsO1 = ZORHoldCount(objects[1]), holdsRoot = ZORHoldCount(pRoot);
  unsigned long holdsAsm1 = ZORHoldCount(pAsm1), holdsL1 = ZORHoldCount(pL1);

  ASSERT_EQ(S_OK, ZORPLMCompFilterUtilities::BuildFilteredPathElementList(pObjects, pPaths, pOutput));

  // O1 is held through the interface it was handed as; the path holds that.
  EXPECT_EQ(pO1->AsSelectable(), (*pOutput)[1]->GetLeafElement());
  EXPECT_EQ(holdsO1 + 1, ZORHoldCount(objects[1]));
  EXPECT_EQ(holdsAsm1 + 1, ZORHoldCount(pAsm1));
  // The leaf is replaced by O1 and so gains no hold from the new path.
  EXPECT_EQ(holdsL1, ZORHoldCount(pL1));
  EXPECT_EQ(holdsRoot + 2, ZORHoldCount(pRoot));  // in the first two new paths
  // Giving up the list must release its paths and, through them, their elements, which brings the
  // counts back to where they started.
  ZORGiveUpPathList(pOutput);
  EXPECT_EQ(holdsO1, ZORHoldCount(objects[1]));
  EXPECT_EQ(holdsRoot, ZORHoldCount(pRoot));
}

// A new path keeps its first elements within itself and needs storage of
// its own for a deeper chain: when that cannot be had, a father cannot be
// added, and the path is given up as one that could not be made.
TEST_F(ZORFilteredPathListsTest, ANewPathThatCannotTakeAllItsFathersIsGivenUp) {
  ZORTestProductObject* pTop = selection.Assembly("Top");
  ZORPathElement* pDeep = selection.MakePath({pTop});
  // Top and kInlineDepth children make kInlineDepth + 1 elements. The new path has the same
  // length, with O2 in place of the leaf, and so needs storage of its own. The same assembly may
  // stand in a path more than once.
  for (int depth = 1; depth <= ZORPathElement::kInlineDepth; ++depth) pDeep->AddChildElement(pTop->AsUnknown());
  pDeep->InitToLeafElement();
  paths[2] = pDeep;
  // Taken after the deep path is built, so that its own storage does not count as a leak.
  ZORCensusSnapshot before;

  // Allocations: the output list, the first new path, the second, then the
  // storage of the second for its fathers.
  ZORAllocationFaultInjector faults;
  faults.FailAllocation(4);
  HRESULT rc = ZORPLMCompFilterUtilities::BuildFilteredPathElementList(pObjects, pPaths, pOutput);
  faults.Disarm();

  // Shows that a fourth allocation was really asked for; without it the checks below would be
  // about a run that met no fault.
  EXPECT_EQ(1, faults.GetFailureCount());
  EXPECT_EQ(E_FAIL, rc);
  EXPECT_TRUE(reports.HasSingle(ZORPointerReporter, "pNewPath"));
  EXPECT_EQ(ZORNames{"Root/Asm1/O1"}, ZORDescribeList(pOutput));
  // Differs from a new path that cannot be allocated at all, where kBuild expects the input cursor
  // still at the leaf.
  EXPECT_EQ(0, pDeep->GetCursorPosition()) << "the input path is put back to its top";
  EXPECT_EQ(paths[3]->GetSize() - 1, paths[3]->GetCursorPosition()) << "position 3 was looked at";
  ZORGiveUpPathList(pOutput);
  EXPECT_EQ("", ZORLeakTable(before));
}

struct ZORClassIdCase {
  const char* Name;
  const char* ClassId;
  const char* SubPath;  // null: none selected
};

std::ostream& operator<<(std::ostream& ioStream, const ZORClassIdCase& iCase) { return ioStream << iCase.Name; }

class ZORBuildFilteredPathElementListFromClassId : public ZORFilteredPathListsTest,
                                                   public ::testing::WithParamInterface<ZORClassIdCase> {};

TEST_P(ZORBuildFilteredPathElementListFromClassId, CutsEachPathWhereTheFrameworkSelects) {
  // A single pair: Root/Asm/Part, its cursor at the leaf.
  const ZORClassIdCase& test = GetParam();
  while (paths.Size() > 0) paths.RemovePosition(1);
  while (objects.Size() > 1) objects.RemovePosition(1);
  // One path for the one object left, since sizes that differ are refused before the walk. The
  // part is made with ZORAnswersNothing, yet the cases naming its class still expect the whole
  // path.
  paths.Append(selection.MakePath(
      {selection.Assembly("Root"), selection.Assembly("Asm"), selection.Part("Part", ZORAnswersNothing)}));
  paths[1]->InitToLeafElement();

  HRESULT rc =
      ZORPLMCompFilterUtilities::BuildFilteredPathElementListFromClassId(pObjects, pPaths, test.ClassId, pOutput);

  // The list exists even when no sub-path is found, unlike after a refused argument. ASSERT,
  // because the failure branch reads its size.
  ASSERT_NE(nullptr, pOutput);
  if (test.SubPath) {
    EXPECT_EQ(S_OK, rc);
    EXPECT_TRUE(reports.HasNone());
    EXPECT_EQ(ZORNames{test.SubPath}, ZORDescribeList(pOutput));
  } else {
    EXPECT_EQ(E_FAIL, rc);
    EXPECT_TRUE(reports.HasSingle(ZORPointerReporter, "pSubPath"));
    EXPECT_EQ(0, pOutput->Size());
  }
  // Expected in both outcomes: a path in which nothing is selected is put back to its top too.
  EXPECT_EQ(0, paths[1]->GetCursorPosition());
}

// The cut comes after the lowest element of the class: Root and Asm are both assemblies, so the
// result is Root/Asm and not Root. A base class also matches the part and keeps the whole path. A
// null identifier ends like a class that no element has, with E_FAIL and not E_INVALIDARG.
INSTANTIATE_TEST_SUITE_P(ClassIds, ZORBuildFilteredPathElementListFromClassId,
                         ::testing::Values(ZORClassIdCase{"LowestAssembly", "ZORTestAssembly", "Root/Asm"},
                                           ZORClassIdCase{"Part", "ZORTestPart", "Root/Asm/Part"},
                                           ZORClassIdCase{"CommonBase", "ZORTestProductObject", "Root/Asm/Part"},
                                           ZORClassIdCase{"FrameworkBase", "ZORBaseObject", "Root/Asm/Part"},
                                           ZORClassIdCase{"NoElementOfTheClass", "ZORPathElement", nullptr},
                                           ZORClassIdCase{"EmptyIdentifier", "", nullptr},
                                           ZORClassIdCase{"NullIdentifier", nullptr, nullptr}),
                         [](const ::testing::TestParamInfo<ZORClassIdCase>& iInfo) { return iInfo.param.Name; });

TEST_F(ZORFilteredPathListsTest, TheObjectsOnlyHaveToBeThereForTheSubPaths) {
  ZORListPtrZORBaseUnknown others;
  for (int position = 1; position <= 3; ++position) others.Append(selection.Part("Other")->AsUnknown());
  ZORListPtrZORBaseUnknown* pOthers = &others;
  // A second variable is needed because pOutput is still set after the first call and would be
  // refused.
  ZORListPtrZORPathElement* pSecondOutput = nullptr;

  ASSERT_EQ(S_OK, CallFromClassId(pObjects, pPaths, pOutput));
  // The first call left the input cursors at the top, so this one also shows that the result does
  // not depend on where they stand.
  ASSERT_EQ(S_OK, CallFromClassId(pOthers, pPaths, pSecondOutput));

  ASSERT_EQ(3, pSecondOutput->Size());
  for (int position = 1; position <= 3; ++position)
    EXPECT_TRUE((*pOutput)[position]->HasSameElements(*(*pSecondOutput)[position])) << position;
  // TearDown knows only pOutput, so this list has to be given up here.
  ZORGiveUpPathList(pSecondOutput);
}

// An empty input is a success here, whereas the two operations that take objects fail on it.
TEST_F(ZORFilteredPathListsTest, CloningAnEmptyListGivesANewEmptyList) {
  ZORListPtrZORPathElement empty;
  ZORListPtrZORPathElement* pEmpty = &empty;
  EXPECT_EQ(S_OK, ZORPLMCompFilterUtilities::CloneFilteredPathElementList(pEmpty, pOutput));
  EXPECT_TRUE(reports.HasNone());
  ASSERT_NE(nullptr, pOutput);
  EXPECT_EQ(0, pOutput->Size());
}

TEST_F(ZORFilteredPathListsTest, ClonesAreIndependentOfTheirInputs) {
  ASSERT_EQ(S_OK, ZORPLMCompFilterUtilities::CloneFilteredPathElementList(pPaths, pOutput));
  (*pOutput)[1]->AddChildElement(selection.Part("Extra")->AsUnknown());
  (*pOutput)[1]->NextChildElement();
  // Adding a child and moving the cursor of the clone must show in the clone alone; a shared chain
  // of elements would lengthen the input path as well.
  EXPECT_EQ("Root/Asm1/L1/Extra", ZORDescribePath((*pOutput)[1]));
  EXPECT_EQ("Root/Asm1/L1", ZORDescribePath(paths[1]));
  EXPECT_EQ(0, paths[1]->GetCursorPosition());
}
}  // namespace
