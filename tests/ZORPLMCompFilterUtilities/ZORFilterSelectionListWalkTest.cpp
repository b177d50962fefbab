// FilterSelectionList against the walk that it replaces, which compared
// each found object with every entry of the output list: on the same
// selection, both hand out the same objects and clones in the same order,
// take and give up the same holds, ask the same questions of every object
// and leave every cursor at the top.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "ZORIImmUITreeNode.h"
#include "ZORIPLMNavRepInstance.h"
#include "ZORPLMCompFilterUtilities.h"
#include "ZORPLMCustomizationServices.h"
#include "ZORTestHolds.h"
#include "ZORTestSelection.h"

namespace {
// The walk as it was, without its checks and reports: the outputs exist and
// no path is null here.
void FilterByScanningTheOutput(const ZORListPtrZORPathElement& iSelectionList, const IID& iIID,
                               ZORListPtrZORBaseUnknown*& opFilteredObjectList,
                               ZORListPtrZORPathElement*& opFilteredInputObjectList,
                               unsigned char iNavRepInstanceFirst) {
  opFilteredObjectList = new ZORListPtrZORBaseUnknown(0);
  opFilteredInputObjectList = new ZORListPtrZORPathElement(0);
  ZORIImmUITreeNode_var spTreeNode;
  for (int position = iSelectionList.Size(); position >= 1; --position) {
    ZORPathElement* pPath = iSelectionList[position];
    pPath->InitToLeafElement();
    spTreeNode = pPath->NextFatherElement();
    if (NULL_var != spTreeNode) continue;
    pPath->InitToTopElement();
    ZORBaseUnknown* pFound = nullptr;
    if (0 != iNavRepInstanceFirst) pFound = pPath->FindElement(IID_ZORIPLMNavRepInstance);
    if (!pFound) pFound = pPath->FindElement(iIID);
    for (int entry = 1; pFound && entry <= opFilteredObjectList->Size(); ++entry)
      if ((*opFilteredObjectList)[entry] == pFound) {
        pFound->Release();
        pFound = nullptr;
      }
    if (pFound) {
      ZORPathElement* pClonedPath = pPath->Clone();
      opFilteredObjectList->Append(pFound);
      pFound->AddRef();
      opFilteredInputObjectList->Append(pClonedPath);
      pClonedPath->InitToTopElement();
      pFound->Release();
    }
    pPath->InitToTopElement();
  }
}

// A selection of paths Root/Assembly/Part over a few parts; some paths hang
// under a UI tree node instead of an assembly.
struct ZORWalkSelection {
  const char* Name;
  std::vector<int> Parts;  // the part of each path; a negative value -k: part k-1 under the tree node
  bool NavRepInstanceFirst = false;
};

void PrintTo(const ZORWalkSelection& iCase, std::ostream* opStream) { *opStream << iCase.Name; }

std::vector<ZORWalkSelection> WalkSelections() {
  // Many paths over a few parts in a scrambled order, so that most finds are
  // found already and the set's probes meet.
  ZORWalkSelection scrambled = {"ScrambledDuplicates", {}};
  for (int index = 0; index < 600; ++index) scrambled.Parts.push_back(index * 7919 % 53);
  ZORWalkSelection scrambledNavRep = scrambled;
  scrambledNavRep.Name = "ScrambledDuplicatesRepInstanceFirst";
  scrambledNavRep.NavRepInstanceFirst = true;
  return {
      {"Empty", {}},
      {"EveryPathKept", {0, 1, 2, 3, 4}},
      {"OnePartOnEveryPath", {2, 2, 2, 2}},
      {"DuplicatesAtTheEnds", {0, 1, 2, 0}},
      {"AdjacentDuplicates", {0, 1, 1, 2, 2, 2, 3}},
      {"TreeNodesLeftOut", {0, -1, 1, -2, 0, -3}},
      // Even parts answer the rep-instance interface too: the same part
      // comes back as another pointer, and pointers are what is compared.
      {"RepInstanceFirst", {0, 1, 2, 3, 0, 1}, true},
      scrambled,
      scrambledNavRep,
  };
}

class ZORFilterSelectionListWalk : public ::testing::TestWithParam<ZORWalkSelection> {
 protected:
  void SetUp() override {
    ZORPLMCustomizationServices::SetCurrentWorkshop("Design");
    _pRoot = _Selection.Assembly("Root");
    _pAssembly = _Selection.Assembly("Assembly");
    _pTreeNode = _Selection.Assembly("Tree", ZORAnswersTreeNode);
    for (int part : GetParam().Parts) {
      const int index = part < 0 ? -part - 1 : part;
      while (static_cast<int>(_Parts.size()) <= index) {
        const unsigned answers = _Parts.size() % 2 == 0 ? ZORAnswersSelectable | ZORAnswersNavRepInstance
                                                        : static_cast<unsigned>(ZORAnswersSelectable);
        _Parts.push_back(_Selection.Part(("Part" + std::to_string(_Parts.size())).c_str(), answers));
      }
      _Selection.AddPath({_pRoot, part < 0 ? _pTreeNode : _pAssembly, _Parts[static_cast<std::size_t>(index)]});
    }
  }

