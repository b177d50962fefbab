// The filters that thin the shading inputs in place: ghosted items out, or
// terminal items only with their counts of depth-1 items.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ZORListPtrZORBaseUnknown.h"
#include "ZORListValZORBaseUnknown_var.h"
#include "ZORPLMCompShadingUtilities.h"
#include "ZORRawCollint.h"
#include "ZORTestHolds.h"
#include "ZORTestReports.h"
#include "ZORTestVisuComponent.h"

namespace {
// The reports carry the text of the failed check, so these strings must match the conditions in
// the filters character for character.
const char* const _GhostSizeCheck = "nbioShadingInput==nbioShadingVisu";
const char* const _TerminalSizeCheck =
    "nbioShadingInput==nbioShadingVisu && nbioShadingInput==nbioShadingNumberChildren && "
    "nbioShadingInput==nbioShadingDepthInTree";

// One item of the shading lists.
struct ZORItemSpec {
  const char* Name;
  // Zero children makes an item terminal, so an item left at the defaults is kept by the terminal
  // filter.
  int NumberOfChildren = 0;
  int Depth = 1;
  bool HasVisu = true;
  bool Navigable = true;  // the item's object answers the compass 3D navigation
  // The flag the object writes when asked; any value other than 0 counts as ghosted.
  int Ghosted = 0;
  // The result returned along with the flag. A failure makes the filter ignore the flag.
  HRESULT GhostResult = S_OK;
};

ZORItemSpec Item(const char* iName) {
  ZORItemSpec item;
  item.Name = iName;
  return item;
}

// Sets what the terminal filter reads, depth and number of children; the ghost fields keep their
// defaults.
ZORItemSpec TreeItem(const char* iName, int iDepth, int iNumberOfChildren, bool iHasVisu = true) {
  ZORItemSpec item = Item(iName);
  item.Depth = iDepth;
  item.NumberOfChildren = iNumberOfChildren;
  item.HasVisu = iHasVisu;
  return item;
}

// iNavigable false gives an object without the interface through which the filter asks for the
// flag, so iGhosted then has no effect.
ZORItemSpec GhostItem(const char* iName, int iGhosted, HRESULT iResult = S_OK, bool iNavigable = true) {
  ZORItemSpec item = Item(iName);
  item.Ghosted = iGhosted;
  item.GhostResult = iResult;
  item.Navigable = iNavigable;
  return item;
}

// Goes from an interface pointer back to the test component to read its name. A null entry reads
// "<null>", the same text the terminal test expects for a kept item without a visu component.
std::string NameOf(const ZORBaseUnknown* ipObject) {
  if (!ipObject) return "<null>";
  const ZORTestVisuComponent* pComponent = dynamic_cast<const ZORTestVisuComponent*>(ZORGetBaseObject(ipObject));
  return pComponent ? pComponent->GetName() : ipObject->IsA();
}

// The parallel shading lists of a set of items, as a caller holds them: the
// input list holds each item's object, the visu list owns one hold on each
// visu component. The test keeps its own hold on every object and visu
// component, so it can look at their holds after a filter.
class ZORShadingLists {
 public:
  // Fills the four lists in step, one entry per item in each, since the filters pair them by
  // position.
  explicit ZORShadingLists(const std::vector<ZORItemSpec>& iItems) {
    for (const ZORItemSpec& item : iItems) {
      ZORTestVisuComponent* pObject =
          new ZORTestVisuComponent(item.Name, item.Navigable ? ZORVisuAnswersNav3D : ZORVisuAnswersGeoVisuOnly);
      pObject->SetGhosted(item.Ghosted);
      pObject->SetIsGhostedResult(item.GhostResult);
      // The hold from new stays with _Objects; the Append below adds the hold of the input list.
      _Objects.push_back(pObject);
      Input.Append(pObject->AsUnknown());
      ZORTestVisuComponent* pVisu = nullptr;
      if (item.HasVisu) {
        pVisu = new ZORTestVisuComponent((std::string(item.Name) + "Visu").c_str(), ZORVisuAnswersGeoVisuOnly);
        // Visu stores plain pointers, so the hold it owns is taken by hand. The one from new
        // belongs to _Visus.
        pVisu->AddRef();
        _Visus.push_back(pVisu);
      }
      // An item without a visu component still gets an entry, a null one, or the later items would
      // shift against the input list.
      Visu.Append(pVisu ? pVisu->AsVisu() : nullptr);
      NumberOfChildren.Append(item.NumberOfChildren);
      Depth.Append(item.Depth);
    }
  }

