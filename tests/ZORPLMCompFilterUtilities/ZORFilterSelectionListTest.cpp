// FilterSelectionList: the objects of a selection that answer an interface,
// with the clones of their paths.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "ZORAllocation.h"
#include "ZORPLMCompFilterUtilities.h"
#include "ZORPLMCustomizationServices.h"
#include "ZORTestAllocationFaults.h"
#include "ZORTestHolds.h"
#include "ZORTestReports.h"
#include "ZORTestSelection.h"

namespace {
// Names in output order, so one EXPECT_EQ on two of these checks the entries, their number and
// their order together.
typedef std::vector<std::string> ZORNames;

// "Name:Selectable" or "Name:NavRep": which face of which test object a found
// pointer is.
std::string DescribeFace(ZORTestSelection& iSelection, const ZORBaseUnknown* ipFound) {
  // The comparison is on addresses. An object has a separate pointer for each interface, so the
  // pointer handed out tells which interface the search asked for, which the object's name alone
  // would not show.
  for (ZORTestProductObject* pObject : iSelection.GetObjects()) {
    if (ipFound == pObject->AsSelectable()) return std::string(pObject->GetTestName()) + ":Selectable";
    if (ipFound == pObject->AsNavRepInstance()) return std::string(pObject->GetTestName()) + ":NavRep";
  }
  // No failure is raised here. The text ends up in the list of names, and the caller's comparison
  // fails with it in the message.
  return "unknown face of " + ZORDescribeObject(ipFound);
}

// A null list gives an empty result, just as an empty list does. A test that must tell the two
// apart checks the pointer itself.
ZORNames DescribeFaces(ZORTestSelection& iSelection, const ZORListPtrZORBaseUnknown* ipList) {
  ZORNames faces;
  // Positions in these lists count from 1 to Size(), unlike the vectors they are compared with.
  for (int position = 1; ipList && position <= ipList->Size(); ++position)
    faces.push_back(DescribeFace(iSelection, (*ipList)[position]));
  return faces;
}

// Moves the cursors away from the top before a call. When CursorsAtTop holds afterwards, that is
// then the call's doing and not the state the paths started in.
void PutCursorsAtLeaf(ZORListPtrZORPathElement& ioList) {
  for (int position = 1; position <= ioList.Size(); ++position)
    if (ioList[position]) ioList[position]->InitToLeafElement();
}

::testing::AssertionResult CursorsAtTop(const ZORListPtrZORPathElement* ipList) {
  // Cursor position 0 is the top element. A null list or a null entry is passed over and counts as
  // success, so this check does not show that a list exists.
  for (int position = 1; ipList && position <= ipList->Size(); ++position) {
    const ZORPathElement* pPath = (*ipList)[position];
    if (pPath && pPath->GetCursorPosition() != 0)
      return ::testing::AssertionFailure() << "cursor of " << ZORDescribePath(pPath) << " at position " << position
                                           << " is " << pPath->GetCursorPosition();
  }
  return ::testing::AssertionSuccess();
}

// Keeps the selection, the recorded reports and the two output pointers of one test. Filter fills
// the outputs, the tests inspect them, and TearDown gives them up, so a test need not release what
// it received.
class ZORFilterSelectionListTest : public ::testing::Test {
 protected:
  // The workshop is static state that outlives a test, so it is set afresh each time. "Design" is
  // not the name that turns on the query of the first father, so tests that leave it alone get the
  // search from the leaf upwards.
  void SetUp() override { ZORPLMCustomizationServices::SetCurrentWorkshop("Design"); }
  void TearDown() override {
    // TearDown runs before the members of the fixture are destroyed, so the list entries and
    // clones are given up while the selection that made their objects still exists.
    ZORGiveUpObjectList(pObjects);
    ZORGiveUpPathList(pPaths);
  }

  // Both outputs must be null on entry or the call refuses them with E_INVALIDARG. A test that
  // calls this twice has to give up both lists in between, as the allocation fault test does.
  HRESULT Filter(int iMode = 0, unsigned char iNavRepInstanceFirst = 0, const IID& iIID = IID_ZORITestSelectable) {
    return ZORPLMCompFilterUtilities::FilterSelectionList(selection.GetList(), iIID, pObjects, pPaths, iMode,
                                                          iNavRepInstanceFirst);
  }

  // Each output clone is a new path with the elements of the selection path
  // at the given position.
  void ExpectClonesOf(const std::vector<int>& iPositions) {
    // A failed ASSERT leaves this helper but not the test that called it, so the checks after the
    // call still run.
    ASSERT_NE(pPaths, nullptr);
    ASSERT_EQ(static_cast<int>(iPositions.size()), pPaths->Size());
    for (int entry = 1; entry <= pPaths->Size(); ++entry) {
      // Output entry n belongs to the nth number given, and both lists count from 1 while the
      // vector counts from 0. With {3, 2}, output path 1 is compared with selection path 3 and
      // output path 2 with selection path 2.
      ZORPathElement* pSource = selection.GetList()[iPositions[static_cast<std::size_t>(entry - 1)]];
      ZORPathElement* pClone = (*pPaths)[entry];
      SCOPED_TRACE("output path " + std::to_string(entry));
      // Same elements but another address: the caller must get a path of its own, whose cursor can
      // move without disturbing the selection. The single hold checked below is the one the caller
      // has to give back.
      EXPECT_NE(pClone, pSource);
      EXPECT_TRUE(pClone->HasSameElements(*pSource)) << ZORDescribePath(pClone) << " vs " << ZORDescribePath(pSource);
      EXPECT_EQ(1u, ZORHoldCount(pClone));
    }
  }

