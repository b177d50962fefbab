// The selection filters and the path-list builders when memory runs out:
// each operation on a selection of a small product, with allocation 1, 2,
// 3 ... failing through the funnel and through operator new. A failure is
// reported and answered, or std::bad_alloc comes through from a list that
// cannot grow; either way the caller owns what was built before it, the
// two lists of the filter stay parallel, and no hold or path is lost.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../ZORPLMCompTestSupport/ZORLibraryFaultCases.h"
#include "ZORPLMCompFilterUtilities.h"
#include "ZORPLMCustomizationServices.h"
#include "ZORTestHolds.h"
#include "ZORTestReports.h"
#include "ZORTestSelection.h"

namespace {
// One line per output path: its elements, its holds and its cursor.
ZOROutputLines DescribePaths(const ZORListPtrZORPathElement* ipList) {
  ZOROutputLines lines;
  for (int position = 1; ipList && position <= ipList->Size(); ++position) {
    const ZORPathElement* pPath = (*ipList)[position];
    lines.push_back(ZORDescribePath(pPath) + " holds " + std::to_string(ZORHoldCount(pPath)) + " cursor " +
                    std::to_string(pPath->GetCursorPosition()));
  }
  return lines;
}

// The filter's two lists side by side, one line per position: lists that
// are not parallel show a missing entry.
ZOROutputLines DescribeFilterOutputs(const ZORListPtrZORBaseUnknown* ipObjects,
                                     const ZORListPtrZORPathElement* ipPaths) {
  const std::vector<std::string> objects = ZORDescribeList(ipObjects);
  const ZOROutputLines paths = DescribePaths(ipPaths);
  ZOROutputLines lines{std::string(ipObjects ? "objects" : "no object list") + ", " +
                       (ipPaths ? "paths" : "no path list")};
  for (std::size_t index = 0; index < objects.size() || index < paths.size(); ++index)
    lines.push_back((index < objects.size() ? objects[index] : "<missing>") + " | " +
                    (index < paths.size() ? paths[index] : "<missing>"));
  return lines;
}

// A small product: a root with a sub-assembly and a chain of eight more,
// deeper than a path keeps within itself. Selection, top down:
//   1 Root/Asm1/P1         found again at 4: left out
//   2 Node/P3              under a tree node: left out
//   3 Root/Asm1/P2
//   4 Root/Asm1/P1
//   5 Root/D1/.../D8/P4
// The path lists are built from what the filter hands out for it (P4, P1,
// P2 with the clones of 5, 4 and 3), made once without faults.
class ZORFilterUtilitiesOutOfMemory : public ::testing::TestWithParam<ZORAllocationFaultMode> {
 protected:
  void SetUp() override {
    ZORPLMCustomizationServices::SetCurrentWorkshop("Shop");
    ZORTestProductObject* pRoot = selection.Assembly("Root");
    ZORTestProductObject* pAsm1 = selection.Assembly("Asm1");
    ZORTestProductObject* pP1 = selection.Part("P1");
    selection.AddPath({pRoot, pAsm1, pP1});
    selection.AddPath({selection.Assembly("Node", ZORAnswersTreeNode), selection.Part("P3")});
    selection.AddPath({pRoot, pAsm1, selection.Part("P2")});
    selection.AddPath({pRoot, pAsm1, pP1});
    ZORPathElement* pDeep = selection.AddPath({pRoot});
    for (int depth = 1; depth <= ZORPathElement::kInlineDepth; ++depth)
      pDeep->AddChildElement(selection.Assembly(("D" + std::to_string(depth)).c_str())->AsUnknown());
    pDeep->AddChildElement(selection.Part("P4")->AsUnknown());
    ASSERT_EQ(S_OK, Filter());
    ASSERT_EQ(3, pObjects->Size());
    pFound = pObjects;
    pFoundPaths = pPaths;
    pObjects = nullptr;
    pPaths = nullptr;
  }
  void TearDown() override {
    ZORGiveUpObjectList(pFound);
    ZORGiveUpPathList(pFoundPaths);
  }

  HRESULT Filter() {
    return ZORPLMCompFilterUtilities::FilterSelectionList(selection.GetList(), IID_ZORITestSelectable, pObjects, pPaths,
                                                          0, 0);
  }

  // Every object and path that the caller lends, with its holds.
  ZOROutputLines DescribeLent() const {
    ZOROutputLines lines;
    for (ZORTestProductObject* pObject : selection.GetObjects())
      lines.push_back(pObject->GetTestName() + std::string(" holds ") +
                      std::to_string(ZORHoldCount(pObject->AsUnknown())));
    for (const ZORListPtrZORPathElement* pList :
         {&selection.GetList(), static_cast<const ZORListPtrZORPathElement*>(pFoundPaths)})
      for (int position = 1; position <= pList->Size(); ++position)
        lines.push_back(ZORDescribePath((*pList)[position]) + " holds " +
                        std::to_string(ZORHoldCount((*pList)[position])));
    return lines;
  }