  // Gives back the holds of what is still in the lists, then the test's own. It reads the lists as
  // the filter left them, so an entry the filter removed must have had its visu hold released
  // there.
  ~ZORShadingLists() {
    for (int position = 1; position <= Visu.Size(); ++position)
      if (Visu[position]) Visu[position]->Release();
    Input.RemoveAll();
    for (ZORTestVisuComponent* pVisu : _Visus) pVisu->Release();
    for (ZORTestVisuComponent* pObject : _Objects) pObject->Release();
  }
  // A copy would release the same holds a second time in its destructor.
  ZORShadingLists(const ZORShadingLists&) = delete;
  ZORShadingLists& operator=(const ZORShadingLists&) = delete;

  std::vector<std::string> InputNames() const {
    std::vector<std::string> names;
    for (int position = 1; position <= Input.Size(); ++position) names.push_back(NameOf(Input[position]));
    return names;
  }
  std::vector<std::string> VisuNames() const {
    std::vector<std::string> names;
    for (int position = 1; position <= Visu.Size(); ++position) names.push_back(NameOf(Visu[position]));
    return names;
  }
  // Copies the entries into a vector, which the test macros can compare and print.
  static std::vector<int> Values(const ZORRawCollint& iList) {
    std::vector<int> values;
    for (int position = 1; position <= iList.Size(); ++position) values.push_back(iList[position]);
    return values;
  }

  // Every object and visu component carries the test's hold, plus the
  // list's while its item is kept; none carries more.
  void ExpectHoldsOfKept(const std::vector<std::string>& iKept) const {
    // Items are matched by name, so the names within one set of items must differ.
    auto isKept = [&](const std::string& iName) {
      for (const std::string& kept : iKept)
        if (kept == iName) return true;
      return false;
    };
    // Two holds are the test's and the list's, one is the test's alone. An item taken out of the
    // list without its hold being released would still show two.
    for (ZORTestVisuComponent* pObject : _Objects)
      EXPECT_EQ(isKept(pObject->GetName()) ? 2u : 1u, ZORHoldCount(pObject->AsUnknown())) << pObject->GetName();
    for (ZORTestVisuComponent* pVisu : _Visus) {
      std::string name = pVisu->GetName();
      // Cuts the four letters of "Visu" off the end: "FirstVisu" is looked up as "First".
      EXPECT_EQ(isKept(name.substr(0, name.size() - 4)) ? 2u : 1u, ZORHoldCount(pVisu->AsUnknown())) << name;
    }
  }

  // Adds up the calls over all objects, so 0 proves that the filter asked none of them.
  int IsGhostedCalls() const {
    int calls = 0;
    for (ZORTestVisuComponent* pObject : _Objects) calls += pObject->GetIsGhostedCallCount();
    return calls;
  }

  // The four lists are public because the tests pass them to the filters by reference and also
  // change their sizes.
  ZORListValZORBaseUnknown_var Input;
  ZORListPtrZORBaseUnknown Visu;
  ZORRawCollint NumberOfChildren;
  ZORRawCollint Depth;

 private:
  std::vector<ZORTestVisuComponent*> _Objects;
  // Holds no entry for an item without a visu component, so its indexes do not follow those of
  // _Objects or Visu.
  std::vector<ZORTestVisuComponent*> _Visus;
};

// Usable only where each named item has a visu component, as it never gives "<null>".
std::vector<std::string> VisuNamesOf(const std::vector<std::string>& iNames) {
  std::vector<std::string> names;
  for (const std::string& name : iNames) names.push_back(name + "Visu");
  return names;
}
}  // namespace

// ---------------------------------------------------------------------------
// FilterGhostedGeometryForShading, two lists
// ---------------------------------------------------------------------------

