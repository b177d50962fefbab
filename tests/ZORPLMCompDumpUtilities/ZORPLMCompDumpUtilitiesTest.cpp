// The path dump and the class-name text: what DumpPathElementOfLabel walks,
// asks, deletes and traces with the debug flag on and off, and what
// AddElementString appends.
#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <string>
#include <vector>

#include "ZORINavigateObject.h"
#include "ZORListPtrZORBaseUnknown.h"
#include "ZORListPtrZORPathElement.h"
#include "ZORPLMCompDumpUtilities.h"
#include "ZORPLMCompDumpUtilitiesTestAccess.h"
#include "ZORPLMCompFilterUtilities.h"
#include "ZORPathCursorCount.h"
#include "ZORPathElement.h"
#include "ZORRep.h"
#include "ZORTestHolds.h"
#include "ZORTestHooks.h"
#include "ZORTestNavigableObject.h"
#include "ZORTestTrace.h"
#include "ZORUnicodeString.h"

namespace {
const char* const _Topic = "ZORPLMCompDumpUtilities";

// A path of three elements, top down:
//   Root      navigation texts "Root", "/A.1"
//   Plain     no navigation interface
//   Leaf      navigation texts none (an empty list)
class ZORPathDump : public ::testing::Test {
 protected:
  void SetUp() override {
    _pRoot = Make("Root");
    _pRoot->AnswerNavigation({"Root", "/A.1"});
    _pPlain = Make("Plain");
    _pLeaf = Make("Leaf");
    _pLeaf->AnswerNavigation({});
    _pPath = new ZORPathElement();
    for (ZORTestNavigableObject* pObject : _Objects) _pPath->AddChildElement(pObject->AsUnknown());
  }

  void TearDown() override {
    _pPath->Release();
    for (ZORTestNavigableObject* pObject : _Objects) {
      // Checked before Release, which may give back the last hold and end the object.
      EXPECT_EQ(0, pObject->GetTextListsAlive()) << pObject->GetName() << ": navigation lists not deleted";
      pObject->Release();
    }
  }

  // The object goes into _Objects, whose order is the order of the path and of the count vectors
  // below, and TearDown releases it. The returned pointer carries no hold of its own.
  ZORTestNavigableObject* Make(const char* iName) {
    _Objects.push_back(new ZORTestNavigableObject(iName));
    return _Objects.back();
  }

  std::vector<int> NavigationQueries() const {
    std::vector<int> queries;
    for (ZORTestNavigableObject* pObject : _Objects) queries.push_back(pObject->GetQueryCount(IID_ZORINavigateObject));
    return queries;
  }
  std::vector<int> NavigationTextsCalls() const {
    std::vector<int> calls;
    for (ZORTestNavigableObject* pObject : _Objects) calls.push_back(pObject->GetNavigationTextsCallCount());
    return calls;
  }
  std::vector<unsigned long> Holds() const { return ZORHoldCounts(_Objects); }

  std::vector<ZORTestNavigableObject*> _Objects;
  ZORTestNavigableObject* _pRoot = nullptr;
  ZORTestNavigableObject* _pPlain = nullptr;
  ZORTestNavigableObject* _pLeaf = nullptr;
  ZORPathElement* _pPath = nullptr;
};
}  // namespace

TEST_F(ZORPathDump, WithTheFlagOnWalksThePathOnceTopDownAndTracesEachElement) {
  ZORDebugFlag on(1);
  ZORTraceRecorder trace;
  // Starts the cursor away from the top: a dump that did not rewind first would miss elements. It
  // comes before the counts are read, so this call is not taken for one of the dump's.
  _pPath->InitToLeafElement();
  const std::vector<unsigned long> holds = Holds();
  ZORPathCursorCount counting(*_pPath);
  // A copy, so that it keeps the numbers from before the dump for the differences below.
  const ZORPathCursorCalls before = _pPath->GetCursorCalls();

  ZORPLMCompDumpUtilities::DumpPathElementOfLabel(7, _pPath);

  // One walk from the top: three elements and the null after the leaf.
  const ZORPathCursorCalls& after = _pPath->GetCursorCalls();
  EXPECT_EQ(1u, after.InitToTopElement - before.InitToTopElement);
  EXPECT_EQ(4u, after.NextChildElement - before.NextChildElement);
  EXPECT_EQ(before.InitToLeafElement, after.InitToLeafElement);
  EXPECT_EQ(before.NextFatherElement, after.NextFatherElement);

  // The texts of one element are joined without a separator, "Root" and "/A.1" giving "Root/A.1".
  // With no interface or an empty list, the line ends at the colon, without a trailing space.
  EXPECT_EQ(
      std::vector<std::string>({"label 7", "label 7 element 1: Root/A.1", "label 7 element 2:", "label 7 element 3:"}),
      trace.GetTexts(_Topic));
  // Equal sizes mean that nothing was traced under another topic.
  EXPECT_EQ(trace.GetLines().size(), trace.GetTexts(_Topic).size());
  // One cast per element, one list per navigable element, each deleted.
  EXPECT_EQ(std::vector<int>({1, 1, 1}), NavigationQueries());
  // Plain is asked for the interface but, not having it, is not asked for texts.
  EXPECT_EQ(std::vector<int>({1, 0, 1}), NavigationTextsCalls());
  EXPECT_EQ(1, _pRoot->GetTextListsGiven());
  EXPECT_EQ(1, _pLeaf->GetTextListsGiven());
  // The dump gives back whatever holds it takes while asking for interfaces.
  EXPECT_EQ(holds, Holds());
  // The cursor stays after the leaf.
  EXPECT_EQ(_pPath->GetSize(), _pPath->GetCursorPosition());
  // Asking once more past the leaf still gives null instead of starting over.
  EXPECT_EQ(nullptr, _pPath->NextChildElement());
}