  ZORTestSelection selection;
  ZORReportRecorder reports;
  // Null until Filter succeeds in making the list. From then on the fixture owns the list and the
  // holds of its entries, also when the call returned a failure.
  ZORListPtrZORBaseUnknown* pObjects = nullptr;
  ZORListPtrZORPathElement* pPaths = nullptr;
};

// The three paths share Root and differ in the leaf. Objects come out as X3, X2, X1, and the clone
// at each position has the elements of the path that gave the object at that position.
TEST_F(ZORFilterSelectionListTest, WalksTheSelectionFromTheLastPathToTheFirst) {
  ZORTestProductObject* pRoot = selection.Assembly("Root");
  ZORTestProductObject* pLeaves[] = {selection.Part("X1"), selection.Part("X2"), selection.Part("X3")};
  for (ZORTestProductObject* pLeaf : pLeaves) selection.AddPath({pRoot, pLeaf});
  PutCursorsAtLeaf(selection.GetList());

  EXPECT_EQ(S_OK, Filter());

  EXPECT_TRUE(reports.HasNone());
  ASSERT_NE(pObjects, nullptr);
  EXPECT_EQ((ZORNames{"X3:Selectable", "X2:Selectable", "X1:Selectable"}), DescribeFaces(selection, pObjects));
  ExpectClonesOf({3, 2, 1});
  EXPECT_TRUE(CursorsAtTop(pPaths));
  EXPECT_TRUE(CursorsAtTop(&selection.GetList()));
  // Each leaf: the selection's hold, its path's, its clone's and the list's.
  for (ZORTestProductObject* pLeaf : pLeaves) EXPECT_EQ(4u, ZORHoldCount(pLeaf->AsUnknown())) << pLeaf->GetTestName();
  // The selection itself is borrowed: same entries, no hold taken.
  ASSERT_EQ(3, selection.GetList().Size());
  for (int position = 1; position <= 3; ++position) EXPECT_EQ(1u, ZORHoldCount(selection.GetList()[position]));
}

TEST_F(ZORFilterSelectionListTest, AnObjectFoundOnSeveralPathsIsKeptOnceWithTheLastPath) {
  // X answers on both paths, above two different leaves that do not.
  ZORTestProductObject* pRoot = selection.Assembly("Root");
  // The flag has to be spelled out for an assembly: Root, made without it, is not found, while a
  // part such as Y answers by default.
  ZORTestProductObject* pX = selection.Assembly("X", ZORAnswersSelectable);
  ZORTestProductObject* pY = selection.Part("Y");
  selection.AddPath({pRoot, pX, selection.Part("L1", ZORAnswersNothing)});
  selection.AddPath({pRoot, pY});
  selection.AddPath({pRoot, pX, selection.Part("L3", ZORAnswersNothing)});
  // Taken once the selection is complete, so the count compared below covers what the call added:
  // the two clones. The two output lists do not enter into it.
  ZORCensusSnapshot before;

  EXPECT_EQ(S_OK, Filter());

  EXPECT_TRUE(reports.HasNone());
  // Path 3 gives X, path 2 gives Y, and path 1 gives X again, which is already in the list.
  // Neither output grows for path 1, so the two lists stay in step.
  EXPECT_EQ((ZORNames{"X:Selectable", "Y:Selectable"}), DescribeFaces(selection, pObjects));
  ExpectClonesOf({3, 2});
  // X: the selection's hold, two paths, the clone of the third path and the
  // list's one hold; the search on the first path gave its hold back.
  EXPECT_EQ(5u, ZORHoldCount(pX->AsUnknown()));
  // No clone is made for the path that is left out.
  EXPECT_EQ(2u, ZORLeakCount(before));
  EXPECT_TRUE(CursorsAtTop(&selection.GetList()));
}

// KeptPaths and Objects run in parallel, in output order. "AABBAC" is read from position 6 down as
// C, A, B, B, A, A: positions 6, 5 and 4 bring new objects, and 3, 2 and 1 are repeats.
struct ZORDuplicateCase {
  const char* Leaves;          // the leaf of each selection path, by letter
  std::vector<int> KeptPaths;  // selection positions whose clones are handed out
  ZORNames Objects;            // the objects handed out
};

// GoogleTest prints the parameter of a failing test through this operator; without it the message
// would show the raw bytes of the struct.
std::ostream& operator<<(std::ostream& ioStream, const ZORDuplicateCase& iCase) {
  return ioStream << "leaves " << iCase.Leaves;
}

class ZORFilterSelectionListDuplicates : public ZORFilterSelectionListTest,
                                         public ::testing::WithParamInterface<ZORDuplicateCase> {};

TEST_P(ZORFilterSelectionListDuplicates, KeepsTheFirstFindOfEachObjectOnTheReverseWalk) {
  const ZORDuplicateCase& test = GetParam();
  ZORTestProductObject* pRoot = selection.Assembly("Root");
  std::vector<ZORTestProductObject*> leaves;
  std::vector<int> occurrences;
  for (const char* pLetter = test.Leaves; *pLetter; ++pLetter) {
    // 'A' gives index 0 and 'C' gives 2. Letters must be capitals from 'A' on, since a smaller
    // character would wrap round to a huge index.
    std::size_t index = static_cast<std::size_t>(*pLetter - 'A');
    // The vectors grow to the highest letter met so far. A pattern must not skip a letter, because
    // the gap would stay null and the hold check at the end dereferences each entry.
    if (leaves.size() <= index) {
      leaves.resize(index + 1, nullptr);
      occurrences.resize(index + 1, 0);
    }
    // A repeated letter reuses the same object. That identity is what makes two paths duplicates;
    // two parts of the same name would be two objects.
    if (!leaves[index]) leaves[index] = selection.Part(std::string(1, *pLetter).c_str());
    // Each path holds its leaf, so the expected count depends on how often the letter occurs. In
    // "ABA", A ends at 1 + 2 + 2 = 5 holds and B at 1 + 1 + 2 = 4.
    ++occurrences[index];
    selection.AddPath({pRoot, leaves[index]});
  }
  ZORCensusSnapshot before;

  EXPECT_EQ(S_OK, Filter());

  EXPECT_TRUE(reports.HasNone());
  EXPECT_EQ(test.Objects, ZORDescribeList(pObjects));
  ExpectClonesOf(test.KeptPaths);
  EXPECT_EQ(test.KeptPaths.size(), ZORLeakCount(before));
  // Every leaf is handed out once: the selection's hold, one per path, the
  // kept clone's and the list's. No hold of a search is left over.
  for (std::size_t index = 0; index < leaves.size(); ++index)
    EXPECT_EQ(1u + occurrences[index] + 2u, ZORHoldCount(leaves[index]->AsUnknown())) << leaves[index]->GetTestName();
  EXPECT_TRUE(CursorsAtTop(&selection.GetList()));
  EXPECT_TRUE(CursorsAtTop(pPaths));
}

// "ABA" and "ABCDCBA" read the same both ways, so their object lists would also fit a forward
// walk. The kept positions tell the directions apart: {3, 2} for "ABA", where a forward walk would
// keep {1, 2}.
INSTANTIATE_TEST_SUITE_P(Patterns, ZORFilterSelectionListDuplicates,
                         ::testing::Values(ZORDuplicateCase{"ABC", {3, 2, 1}, {"C", "B", "A"}},
                                           ZORDuplicateCase{"ABA", {3, 2}, {"A", "B"}},
                                           ZORDuplicateCase{"AAAA", {4}, {"A"}},
                                           ZORDuplicateCase{"ABCABC", {6, 5, 4}, {"C", "B", "A"}},
                                           ZORDuplicateCase{"AABBAC", {6, 5, 4}, {"C", "A", "B"}},
                                           ZORDuplicateCase{"ABCDCBA", {7, 6, 5, 4}, {"A", "B", "C", "D"}}));

// A path of Top/Father/Leaf (or Father/Leaf, or Leaf) with answer flags.
struct ZORTreeNodeCase {
  // Also used as the end of the test's name, so it must be unique within the suite and made of
  // letters and digits.
  const char* Name;
  int Length;
  unsigned Top, Father, Leaf;
  // True expects the leaf and one clone; false expects two empty lists and no query for the
  // filter's interface on the path's elements.
  bool Kept;
};

std::ostream& operator<<(std::ostream& ioStream, const ZORTreeNodeCase& iCase) { return ioStream << iCase.Name; }

class ZORFilterSelectionListTreeNodes : public ZORFilterSelectionListTest,
                                        public ::testing::WithParamInterface<ZORTreeNodeCase> {};

// The element right above the leaf decides. A tree node there drops the path, even if the leaf
// would answer, while a tree node at the leaf itself or two levels up does not.
TEST_P(ZORFilterSelectionListTreeNodes, LeavesOutPathsWhoseFirstFatherIsATreeNode) {
  const ZORTreeNodeCase& test = GetParam();
  // The three objects are made even when the path is shorter. Those outside the path serve as a
  // check too: their hold counts must not change.
  ZORTestProductObject* pTop = selection.Assembly("Top", test.Top);
  ZORTestProductObject* pFather = selection.Assembly("Father", test.Father);
  ZORTestProductObject* pLeaf = selection.Part("Leaf", test.Leaf);
  std::vector<ZORTestProductObject*> elements;
  if (test.Length == 3) {
    selection.AddPath({pTop, pFather, pLeaf});
    elements = {pTop, pFather, pLeaf};
  } else if (test.Length == 2) {
    selection.AddPath({pFather, pLeaf});
    elements = {pFather, pLeaf};
  } else {
    selection.AddPath({pLeaf});
    elements = {pLeaf};
  }
  // Read after the path is added, so the path's own holds are part of the base. The counts are
  // matched by index with the selection's objects below, so no object may be added in between.
  const std::vector<unsigned long> holds = ZORHoldCounts(selection.GetObjects());

  EXPECT_EQ(S_OK, Filter());

  EXPECT_TRUE(reports.HasNone());
  if (test.Kept) {
    EXPECT_EQ((ZORNames{"Leaf:Selectable"}), DescribeFaces(selection, pObjects));
    ExpectClonesOf({1});
  } else {
    // Leaving out the one path is no error: the result is still S_OK, and both lists exist with no
    // entries.
    EXPECT_EQ(0, pObjects->Size());
    EXPECT_EQ(0, pPaths->Size());
    // No search at all: nothing was asked for the filter's interface.
    for (ZORTestProductObject* pObject : elements)
      EXPECT_EQ(0, pObject->GetQueryCount(IID_ZORITestSelectable)) << pObject->GetTestName();
  }
  // The tree-node handle gave back what it held; the rest is the clone's and
  // the list's.
  for (std::size_t index = 0; index < selection.GetObjects().size(); ++index) {
    ZORTestProductObject* pObject = selection.GetObjects()[index];
    bool inPath = std::find(elements.begin(), elements.end(), pObject) != elements.end();
    // For a kept path of three, Top and Father gain 1 from the clone and Leaf gains 2, from the
    // clone and the list. For a dropped path nothing changes, and an object outside the path gains
    // nothing.
    unsigned long expected = holds[index] + (test.Kept && inPath ? 1u : 0u) + (test.Kept && pObject == pLeaf ? 1u : 0u);
    EXPECT_EQ(expected, ZORHoldCount(pObject->AsUnknown())) << pObject->GetTestName();
  }
}

// The node also answers the filter's interface, so when its path is dropped the reason is the tree
// node and not a search that found nothing.
const unsigned kSelectableNode = ZORAnswersSelectable | ZORAnswersTreeNode;

INSTANTIATE_TEST_SUITE_P(
    Shapes, ZORFilterSelectionListTreeNodes,
    ::testing::Values(
        ZORTreeNodeCase{"FatherIsTreeNode", 3, ZORAnswersSelectable, kSelectableNode, ZORAnswersSelectable, false},
        ZORTreeNodeCase{"FatherIsTreeNodeAboveTreeNodeLeaf", 3, 0, ZORAnswersTreeNode, kSelectableNode, false},
        ZORTreeNodeCase{"TopIsFirstFatherAndTreeNode", 2, 0, ZORAnswersTreeNode, ZORAnswersSelectable, false},
        ZORTreeNodeCase{"LeafIsTreeNode", 3, 0, ZORAnswersNothing, kSelectableNode, true},
        ZORTreeNodeCase{"TopIsTreeNodeAboveFather", 3, ZORAnswersTreeNode, ZORAnswersNothing, ZORAnswersSelectable,
                        true},
        ZORTreeNodeCase{"SingleElementTreeNode", 1, 0, 0, kSelectableNode, true}),
    [](const ::testing::TestParamInfo<ZORTreeNodeCase>& iInfo) { return iInfo.param.Name; });

TEST_F(ZORFilterSelectionListTest, CastsTheTreeNodeHandleAnewForEveryPath) {
  // Walked first: a path under a tree node. Then a one-element path, which
  // has no father at all: the handle must not keep the node of the path before.
  ZORTestProductObject* pNode = selection.Assembly("Node", ZORAnswersTreeNode);
  ZORTestProductObject* pAlone = selection.Part("Alone");
  selection.AddPath({pAlone});
  selection.AddPath({pNode, selection.Part("UnderNode")});

  EXPECT_EQ(S_OK, Filter());

  EXPECT_EQ((ZORNames{"Alone:Selectable"}), DescribeFaces(selection, pObjects));
  ExpectClonesOf({1});
  // One hold is the selection's and one the path's. A third would mean that the handle had kept
  // the node or that its path had been cloned.
  EXPECT_EQ(2u, ZORHoldCount(pNode->AsUnknown()));
}

struct ZORWorkshopCase {
  const char* Name;
  const char* Workshop;
  // Serves twice: it is what the workshop lookup answers and what the filter is expected to
  // return.
  HRESULT ServiceResult;
  int Mode;
  unsigned char NavRepInstanceFirst;
  ZORNames Found;
};

std::ostream& operator<<(std::ostream& ioStream, const ZORWorkshopCase& iCase) { return ioStream << iCase.Name; }

class ZORFilterSelectionListWorkshops : public ZORFilterSelectionListTest,
                                        public ::testing::WithParamInterface<ZORWorkshopCase> {};

// With the father query, path B drops out because FatherB does not answer, A gives FatherA, and C
// drops out for want of a father. With the search the three leaves are found, LeafA before FatherA
// although both answer, since the search starts at the leaf.
TEST_P(ZORFilterSelectionListWorkshops, QueriesTheFirstFatherOnlyInVALWorkshopWithModeOne) {
  const ZORWorkshopCase& test = GetParam();
  ZORPLMCustomizationServices::SetCurrentWorkshop(test.Workshop, test.ServiceResult);
  // C: a lone leaf, no father. A: the father answers, the leaf answers both
  // interfaces. B: the father does not answer, the top and the leaf do.
  selection.AddPath({selection.Part("LeafC")});
  // LeafA is the one element that answers both interfaces, so the effect of NavRepInstanceFirst
  // shows in this entry alone and the other two act as controls.
  selection.AddPath({selection.Assembly("RootA"), selection.Assembly("FatherA", ZORAnswersSelectable),
                     selection.Part("LeafA", ZORAnswersSelectable | ZORAnswersNavRepInstance)});
  selection.AddPath(
      {selection.Assembly("RootB", ZORAnswersSelectable), selection.Assembly("FatherB"), selection.Part("LeafB")});
  PutCursorsAtLeaf(selection.GetList());

  EXPECT_EQ(test.ServiceResult, Filter(test.Mode, test.NavRepInstanceFirst));

  EXPECT_TRUE(reports.HasNone());
  EXPECT_EQ(test.Found, DescribeFaces(selection, pObjects));
  ASSERT_EQ(pObjects->Size(), pPaths->Size());
  EXPECT_TRUE(CursorsAtTop(&selection.GetList()));
  EXPECT_TRUE(CursorsAtTop(pPaths));
}

// One entry for three paths: the father query does not fall back to the leaf when the father gives
// no answer.
const ZORNames kFatherQuery = {"FatherA:Selectable"};
const ZORNames kSearch = {"LeafB:Selectable", "LeafA:Selectable", "LeafC:Selectable"};
const ZORNames kSearchNavRepFirst = {"LeafB:Selectable", "LeafA:NavRep", "LeafC:Selectable"};

// The name must match exactly: another case, a trailing blank or an extra letter leads to the
// search. In VALWorkshop itself modes 0, 2 and -1 do so too, which rules out a test for a mode
// that is merely not zero.
INSTANTIATE_TEST_SUITE_P(
    Cases, ZORFilterSelectionListWorkshops,
    ::testing::Values(ZORWorkshopCase{"VALModeOne", "VALWorkshop", S_OK, 1, 0, kFatherQuery},
                      ZORWorkshopCase{"VALModeOneNavRepFirstPlaysNoPart", "VALWorkshop", S_OK, 1, 1, kFatherQuery},
                      ZORWorkshopCase{"VALModeZero", "VALWorkshop", S_OK, 0, 0, kSearch},
                      ZORWorkshopCase{"VALModeTwo", "VALWorkshop", S_OK, 2, 0, kSearch},
                      ZORWorkshopCase{"VALModeMinusOne", "VALWorkshop", S_OK, -1, 0, kSearch},
                      ZORWorkshopCase{"VALModeZeroNavRepFirst", "VALWorkshop", S_OK, 0, 1, kSearchNavRepFirst},
                      ZORWorkshopCase{"OtherWorkshopModeOne", "Design", S_OK, 1, 0, kSearch},
                      ZORWorkshopCase{"OtherWorkshopModeOneNavRepFirst", "Design", S_OK, 1, 1, kSearchNavRepFirst},
                      ZORWorkshopCase{"LowerCaseName", "valworkshop", S_OK, 1, 0, kSearch},
                      ZORWorkshopCase{"TrailingBlank", "VALWorkshop ", S_OK, 1, 0, kSearch},
                      ZORWorkshopCase{"LongerName", "VALWorkshopX", S_OK, 1, 0, kSearch},
                      // A failing lookup leaves the name empty: the search runs and its code is answered.
                      ZORWorkshopCase{"LookupFails", "VALWorkshop", E_FAIL, 1, 0, kSearch}),
    [](const ::testing::TestParamInfo<ZORWorkshopCase>& iInfo) { return iInfo.param.Name; });

TEST_F(ZORFilterSelectionListTest, InVALWorkshopTheLeafIsNotSearched) {
  ZORPLMCustomizationServices::SetCurrentWorkshop("VALWorkshop");
  ZORTestProductObject* pFather = selection.Assembly("Father", ZORAnswersSelectable);
  // The leaf answers both interfaces, so a search would have found it whichever one it asked for.
  ZORTestProductObject* pLeaf = selection.Part("Leaf", ZORAnswersSelectable | ZORAnswersNavRepInstance);
  selection.AddPath({selection.Assembly("Root"), pFather, pLeaf});
  // Counting starts here, so the numbers below belong to the call and not to the building of the
  // selection.
  selection.ClearQueries();

  EXPECT_EQ(S_OK, Filter(1, 1));

  EXPECT_EQ((ZORNames{"Father:Selectable"}), DescribeFaces(selection, pObjects));
  EXPECT_EQ(0, pLeaf->GetQueryCount());
  EXPECT_EQ(1, pFather->GetQueryCount(IID_ZORITestSelectable));
  // NavRepInstanceFirst was passed as 1, yet the father is not asked for it: the flag plays a part
  // in the search but not in the father query.
  EXPECT_EQ(0, pFather->GetQueryCount(IID_ZORIPLMNavRepInstance));
}

struct ZORNavRepCase {
  const char* Name;
  unsigned Top, Middle, Leaf;
  unsigned char NavRepInstanceFirst;
  const char* Found;  // "" when the path is left out
};

std::ostream& operator<<(std::ostream& ioStream, const ZORNavRepCase& iCase) { return ioStream << iCase.Name; }

class ZORFilterSelectionListNavRep : public ZORFilterSelectionListTest,
                                     public ::testing::WithParamInterface<ZORNavRepCase> {};

// The whole path is searched for a rep instance before the filter's interface is tried. In
// RepAtTopBeatsNearerSelectable the search passes Middle, which is nearer the leaf and selectable,
// and takes Top; without the flag Middle is the one found.
TEST_P(ZORFilterSelectionListNavRep, LooksForTheRepInstanceFirstWhenAsked) {
  const ZORNavRepCase& test = GetParam();
  ZORTestProductObject* pLeaf = selection.Part("Leaf", test.Leaf);
  selection.AddPath({selection.Assembly("Top", test.Top), selection.Assembly("Middle", test.Middle), pLeaf});
  selection.ClearQueries();

  EXPECT_EQ(S_OK, Filter(0, test.NavRepInstanceFirst));

  EXPECT_TRUE(reports.HasNone());
  ZORNames expected;
  // For a path that is left out the expected list stays empty.
  if (*test.Found) expected.push_back(test.Found);
  EXPECT_EQ(expected, DescribeFaces(selection, pObjects));
  // A rep instance found first spares the search for the filter's interface.
  bool bRepInstanceFound = std::string(test.Found).find(":NavRep") != std::string::npos;
  for (ZORTestProductObject* pObject : selection.GetObjects()) {
    if (bRepInstanceFound) {
      EXPECT_EQ(0, pObject->GetQueryCount(IID_ZORITestSelectable)) << pObject->GetTestName();
    }
    // Without the flag the rep interface must not be asked for at all, even where an object would
    // answer it.
    if (!test.NavRepInstanceFirst) {
      EXPECT_EQ(0, pObject->GetQueryCount(IID_ZORIPLMNavRepInstance)) << pObject->GetTestName();
    }
  }
}

const unsigned kRep = ZORAnswersNavRepInstance;
const unsigned kSel = ZORAnswersSelectable;

// The first two cases, and likewise the two RepAtTop cases, have the same objects and differ in
// the flag alone, so the flag must account for the different result.
INSTANTIATE_TEST_SUITE_P(
    Cases, ZORFilterSelectionListNavRep,
    ::testing::Values(ZORNavRepCase{"RepAboveSelectableLeaf", kSel, kRep, kSel, 1, "Middle:NavRep"},
                      ZORNavRepCase{"RepAboveSelectableLeafNotAsked", kSel, kRep, kSel, 0, "Leaf:Selectable"},
                      ZORNavRepCase{"AnyNonZeroFlagAsks", kSel, kRep, kSel, 255, "Middle:NavRep"},
                      ZORNavRepCase{"RepAtTopBeatsNearerSelectable", kRep, kSel, 0, 1, "Top:NavRep"},
                      ZORNavRepCase{"RepAtTopNotAsked", kRep, kSel, 0, 0, "Middle:Selectable"},
                      ZORNavRepCase{"NoRepFallsBackToTheInterface", 0, 0, kSel, 1, "Leaf:Selectable"},
                      ZORNavRepCase{"RepOnlyNotAskedIsLeftOut", 0, kRep, 0, 0, ""},
                      ZORNavRepCase{"NothingAnswers", 0, 0, 0, 1, ""}),
    [](const ::testing::TestParamInfo<ZORNavRepCase>& iInfo) { return iInfo.param.Name; });

TEST_F(ZORFilterSelectionListTest, PathsWhereNothingAnswersAreLeftOut) {
  ZORTestProductObject* pRoot = selection.Assembly("Root");
  selection.AddPath({pRoot, selection.Part("A")});
  selection.AddPath({pRoot, selection.Part("B")});
  PutCursorsAtLeaf(selection.GetList());
  // The zero checked below shows that a path is cloned once its search has found something, not
  // beforehand.
  ZORCensusSnapshot before;

  // The parts here answer the selectable interface, so the call asks for one that none of the
  // objects answers.
  EXPECT_EQ(S_OK, Filter(0, 0, IID_ZORITestUnanswered));

  EXPECT_TRUE(reports.HasNone());
  EXPECT_EQ(0, pObjects->Size());
  EXPECT_EQ(0, pPaths->Size());
  EXPECT_EQ(0u, ZORLeakCount(before));
  // The cursors were put at the leaf, so a search that finds nothing must also bring them back to
  // the top.
  EXPECT_TRUE(CursorsAtTop(&selection.GetList()));
}

struct ZORServiceCase {
  const char* Name;
  // When false, the lookup answers an empty name and E_FAIL, and Result must be E_FAIL as well
  // because the tests expect it back from the filter.
  bool SetWorkshop;
  HRESULT Result;
};

std::ostream& operator<<(std::ostream& ioStream, const ZORServiceCase& iCase) { return ioStream << iCase.Name; }

class ZORFilterSelectionListService : public ZORFilterSelectionListTest,
                                      public ::testing::WithParamInterface<ZORServiceCase> {
 protected:
  void SetUp() override {
    ZORFilterSelectionListTest::SetUp();
    if (GetParam().SetWorkshop)
      ZORPLMCustomizationServices::SetCurrentWorkshop("Design", GetParam().Result);
    else
      ZORPLMCustomizationServices::SetCurrentWorkshop("", E_FAIL);
  }
};

// A failing return code does not mean that there is nothing to release: both lists are handed out
// whatever the lookup answered.
TEST_P(ZORFilterSelectionListService, AnEmptySelectionGivesTwoEmptyListsAndTheLookupResult) {
  EXPECT_EQ(GetParam().Result, Filter());
  EXPECT_TRUE(reports.HasNone());
  ASSERT_NE(pObjects, nullptr);
  ASSERT_NE(pPaths, nullptr);
  EXPECT_EQ(0, pObjects->Size());
  EXPECT_EQ(0, pPaths->Size());
}

// The lookup's failure does not stop the walk. The outputs are as full as with S_OK, and the code
// comes back unchanged.
TEST_P(ZORFilterSelectionListService, TheLookupResultComesBackWithFilledOutputs) {
  ZORTestProductObject* pRoot = selection.Assembly("Root");
  selection.AddPath({pRoot, selection.Part("A")});
  selection.AddPath({pRoot, selection.Part("B")});

  EXPECT_EQ(GetParam().Result, Filter());

  EXPECT_TRUE(reports.HasNone());
  EXPECT_EQ((ZORNames{"B", "A"}), ZORDescribeList(pObjects));
  ExpectClonesOf({2, 1});
}

// S_FALSE is a success code that differs from S_OK. It shows that the lookup's answer is passed on
// as it is and not reduced to success or failure.
INSTANTIATE_TEST_SUITE_P(Answers, ZORFilterSelectionListService,
                         ::testing::Values(ZORServiceCase{"Succeeds", true, S_OK},
                                           ZORServiceCase{"NoCurrentWorkshop", false, E_FAIL},
                                           ZORServiceCase{"OtherFailure", true, E_OUTOFMEMORY},
                                           ZORServiceCase{"SuccessOtherThanOk", true, S_FALSE}),
                         [](const ::testing::TestParamInfo<ZORServiceCase>& iInfo) { return iInfo.param.Name; });

// The walk goes from position 3 down to 1, so a null at 3 leaves nothing, at 2 leaves P3, and at 1
// leaves P3 and P2.
struct ZORNullPathCase {
  int NullPosition;
  bool LookupFails;
  ZORNames Objects;  // from the positions after the null one
};

std::ostream& operator<<(std::ostream& ioStream, const ZORNullPathCase& iCase) {
  return ioStream << "null at " << iCase.NullPosition << (iCase.LookupFails ? ", lookup fails" : "");
}

class ZORFilterSelectionListNullPath : public ZORFilterSelectionListTest,
                                       public ::testing::WithParamInterface<ZORNullPathCase> {};

TEST_P(ZORFilterSelectionListNullPath, StopsTheWalkAndKeepsWhatCameBefore) {
  const ZORNullPathCase& test = GetParam();
  // The lookup answers E_FAIL here, yet E_INVALIDARG is expected below: the code of the null path
  // replaces that of the lookup.
  if (test.LookupFails) ZORPLMCustomizationServices::SetCurrentWorkshop("", E_FAIL);
  ZORTestProductObject* pRoot = selection.Assembly("Root");
  const char* names[] = {"P1", "P2", "P3"};
  // The entry of the null position stays null. The loop at the end stops before that position, so
  // it does not dereference it.
  ZORTestProductObject* pLeaves[3] = {};
  for (int position = 1; position <= 3; ++position) {
    if (position == test.NullPosition) {
      selection.AddNullPath();
    } else {
      pLeaves[position - 1] = selection.Part(names[position - 1]);
      selection.AddPath({pRoot, pLeaves[position - 1]});
    }
  }
  PutCursorsAtLeaf(selection.GetList());
  selection.ClearQueries();

  EXPECT_EQ(E_INVALIDARG, Filter());

  EXPECT_TRUE(reports.HasSingle(ZORPointerReporter, "pPath"));
  EXPECT_EQ(test.Objects, ZORDescribeList(pObjects));
  ASSERT_NE(pPaths, nullptr);
  // Even a walk that was cut short leaves the two lists the same length, so each object still has
  // its path.
  EXPECT_EQ(pObjects->Size(), pPaths->Size());
  // Nothing before the null position is looked at.
  for (int position = 1; position < test.NullPosition; ++position) {
    ZORPathElement* pPath = selection.GetList()[position];
    // A path has two elements, so its cursor must still be at 1, where PutCursorsAtLeaf left it.
    EXPECT_EQ(pPath->GetSize() - 1, pPath->GetCursorPosition()) << names[position - 1];
    EXPECT_EQ(0, pLeaves[position - 1]->GetQueryCount()) << names[position - 1];
  }
}

INSTANTIATE_TEST_SUITE_P(Positions, ZORFilterSelectionListNullPath,
                         ::testing::Values(ZORNullPathCase{3, false, {}}, ZORNullPathCase{2, false, {"P3"}},
                                           ZORNullPathCase{1, false, {"P3", "P2"}}, ZORNullPathCase{2, true, {"P3"}}));

// One set output is enough for a refusal. Both null is missing from the cases because that is the
// one state the call accepts.
struct ZOROutputsOnEntryCase {
  bool ObjectsGiven, PathsGiven;
};

std::ostream& operator<<(std::ostream& ioStream, const ZOROutputsOnEntryCase& iCase) {
  return ioStream << "objects " << (iCase.ObjectsGiven ? "set" : "null") << ", paths "
                  << (iCase.PathsGiven ? "set" : "null");
}

class ZORFilterSelectionListOutputs : public ZORFilterSelectionListTest,
                                      public ::testing::WithParamInterface<ZOROutputsOnEntryCase> {};

TEST_P(ZORFilterSelectionListOutputs, RefusesOutputsThatAreNotNullAndTouchesNothing) {
  ZORTestProductObject* pLeaf = selection.Part("Leaf");
  selection.AddPath({selection.Assembly("Root"), pLeaf});
  selection.AddNullPath();  // a later fault must not be the one reported
  PutCursorsAtLeaf(selection.GetList());
  selection.ClearQueries();
  ZORListPtrZORBaseUnknown callersObjects;
  ZORListPtrZORPathElement callersPaths;
  // One entry here and none in the path list, so the sizes checked after the call would show both
  // an emptied list and an added entry.
  callersObjects.Append(pLeaf->AsSelectable());
  ZORListPtrZORBaseUnknown* pGivenObjects = GetParam().ObjectsGiven ? &callersObjects : nullptr;
  ZORListPtrZORPathElement* pGivenPaths = GetParam().PathsGiven ? &callersPaths : nullptr;
  // The arguments are passed by reference, so copies go into the call and the given pointers stay
  // behind for comparison.
  ZORListPtrZORBaseUnknown* pObjectsArgument = pGivenObjects;
  ZORListPtrZORPathElement* pPathsArgument = pGivenPaths;
  // Read right before the call, since building the selection and the lists allocates too. The same
  // number afterwards means that neither an output list nor a clone was made.
  unsigned long allocations = ZORGetAllocationRequestCount();

  // Called directly and not through Filter, which would pass the fixture's own null pointers. The
  // lists given here live on the stack and must not reach the fixture's TearDown.
  EXPECT_EQ(E_INVALIDARG, ZORPLMCompFilterUtilities::FilterSelectionList(selection.GetList(), IID_ZORITestSelectable,
                                                                         pObjectsArgument, pPathsArgument, 0, 0));

  EXPECT_TRUE(reports.HasSingle(ZORTrueReporter, "NULL==opFilteredObjectList && NULL==opFilteredInputObjectList"));
  EXPECT_EQ(pGivenObjects, pObjectsArgument);
  EXPECT_EQ(pGivenPaths, pPathsArgument);
  EXPECT_EQ(1, callersObjects.Size());
  EXPECT_EQ(0, callersPaths.Size());
  EXPECT_EQ(allocations, ZORGetAllocationRequestCount());
  EXPECT_EQ(0, pLeaf->GetQueryCount());
  EXPECT_EQ(1, selection.GetList()[1]->GetCursorPosition());
}

INSTANTIATE_TEST_SUITE_P(Entries, ZORFilterSelectionListOutputs,
                         ::testing::Values(ZOROutputsOnEntryCase{true, false}, ZOROutputsOnEntryCase{false, true},
                                           ZOROutputsOnEntryCase{true, true}));

class ZORFilterSelectionListFaults : public ZORFilterSelectionListTest,
                                     public ::testing::WithParamInterface<ZORAllocationFaultInjector::Repeat> {};

TEST_P(ZORFilterSelectionListFaults, EveryAllocationFailureIsReportedAndLeavesTheCallerWhatWasBuilt) {
  // Walk: D kept, A kept, B kept, A left out as found already. Allocations:
  // the object list, the path list, then one clone per kept path.
  ZORTestProductObject* pRoot = selection.Assembly("Root");
  ZORTestProductObject* pA = selection.Part("A");
  ZORTestProductObject* pB = selection.Part("B");
  ZORTestProductObject* pD = selection.Part("D");
  selection.AddPath({pRoot, pA});
  selection.AddPath({pRoot, pB});
  selection.AddPath({pRoot, pA});
  selection.AddPath({pRoot, pD});
  const ZORNames all = {"D", "A", "B"};
  // Read once the selection is built, so just the differences count below. A is on two paths and
  // starts one hold higher than B and D.
  const unsigned long baseA = ZORHoldCount(pA->AsUnknown());
  const unsigned long baseB = ZORHoldCount(pB->AsUnknown());
  const unsigned long baseD = ZORHoldCount(pD->AsUnknown());
  ZORCensusSnapshot before;

  int runsWithFault = ZORForEachAllocationFault(GetParam(), [&](int iFailing, ZORAllocationFaultInjector& ioFaults) {
    SCOPED_TRACE("allocation " + std::to_string(iFailing) + " fails");
    reports.Clear();
    HRESULT rc = Filter();
    // Switched off before the checks, so that no allocation of theirs is made to fail.
    ioFaults.Disarm();
    // No allocation failed in this run, so the fault lay beyond the last one and the complete
    // result is expected.
    if (ioFaults.GetFailureCount() == 0) {
      EXPECT_EQ(S_OK, rc);
      EXPECT_TRUE(reports.HasNone());
      EXPECT_EQ(all, ZORDescribeList(pObjects));
    } else if (iFailing == 1) {
      EXPECT_EQ(E_FAIL, rc);
      EXPECT_TRUE(reports.HasSingle(ZORPointerReporter, "opFilteredObjectList"));
      EXPECT_EQ(nullptr, pObjects);
      // Still null even when that one allocation alone fails: the call stops at the first list and
      // does not go on to make the second.
      EXPECT_EQ(nullptr, pPaths);
    } else if (iFailing == 2) {
      EXPECT_EQ(E_FAIL, rc);
      EXPECT_TRUE(reports.HasSingle(ZORPointerReporter, "opFilteredInputObjectList"));
      // The object list made before the failure stays with the caller, who must release it
      // although the call returned E_FAIL.
      ASSERT_NE(nullptr, pObjects);
      EXPECT_EQ(0, pObjects->Size());
      EXPECT_EQ(nullptr, pPaths);
    } else {
      EXPECT_EQ(E_FAIL, rc);
      EXPECT_TRUE(reports.HasSingle(ZORPointerReporter, "pClonedPath"));
      // Allocations 1 and 2 are the lists, so allocation 3 is the clone for D. If the fourth
      // fails, 4 - 3 = 1 entry remains, D; if the fifth fails, D and A remain.
      ZORNames built(all.begin(), all.begin() + (iFailing - 3));
      EXPECT_EQ(built, ZORDescribeList(pObjects));
      ASSERT_NE(nullptr, pPaths);
      EXPECT_EQ(static_cast<int>(built.size()), pPaths->Size());
    }
    // What the caller holds is all there is: one hold per object entry and
    // per clone. The object whose clone failed got its hold back.
    auto handedOut = [&](const char* iName) {
      ZORNames names = ZORDescribeList(pObjects);
      return std::find(names.begin(), names.end(), iName) != names.end() ? 2u : 0u;
    };
    // With the fifth allocation failing, D and A stand 2 above their base and B is back at its
    // own. A's second path adds nothing, as A has been found by then.
    EXPECT_EQ(baseA + handedOut("A"), ZORHoldCount(pA->AsUnknown()));
    EXPECT_EQ(baseB + handedOut("B"), ZORHoldCount(pB->AsUnknown()));
    EXPECT_EQ(baseD + handedOut("D"), ZORHoldCount(pD->AsUnknown()));
    // Given up before the leak count, which must come to zero, and before the next run, which
    // needs both outputs null again.
    ZORGiveUpObjectList(pObjects);
    ZORGiveUpPathList(pPaths);
    EXPECT_EQ(0u, ZORLeakCount(before));
  });

  // Two lists and three clones make five. A sixth would mean that the repeated path of A had been
  // cloned before it was left out.
  EXPECT_EQ(5, runsWithFault);
}

INSTANTIATE_TEST_SUITE_P(Repeats, ZORFilterSelectionListFaults,
                         ::testing::Values(ZORAllocationFaultInjector::Once, ZORAllocationFaultInjector::FromThenOn),
                         [](const ::testing::TestParamInfo<ZORAllocationFaultInjector::Repeat>& iInfo) {
                           return iInfo.param == ZORAllocationFaultInjector::Once ? "Once" : "FromThenOn";
                         });
}  // namespace