TEST(ZORFilterGhostedGeometry, KeepsWhatIsNotSurelyGhostedAndRemovesWhatIs) {
  struct Case {
    const char* Name;
    ZORItemSpec Candidate;
    // Whether the candidate must go. It does when its object is navigable, IsGhosted does not fail
    // and the flag is not 0; S_FALSE is a success code, so its flag counts.
    bool Removed;
  };
  // A failing IsGhosted still writes its flag: only the result says that
  // the flag is not to be used.
  const Case cases[] = {
      {"NotNavigable", GhostItem("Candidate", 1, S_OK, false), false},
      {"IsGhostedFails", GhostItem("Candidate", 1, E_FAIL), false},
      {"FlagZero", GhostItem("Candidate", 0), false},
      {"FlagOne", GhostItem("Candidate", 1), true},
      {"FlagMinusOne", GhostItem("Candidate", -1), true},
      {"FlagTwo", GhostItem("Candidate", 2), true},
      {"PositiveResult", GhostItem("Candidate", 1, S_FALSE), true},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.Name);
    // The candidate stands between two items that stay, so taking out the wrong position, or
    // different ones in the two lists, shows up in the names.
    ZORShadingLists lists({GhostItem("Before", 0), test.Candidate, GhostItem("After", 0)});
    ZORReportRecorder reports;

    EXPECT_EQ(S_OK, ZORPLMCompShadingUtilities::FilterGhostedGeometryForShading(lists.Input, lists.Visu));

    EXPECT_TRUE(reports.HasNone());
    const std::vector<std::string> kept = test.Removed ? std::vector<std::string>{"Before", "After"}
                                                       : std::vector<std::string>{"Before", "Candidate", "After"};
    EXPECT_EQ(kept, lists.InputNames());
    EXPECT_EQ(VisuNamesOf(kept), lists.VisuNames());
    // Names alone would not show a hold that was kept or released wrongly, so the counts are
    // checked too.
    lists.ExpectHoldsOfKept(kept);
  }
}

TEST(ZORFilterGhostedGeometry, RemovesAdjacentGhostedItemsAndKeepsTheOthersInOrder) {
  // Three and Four are neighbours: a walk that removed Three and then stepped on would pass over
  // Four, which had moved into its place.
  ZORShadingLists lists(
      {GhostItem("One", 0), GhostItem("Two", 0), GhostItem("Three", 1), GhostItem("Four", 1), GhostItem("Five", 0)});

  EXPECT_EQ(S_OK, ZORPLMCompShadingUtilities::FilterGhostedGeometryForShading(lists.Input, lists.Visu));

  const std::vector<std::string> kept = {"One", "Two", "Five"};
  EXPECT_EQ(kept, lists.InputNames());
  EXPECT_EQ(VisuNamesOf(kept), lists.VisuNames());
  lists.ExpectHoldsOfKept(kept);
  // Five calls for five items: removals make the filter neither skip an item nor ask one again.
  EXPECT_EQ(5, lists.IsGhostedCalls());
}

TEST(ZORFilterGhostedGeometry, RemovesEverythingWhenAllAreGhostedAndAnItemWithoutVisuComponent) {
  // The visu entry of this item is null while its object is ghosted, so the filter has to remove
  // the pair without a visu component to release.
  ZORItemSpec withoutVisu = GhostItem("NoVisu", 1);
  withoutVisu.HasVisu = false;
  ZORShadingLists lists({GhostItem("First", 1), withoutVisu, GhostItem("Last", 3)});

  EXPECT_EQ(S_OK, ZORPLMCompShadingUtilities::FilterGhostedGeometryForShading(lists.Input, lists.Visu));

  EXPECT_EQ(0, lists.Input.Size());
  EXPECT_EQ(0, lists.Visu.Size());
  lists.ExpectHoldsOfKept({});
}

TEST(ZORFilterGhostedGeometry, RefusesListsOfDifferentSizesWithoutTouchingThem) {
  ZORShadingLists lists({GhostItem("First", 1), GhostItem("Second", 1)});
  // Three visu entries against two objects. The extra one is null and so adds no hold to account
  // for.
  lists.Visu.Append(nullptr);
  ZORReportRecorder reports;

  EXPECT_EQ(E_INVALIDARG, ZORPLMCompShadingUtilities::FilterGhostedGeometryForShading(lists.Input, lists.Visu));

  EXPECT_TRUE(reports.HasSingle(ZORTrueReporter, _GhostSizeCheck));
  EXPECT_EQ(2, lists.Input.Size());
  EXPECT_EQ(3, lists.Visu.Size());
  // Both objects are ghosted, yet none was asked: the sizes are compared before the walk starts.
  EXPECT_EQ(0, lists.IsGhostedCalls());
  lists.ExpectHoldsOfKept({"First", "Second"});
}