  // What one filter left: the outputs, the holds, the questions asked of
  // every object and the cursors of the selection, as lines. The outputs
  // are given up afterwards.
  std::vector<std::string> Outcome(ZORListPtrZORBaseUnknown*& iopObjects, ZORListPtrZORPathElement*& iopPaths) {
    std::vector<std::string> lines;
    for (int entry = 1; entry <= iopObjects->Size(); ++entry) {
      const ZORBaseUnknown* pFound = (*iopObjects)[entry];
      std::string face = "other";
      for (ZORTestProductObject* pPart : _Parts) {
        if (pFound == pPart->AsSelectable()) face = std::string(pPart->GetTestName()) + ":Selectable";
        if (pFound == pPart->AsNavRepInstance()) face = std::string(pPart->GetTestName()) + ":NavRep";
      }
      lines.push_back("object " + face);
    }
    for (const std::string& path : ZORDescribeList(iopPaths)) lines.push_back("clone " + path);
    for (ZORTestProductObject* pObject : _Selection.GetObjects()) {
      lines.push_back(std::string(pObject->GetTestName()) + " holds " +
                      std::to_string(ZORHoldCount(pObject->AsUnknown())) + " queries " +
                      std::to_string(pObject->GetQueryCount(IID_ZORITestSelectable)) + " " +
                      std::to_string(pObject->GetQueryCount(IID_ZORIPLMNavRepInstance)) + " " +
                      std::to_string(pObject->GetQueryCount(IID_ZORIImmUITreeNode)));
    }
    for (int position = 1; position <= _Selection.GetList().Size(); ++position)
      if (_Selection.GetList()[position]->GetCursorPosition() != 0)
        lines.push_back("cursor of path " + std::to_string(position) + " not at the top");
    ZORGiveUpObjectList(iopObjects);
    ZORGiveUpPathList(iopPaths);
    _Selection.ClearQueries();
    return lines;
  }

  ZORTestSelection _Selection;
  ZORTestProductObject* _pRoot = nullptr;
  ZORTestProductObject* _pAssembly = nullptr;
  ZORTestProductObject* _pTreeNode = nullptr;
  std::vector<ZORTestProductObject*> _Parts;
};

TEST_P(ZORFilterSelectionListWalk, HandsOutWhatTheScanOfTheOutputHandedOut) {
  const unsigned char navRepInstanceFirst = GetParam().NavRepInstanceFirst ? 1 : 0;
  ZORListPtrZORBaseUnknown* pObjects = nullptr;
  ZORListPtrZORPathElement* pPaths = nullptr;
  _Selection.ClearQueries();
  FilterByScanningTheOutput(_Selection.GetList(), IID_ZORITestSelectable, pObjects, pPaths, navRepInstanceFirst);
  const std::vector<std::string> expected = Outcome(pObjects, pPaths);

  EXPECT_EQ(S_OK, ZORPLMCompFilterUtilities::FilterSelectionList(_Selection.GetList(), IID_ZORITestSelectable, pObjects,
                                                                 pPaths, 0, navRepInstanceFirst));
  EXPECT_EQ(expected, Outcome(pObjects, pPaths));
}

INSTANTIATE_TEST_SUITE_P(Selections, ZORFilterSelectionListWalk, ::testing::ValuesIn(WalkSelections()),
                         [](const ::testing::TestParamInfo<ZORWalkSelection>& iInfo) { return iInfo.param.Name; });
}  // namespace