// A trace sink that filters a selection holding the path being dumped: the
// filter walks the path and leaves its cursor at the top. The dump still
// gives each element once, in order, and ends, whether the sink does so at
// the first element's line or at every line.
TEST_F(ZORPathDump, ATraceSinkThatWalksThePathLeavesTheDumpWhole) {
  for (bool bEveryLine : {false, true}) {
    SCOPED_TRACE(bEveryLine ? "at every line" : "at the first element's line");
    ZORDebugFlag on(1);
    ZORTraceRecorder trace;
    ZORListPtrZORPathElement selection;
    selection.Append(_pPath);
    // The objects and their counters live through both passes of the loop, so the second pass has
    // to subtract what the first one added.
    const std::vector<int> textsCallsBefore = NavigationTextsCalls();
    int filters = 0;
    // Declared after the variables its lambda refers to, so it is destroyed before them. The line
    // "label 7" holds no " element " and triggers no filter. In the first pass one filter is
    // enough, in the second each element line starts one.
    ZORTraceHook filtering([&](const char*, const char* iText) {
      // Ten filters at most: a dump that walks the path again and again
      // fails here instead of running without end.
      if (std::string(iText).find(" element ") == std::string::npos || (!bEveryLine && filters > 0) || filters == 10)
        return;
      ++filters;
      ZORListPtrZORBaseUnknown* pObjects = nullptr;
      ZORListPtrZORPathElement* pPaths = nullptr;
      // Answered with the workshop lookup's failure (no workshop here): the
      // walk is made all the same.
      ZORPLMCompFilterUtilities::FilterSelectionList(selection, IID_ZORINavigateObject, pObjects, pPaths, 0, 0);
      EXPECT_EQ(1, pPaths->Size());
      EXPECT_EQ(0, _pPath->GetCursorPosition()) << "the filter put the cursor back on the top";
      // The caller owns what the filter gives: first a hold on each entry, then the two lists
      // themselves. The entries have to be released while the lists still exist to name them.
      // Positions in these lists start at 1.
      for (int position = 1; position <= pObjects->Size(); ++position) (*pObjects)[position]->Release();
      for (int position = 1; position <= pPaths->Size(); ++position) (*pPaths)[position]->Release();
      delete pObjects;
      delete pPaths;
    });

    ZORPLMCompDumpUtilities::DumpPathElementOfLabel(7, _pPath);

    // Three element lines give three filters; a dump that restarted from the top would run more,
    // up to the limit of ten.
    EXPECT_EQ(bEveryLine ? 3 : 1, filters);
    EXPECT_EQ(std::vector<std::string>(
                  {"label 7", "label 7 element 1: Root/A.1", "label 7 element 2:", "label 7 element 3:"}),
              trace.GetTexts(_Topic));
    std::vector<int> textsCalls = NavigationTextsCalls();
    for (std::size_t element = 0; element < textsCalls.size(); ++element) textsCalls[element] -= textsCallsBefore[element];
    EXPECT_EQ(std::vector<int>({1, 0, 1}), textsCalls) << "each element asked once";
  }
}

TEST_F(ZORPathDump, NavigationWithoutAListGivesAnEmptyElementText) {
  // Root still has the interface but gives no list when asked: one call is counted below and no
  // list given. Its line then looks like that of an element without navigation.
  _pRoot->AnswerNavigationWithoutTexts();
  ZORDebugFlag on(1);
  ZORTraceRecorder trace;

  ZORPLMCompDumpUtilities::DumpPathElementOfLabel(0, _pPath);

  EXPECT_EQ(std::vector<std::string>({"label 0", "label 0 element 1:", "label 0 element 2:", "label 0 element 3:"}),
            trace.GetTexts(_Topic));
  EXPECT_EQ(1, _pRoot->GetNavigationTextsCallCount());
  EXPECT_EQ(0, _pRoot->GetTextListsGiven());
}