TEST(ZORFilterGhostedGeometry, EmptyListsAndNullObjectsAreNoFailure) {
  ZORShadingLists lists({});
  ZORReportRecorder reports;
  EXPECT_EQ(S_OK, ZORPLMCompShadingUtilities::FilterGhostedGeometryForShading(lists.Input, lists.Visu));

  // An item whose object handle is null stays, like any object without
  // the navigation interface.
  lists.Input.Append(static_cast<ZORBaseUnknown*>(nullptr));
  // Keeps the two lists at one entry each; without it the call would be refused for its sizes.
  lists.Visu.Append(nullptr);
  EXPECT_EQ(S_OK, ZORPLMCompShadingUtilities::FilterGhostedGeometryForShading(lists.Input, lists.Visu));
  EXPECT_EQ(1, lists.Input.Size());
  EXPECT_EQ(1, lists.Visu.Size());
  EXPECT_TRUE(reports.HasNone());
}

// ---------------------------------------------------------------------------
// FilterGhostedGeometryForShading, five lists
// ---------------------------------------------------------------------------

TEST(ZORFilterGhostedGeometryOfTree, ChangesNothingAndChecksNothing) {
  // The first item would be removed by the two-list form, so its staying shows that this form does
  // not filter.
  ZORShadingLists lists({GhostItem("Ghost", 1), GhostItem("Shown", 0)});
  lists.Depth.Append(7);  // sizes differ on purpose
  ZORRawCollint depthOneCount;
  depthOneCount.Append(42);
  ZORReportRecorder reports;

  EXPECT_EQ(S_OK, ZORPLMCompShadingUtilities::FilterGhostedGeometryForShading(
                      lists.Input, lists.Visu, lists.NumberOfChildren, lists.Depth, depthOneCount));

  EXPECT_TRUE(reports.HasNone());
  EXPECT_EQ((std::vector<std::string>{"Ghost", "Shown"}), lists.InputNames());
  EXPECT_EQ(2, lists.Visu.Size());
  EXPECT_EQ(3, lists.Depth.Size());
  // The old count survives, whereas FilterTerminalGeometryForShading empties this list.
  EXPECT_EQ(std::vector<int>{42}, ZORShadingLists::Values(depthOneCount));
  EXPECT_EQ(0, lists.IsGhostedCalls());
  lists.ExpectHoldsOfKept({"Ghost", "Shown"});
}

// ---------------------------------------------------------------------------
// FilterTerminalGeometryForShading
// ---------------------------------------------------------------------------

namespace {
struct ZORTerminalCase {
  const char* Name;
  std::vector<ZORItemSpec> Items;
  // Names of the items left, in their original order.
  std::vector<std::string> Kept;
  // One count per kept item: the depth-1 items from its own position to the end of the original
  // list, itself and removed items included.
  std::vector<int> DepthOneCount;
};

class ZORFilterTerminalGeometry : public ::testing::TestWithParam<ZORTerminalCase> {};

std::string TerminalCaseName(const ::testing::TestParamInfo<ZORTerminalCase>& iInfo) { return iInfo.param.Name; }

// In WorkedExample, B and C have only D at depth 1 from their places on, hence 1 and 1 although D
// is removed; E has none, hence 0. In AllTerminal, A counts A, C and E, which gives 3, and B
// counts C and E, which gives 2. The -1 in NoneTerminal shows that only exactly 0 children is
// terminal.
const ZORTerminalCase _TerminalCases[] = {
    // Depths 1, 2, 2, 1, 2 and numbers of children 2, 0, 0, 1, 0.
    {"WorkedExample",
     {TreeItem("A", 1, 2), TreeItem("B", 2, 0), TreeItem("C", 2, 0), TreeItem("D", 1, 1), TreeItem("E", 2, 0)},
     {"B", "C", "E"},
     {1, 1, 0}},
    {"AllTerminal",
     {TreeItem("A", 1, 0), TreeItem("B", 2, 0), TreeItem("C", 1, 0), TreeItem("D", 3, 0), TreeItem("E", 1, 0)},
     {"A", "B", "C", "D", "E"},
     {3, 2, 2, 1, 1}},
    {"NoneTerminal", {TreeItem("A", 1, 1), TreeItem("B", 1, 4), TreeItem("C", 2, -1)}, {}, {}},
    {"RemovedItemsWithoutVisuComponent",
     {TreeItem("A", 1, 3, false), TreeItem("B", 1, 0), TreeItem("C", 2, 1, false), TreeItem("D", 1, 0, false)},
     {"B", "D"},
     {2, 1}},
    {"DepthsOtherThanOneAreNotCounted",
     {TreeItem("A", 0, 0), TreeItem("B", -1, 0), TreeItem("C", 11, 0)},
     {"A", "B", "C"},
     {0, 0, 0}},
    {"Empty", {}, {}, {}},
};
}  // namespace