  ZORLibraryFaultCase Case(const char* iName, std::function<HRESULT()> iRun) {
    ZORLibraryFaultCase test;
    test.Name = iName;
    test.Run = std::move(iRun);
    test.Describe = [this] { return DescribePaths(pPaths); };
    test.DescribeLent = [this] { return DescribeLent(); };
    test.CleanUp = [this] {
      ZORGiveUpObjectList(pObjects);
      ZORGiveUpPathList(pPaths);
    };
    return test;
  }

  std::vector<ZORLibraryFaultCase> Cases() {
    std::vector<ZORLibraryFaultCase> cases;

    ZORLibraryFaultCase filter = Case("FilterSelectionList", [this] { return Filter(); });
    filter.Describe = [this] { return DescribeFilterOutputs(pObjects, pPaths); };
    filter.FailureAnswers = {E_FAIL};
    filter.FailureReports = {{ZORPointerReporter, "opFilteredObjectList"},
                             {ZORPointerReporter, "opFilteredInputObjectList"},
                             {ZORPointerReporter, "pClonedPath"}};
    // The lists' line comes first: a run that stops before the lists exist
    // is checked here, the entries of the others are a prefix.
    filter.CheckFaulted = [this](const ZOROutputLines& iFaultFree, const ZOROutputLines& iBefore,
                                 const ZOROutputLines& iFaulted, const ZORLibraryFaultRun& iRun) {
      if (iRun.pReports->Count() > 1) return ::testing::AssertionFailure() << iRun.pReports->Describe();
      if (nullptr == pPaths)
        return ::testing::AssertionResult(iRun.Answer == E_FAIL && iRun.pReports->Count() == 1)
               << "outputs:" << ZORJoinLines(iFaulted);
      return ZOROutputsArePrefix(iFaultFree, iBefore, iFaulted, iRun);
    };
    cases.push_back(filter);

    ZORLibraryFaultCase noFilter = Case("NoFilterSelectionList", [this] {
      return ZORPLMCompFilterUtilities::NoFilterSelectionList(selection.GetList(), pPaths);
    });
    noFilter.FailureAnswers = {E_FAIL};
    noFilter.FailureReports = {{ZORPointerReporter, "opFilteredInputObjectList"}, {ZORPointerReporter, "pClonedPath"}};
    cases.push_back(noFilter);

    ZORLibraryFaultCase build = Case("BuildFilteredPathElementList", [this] {
      return ZORPLMCompFilterUtilities::BuildFilteredPathElementList(pFound, pFoundPaths, pPaths);
    });
    build.FailureAnswers = {E_FAIL};
    build.FailureReports = {{ZORPointerReporter, "opPathElementList"}, {ZORPointerReporter, "pNewPath"}};
    cases.push_back(build);

    ZORLibraryFaultCase fromClassId = Case("BuildFilteredPathElementListFromClassId", [this] {
      return ZORPLMCompFilterUtilities::BuildFilteredPathElementListFromClassId(pFound, pFoundPaths, "ZORTestAssembly",
                                                                                pPaths);
    });
    fromClassId.FailureAnswers = {E_FAIL};
    fromClassId.FailureReports = {{ZORPointerReporter, "opPathElementList"}, {ZORPointerReporter, "pSubPath"}};
    cases.push_back(fromClassId);

    ZORLibraryFaultCase clone = Case("CloneFilteredPathElementList", [this] {
      return ZORPLMCompFilterUtilities::CloneFilteredPathElementList(pFoundPaths, pPaths);
    });
    clone.FailureAnswers = {E_INVALIDARG, E_FAIL};
    clone.FailureReports = {{ZORPointerReporter, "opPathElementList"}, {ZORPointerReporter, "pClonedPath"}};
    cases.push_back(clone);
    return cases;
  }

  ZORTestSelection selection;
  ZORListPtrZORBaseUnknown* pFound = nullptr;
  ZORListPtrZORPathElement* pFoundPaths = nullptr;
  ZORListPtrZORBaseUnknown* pObjects = nullptr;
  ZORListPtrZORPathElement* pPaths = nullptr;
};

TEST_P(ZORFilterUtilitiesOutOfMemory, EveryOperationAnswersAndLeavesTheCallerWhatWasBuilt) {
  for (const ZORLibraryFaultCase& test : Cases()) ZORCheckLibraryFaultCase(GetParam(), test);
}

INSTANTIATE_TEST_SUITE_P(Faults, ZORFilterUtilitiesOutOfMemory, ::testing::ValuesIn(ZORAllocationFaultModes()),
                         ZORAllocationFaultModeName);
}  // namespace