TEST_F(ZORPathDump, WithTheFlagOffTouchesNothing) {
  ZORDebugFlag off(0);
  ZORTraceRecorder trace;
  ZORPathCursorCount counting(*_pPath);
  // Rewinding and taking one step leaves the cursor at 1. A dump that touched the path would show,
  // as a rewind alone would put it at 0.
  _pPath->InitToTopElement();
  _pPath->NextChildElement();
  const ZORPathCursorCalls before = _pPath->GetCursorCalls();

  ZORPLMCompDumpUtilities::DumpPathElementOfLabel(7, _pPath);
  // With the flag off, a null path is not even traced by its label.
  ZORPLMCompDumpUtilities::DumpPathElementOfLabel(8, nullptr);

  EXPECT_TRUE(trace.GetLines().empty());
  EXPECT_EQ(before.InitToTopElement, _pPath->GetCursorCalls().InitToTopElement);
  EXPECT_EQ(before.NextChildElement, _pPath->GetCursorCalls().NextChildElement);
  EXPECT_EQ(1, _pPath->GetCursorPosition());
  // The flag is tested before any object is asked for its interface.
  EXPECT_EQ(std::vector<int>({0, 0, 0}), NavigationQueries());
}

namespace {
struct ZORLabelCase {
  int Label;
  const char* Text;
};

// Lets GoogleTest print a case by its label instead of by its bytes. It has to stand in the
// namespace of ZORLabelCase to be found by argument-dependent lookup.
std::ostream& operator<<(std::ostream& ioStream, const ZORLabelCase& iCase) { return ioStream << iCase.Label; }

class ZORPathDumpLabel : public ::testing::TestWithParam<ZORLabelCase> {};
}  // namespace

TEST_P(ZORPathDumpLabel, NullPathTracesTheLabelOnly) {
  ZORDebugFlag on(1);
  ZORTraceRecorder trace;
  // With the flag on, a null path still gives its label line, but no element line follows.
  ZORPLMCompDumpUtilities::DumpPathElementOfLabel(GetParam().Label, nullptr);
  EXPECT_EQ(std::vector<std::string>({GetParam().Text}), trace.GetTexts(_Topic));
}

// Zero, both signs and the two ends of int. INT_MIN has no positive counterpart in int, so a
// conversion that negated the label first would overflow there.
INSTANTIATE_TEST_SUITE_P(Labels, ZORPathDumpLabel,
                         ::testing::Values(ZORLabelCase{0, "label 0"}, ZORLabelCase{42, "label 42"},
                                           ZORLabelCase{-3, "label -3"}, ZORLabelCase{INT_MIN, "label -2147483648"},
                                           ZORLabelCase{INT_MAX, "label 2147483647"}));

TEST(ZORAddElementString, AppendsExactlyTheClassNameOrNothingForNull) {
  ZORTestNavigableObject* pObject = new ZORTestNavigableObject("Part");
  ZORRep* pRep = new ZORRep("PartRep");
  struct {
    const char* Before;
    ZORBaseUnknown* pObject;
    // The whole text expected, not only the part added. Nothing is put between the old text and
    // the class name: the last case runs "ZORTestNavigableObject" and "ZORRep" together, and a
    // null object leaves the text unchanged.
    const char* After;
  } const cases[] = {
      {"", nullptr, ""},
      {"path: ", nullptr, "path: "},
      {"", pObject->AsUnknown(), "ZORTestNavigableObject"},
      {"path: ", pObject->AsUnknown(), "path: ZORTestNavigableObject"},
      {"ZORTestNavigableObject", pRep, "ZORTestNavigableObjectZORRep"},
  };
  for (const auto& testCase : cases) {
    SCOPED_TRACE(::testing::Message() << "before \"" << testCase.Before << "\", object "
                                      << (testCase.pObject ? testCase.pObject->IsA() : "null"));
    // A new text for each case, so that no case builds on what the one before appended.
    ZORUnicodeString text(testCase.Before);
    ZORPLMCompDumpUtilitiesTestAccess::AddElementString(text, testCase.pObject);
    EXPECT_EQ(std::string(testCase.After), text.GetUtf8());
  }
  // Only the creation hold is left: neither AsUnknown in the table above nor the appending keeps
  // one.
  EXPECT_EQ(1u, ZORHoldCount(static_cast<ZORBaseObject*>(pObject)));
  pRep->Release();
  pObject->Release();
}