TEST_P(ZORFilterTerminalGeometry, KeepsTheTerminalItemsWithTheirDepthOneCounts) {
  const ZORTerminalCase& test = GetParam();
  ZORShadingLists lists(test.Items);
  ZORRawCollint depthOneCount;
  // Old entries that the call must drop; left in, they would make the counts longer than the kept
  // items.
  depthOneCount.Append(99);  // discarded
  depthOneCount.Append(98);
  ZORReportRecorder reports;

  EXPECT_EQ(S_OK, ZORPLMCompShadingUtilities::FilterTerminalGeometryForShading(
                      lists.Input, lists.Visu, lists.NumberOfChildren, lists.Depth, depthOneCount));

  EXPECT_TRUE(reports.HasNone());
  EXPECT_EQ(test.Kept, lists.InputNames());
  // The expected values are looked up in the items of the case, so a case states only the names
  // and counts by hand.
  std::vector<std::string> keptVisus;
  std::vector<int> keptDepths, keptChildren;
  for (const std::string& name : test.Kept)
    for (const ZORItemSpec& item : test.Items)
      if (name == item.Name) {
        // D in RemovedItemsWithoutVisuComponent is kept with a null visu entry, which NameOf also
        // gives as "<null>".
        keptVisus.push_back(item.HasVisu ? name + "Visu" : "<null>");
        keptDepths.push_back(item.Depth);
        keptChildren.push_back(item.NumberOfChildren);
      }
  EXPECT_EQ(keptVisus, lists.VisuNames());
  // These two lists must be thinned at the same positions as the input list, or a kept item would
  // carry the values of another.
  EXPECT_EQ(keptChildren, ZORShadingLists::Values(lists.NumberOfChildren));
  EXPECT_EQ(keptDepths, ZORShadingLists::Values(lists.Depth));
  EXPECT_EQ(test.DepthOneCount, ZORShadingLists::Values(depthOneCount));
  lists.ExpectHoldsOfKept(test.Kept);
}

INSTANTIATE_TEST_SUITE_P(Cases, ZORFilterTerminalGeometry, ::testing::ValuesIn(_TerminalCases), TerminalCaseName);

TEST(ZORFilterTerminalGeometrySizes, RefusesAnyOtherListSizeButEmptiesTheCountsFirst) {
  struct Case {
    const char* Name;
    // How many entries each list differs by from the two of the input list; 0 leaves it equal.
    int ExtraVisu, ExtraChildren, ExtraDepth;
  };
  // In AllLonger the three other lists agree with each other at three entries, so this case fails
  // only if they are compared with the input list.
  const Case cases[] = {
      {"LongerVisuList", 1, 0, 0},    {"LongerChildrenList", 0, 1, 0}, {"LongerDepthList", 0, 0, 1},
      {"ShorterDepthList", 0, 0, -1}, {"AllLonger", 1, 1, 1},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.Name);
    // A has a child and would be removed by a run of the filter, so finding both names afterwards
    // shows that none took place.
    ZORShadingLists lists({TreeItem("A", 1, 1), TreeItem("B", 1, 0)});
    if (test.ExtraVisu > 0) lists.Visu.Append(nullptr);
    if (test.ExtraChildren > 0) lists.NumberOfChildren.Append(1);
    if (test.ExtraDepth > 0) lists.Depth.Append(1);
    if (test.ExtraDepth < 0) lists.Depth.RemovePosition(lists.Depth.Size());
    ZORRawCollint depthOneCount;
    depthOneCount.Append(5);
    ZORReportRecorder reports;

    EXPECT_EQ(E_INVALIDARG, ZORPLMCompShadingUtilities::FilterTerminalGeometryForShading(
                                lists.Input, lists.Visu, lists.NumberOfChildren, lists.Depth, depthOneCount));

    EXPECT_TRUE(reports.HasSingle(ZORTrueReporter, _TerminalSizeCheck));
    // The old entry is gone although the call failed: a caller cannot count on its former counts
    // after a size refusal.
    EXPECT_EQ(0, depthOneCount.Size());
    EXPECT_EQ((std::vector<std::string>{"A", "B"}), lists.InputNames());
    // The list keeps the wrong size it was given, 3 where an entry was added and 2 elsewhere.
    EXPECT_EQ(2 + test.ExtraChildren, lists.NumberOfChildren.Size());
    lists.ExpectHoldsOfKept({"A", "B"});
  }
}

// One int list given for two of the filter's int lists would lose its
// entries twice and no longer be parallel to the others: the call is
// refused before it touches any list, the counts included.
TEST(ZORFilterTerminalGeometrySizes, RefusesOneListGivenForTwoOfItsIntLists) {
  // The values serve as indexes into pLists, so their order must be that of its entries.
  enum IntList { Children, Depth, DepthOneCount };
  struct Case {
    // Text of the check expected to fail; each pair of lists has its own.
    const char* Expression;
    IntList First, Second;
  };
  const Case cases[] = {{"&ioShadingNumberChildren!=&ioShadingDepthInTree", Children, Depth},
                        {"&ioShadingNumberChildren!=&oShadingDepthOneCount", Children, DepthOneCount},
                        {"&ioShadingDepthInTree!=&oShadingDepthOneCount", Depth, DepthOneCount}};
  for (const Case& test : cases) {
    SCOPED_TRACE(test.Expression);
    // C has two children and would be removed by a run, which makes an unchanged list meaningful.
    ZORShadingLists lists({TreeItem("A", 1, 0), TreeItem("B", 2, 0), TreeItem("C", 1, 2)});
    ZORRawCollint depthOneCount;
    depthOneCount.Append(1);
    depthOneCount.Append(1);
    depthOneCount.Append(1);
    ZORRawCollint* pLists[3] = {&lists.NumberOfChildren, &lists.Depth, &depthOneCount};
    // Both parameters now refer to one list. For Depth and DepthOneCount the call gets the
    // children list once and the depth list twice, and the local depthOneCount not at all.
    pLists[test.Second] = pLists[test.First];
    // Taken after the lists are paired up and before the call. Where the counts share a list with
    // the children or depths, emptying them first would wipe that list, and the comparison below
    // would show it.
    const std::vector<std::vector<int>> before = {ZORShadingLists::Values(lists.NumberOfChildren),
                                                  ZORShadingLists::Values(lists.Depth),
                                                  ZORShadingLists::Values(depthOneCount)};
    ZORReportRecorder reports;

    EXPECT_EQ(E_INVALIDARG, ZORPLMCompShadingUtilities::FilterTerminalGeometryForShading(
                                lists.Input, lists.Visu, *pLists[Children], *pLists[Depth], *pLists[DepthOneCount]));

    EXPECT_TRUE(reports.HasSingle(ZORTrueReporter, test.Expression));
    EXPECT_EQ(before, (std::vector<std::vector<int>>{ZORShadingLists::Values(lists.NumberOfChildren),
                                                     ZORShadingLists::Values(lists.Depth),
                                                     ZORShadingLists::Values(depthOneCount)}));
    EXPECT_EQ((std::vector<std::string>{"A", "B", "C"}), lists.InputNames());
    // No hold was given up either: each object and visu component still has the list's hold
    // besides the test's.
    lists.ExpectHoldsOfKept({"A", "B", "C"});
  }
}
