// The highlighted set taken aside and put back, and the representation
// paths of a selection, when memory runs out: each operation with
// allocation 1, 2, 3 ... failing through the funnel and through operator
// new. The caller keeps what was saved or built before the failure, each
// saved object with its one hold, and no representation path or hold is
// lost.
#include <gtest/gtest.h>

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "../../ZORPLMCompassBase/ZORPLMCompServices.m/LocalInterfaces/ZORPLMCompListGrowth.h"
#include "../ZORPLMCompTestSupport/ZORLibraryFaultCases.h"
#include "ZORFrmEditor.h"
#include "ZORHSO.h"
#include "ZORListPtrZORBaseUnknown.h"
#include "ZORListPtrZORPathElement.h"
#include "ZORPLMCompSimulationUtilities.h"
#include "ZORPathElement.h"
#include "ZORRep.h"
#include "ZORRepPath.h"
#include "ZORTestHolds.h"
#include "ZORTestNavigableObject.h"
#include "ZORTestReports.h"
#include "ZORViewer.h"

namespace {
// Objects A to E of a product, each with its representation; paths over
// them, one deeper than a representation path keeps without storage of its
// own. The test keeps one hold on every object.
class ZORSimulationUtilitiesOutOfMemory : public ::testing::TestWithParam<ZORAllocationFaultMode> {
 protected:
  void SetUp() override {
    for (const char* name : {"A", "B", "C", "D", "E"}) {
      _Objects.push_back(new ZORTestNavigableObject(name));
      _Objects.back()->AnswerVisu((std::string(name) + "Rep").c_str());
    }
    AddPath({0, 1, 2});
    AddPath({0, 3});
    AddPath({0, 1, 2, 3, 4, 0, 1, 2, 3, 4});
  }
  void TearDown() override {
    ZORFrmEditor::SetCurrentEditor(nullptr);
    for (ZORPathElement* pPath : _Paths) pPath->Release();
    for (ZORTestNavigableObject* pObject : _Objects) pObject->Release();
  }

  void AddPath(std::initializer_list<int> iTopDown) {
    ZORPathElement* pPath = new ZORPathElement();
    for (int object : iTopDown) pPath->AddChildElement(_Objects[static_cast<std::size_t>(object)]->AsUnknown());
    _Paths.push_back(pPath);
    _Selection.Append(pPath);
  }

  std::string Name(const ZORBaseUnknown* ipObject) const {
    for (ZORTestNavigableObject* pObject : _Objects)
      if (pObject->AsUnknown() == ipObject) return pObject->GetName();
    return ipObject ? "?" : "<null>";
  }

  // A current editor whose highlighted set holds the given objects.
  ZORHSO* StartEditor(std::initializer_list<int> iMembers) {
    ZORFrmEditor* pEditor = new ZORFrmEditor();
    ZORFrmEditor::SetCurrentEditor(pEditor);
    pEditor->Release();
    ZORHSO* pHSO = pEditor->GetHSO();
    for (int member : iMembers) pHSO->AddElement(_Objects[static_cast<std::size_t>(member)]->AsUnknown());
    pHSO->EndAddElements();
    return pHSO;
  }
  // The saved list, as a list that has no room of its own yet.
  void StartSaved(std::initializer_list<int> iItems) {
    _Saved = ZORListPtrZORBaseUnknown(0);
    for (int item : iItems) {
      ZORBaseUnknown* pItem = item < 0 ? nullptr : _Objects[static_cast<std::size_t>(item)]->AsUnknown();
      if (pItem) pItem->AddRef();
      _Saved.Append(pItem);
    }
  }
  // Gives the saved holds up as their caller does, and the editor with its
  // set.
  void GiveUpSaved() {
    for (int position = 1; position <= _Saved.Size(); ++position)
      if (_Saved[position]) _Saved[position]->Release();
    _Saved.RemoveAll(ZORCollec::ReleaseAllocation);
    ZORFrmEditor::SetCurrentEditor(nullptr);
  }
  // "saved X" per saved item, then "set X" per member of the current set.
  ZOROutputLines DescribeHighlighted() const {
    ZOROutputLines lines;
    for (int position = 1; position <= _Saved.Size(); ++position) lines.push_back("saved " + Name(_Saved[position]));
    const ZORHSO* pHSO = ZORFrmEditor::GetCurrentEditor()->GetHSO();
    for (int position = 0; position < pHSO->GetSize(); ++position)
      lines.push_back("set " + Name(pHSO->GetMember(position)));
    return lines;
  }
  // Every object with its holds, and the representation paths alive.
  ZOROutputLines DescribeLent() const {
    ZOROutputLines lines;
    for (ZORTestNavigableObject* pObject : _Objects)
      lines.push_back(std::string(pObject->GetName()) + " holds " +
                      std::to_string(ZORHoldCount(static_cast<ZORBaseObject*>(pObject))));
    lines.push_back(std::to_string(ZORRepPath::GetLiveCount()) + " representation paths");
    return lines;
  }

  std::vector<ZORLibraryFaultCase> Cases() {
    std::vector<ZORLibraryFaultCase> cases;
    auto highlighted = [this](const char* iName) {
      ZORLibraryFaultCase test;
      test.Name = iName;
      test.Describe = [this] { return DescribeHighlighted(); };
      test.DescribeLent = [this] { return DescribeLent(); };
      test.CleanUp = [this] { GiveUpSaved(); };
      return test;
    };

    // A list that cannot grow stops the copy: the caller holds what was
    // saved, and the set keeps its objects.
    ZORLibraryFaultCase save = highlighted("SaveCurrentHSOList");
    save.Prepare = [this] {
      StartEditor({0, 1, 2, 3});
      StartSaved({});
    };
    save.Run = [this] { return ZORPLMCompSimulationUtilities::SaveCurrentHSOList(_Saved); };
    save.Allocates = ZORAllocatesOutsideTheFunnel;
    save.CheckFaulted = [](const ZOROutputLines& iFaultFree, const ZOROutputLines& iBefore,
                           const ZOROutputLines& iFaulted,
                           const ZORLibraryFaultRun& iRun) -> ::testing::AssertionResult {
      if (!iRun.Threw())
        return ::testing::AssertionResult(iFaulted == iFaultFree) << "after the save:" << ZORJoinLines(iFaulted);
      ZOROutputLines saved;
      for (const std::string& line : iFaulted)
        if (line.compare(0, 6, "saved ") == 0) saved.push_back(line);
      ZOROutputLines kept(iFaulted.begin() + static_cast<std::ptrdiff_t>(saved.size()), iFaulted.end());
      if (!ZOROutputsArePrefix(iFaultFree, iBefore, saved, iRun) || kept != iBefore)
        return ::testing::AssertionFailure() << "after a failed save:" << ZORJoinLines(iFaulted);
      return ::testing::AssertionSuccess();
    };
    cases.push_back(save);

    // The set makes room for every saved object before any goes in: the
    // restore puts them all back, or, reported, none, the saved list as it
    // was.
    ZORLibraryFaultCase restore = highlighted("RestoreHSOList");
    restore.Prepare = [this] {
      StartEditor({4});
      StartSaved({0, -1, 1, 2, 3});
    };
    restore.Run = [this] { return ZORPLMCompSimulationUtilities::RestoreHSOList(_Saved, 1); };
    restore.Allocates = ZORAllocatesOutsideTheFunnel;
    restore.FailureAnswers = {E_FAIL};
    restore.FailureReports = {{ZORTrueReporter, "SUCCEEDED(RC)"}};
    restore.CheckFaulted = [](const ZOROutputLines& iFaultFree, const ZOROutputLines& iBefore,
                              const ZOROutputLines& iFaulted, const ZORLibraryFaultRun& iRun) {
      return ZOROutputsAsBefore(iFaultFree, E_FAIL == iRun.Answer ? iBefore : iFaultFree, iFaulted, iRun);
    };
    cases.push_back(restore);

    ZORLibraryFaultCase removeAll = highlighted("RemoveAllHSOList");
    removeAll.Prepare = [this] {
      StartEditor({4});
      StartSaved({0, -1, 1});
    };
    removeAll.Run = [this] { return ZORPLMCompSimulationUtilities::RemoveAllHSOList(_Saved); };
    removeAll.Allocates = ZORAllocatesNothing;
    cases.push_back(removeAll);

    // Representation paths after one that the caller had: a path that
    // cannot be made is reported, a list or a path that cannot grow throws;
    // either way the caller has those built before.
    ZORLibraryFaultCase repPaths;
    repPaths.Name = "BuildRepPathFromSelection";
    repPaths.Prepare = [this] {
      _RepPaths.emplace();
      _RepPaths->AppendIfAbsent(new (nullptr, nullptr, 0) ZORRepPath(nullptr));
    };
    repPaths.Run = [this] {
      return ZORPLMCompSimulationUtilities::BuildRepPathFromSelection(&_Viewer, &_Selection, &*_RepPaths);
    };
    repPaths.Describe = [this] {
      ZOROutputLines lines;
      for (int position = 0; position < _RepPaths->Size(); ++position) {
        const ZORRepPath* pRepPath = (*_RepPaths)[position];
        std::string text = "representation path";
        for (int depth = 0; depth < pRepPath->GetSize(); ++depth)
          text += std::string(" ") + pRepPath->GetRep(depth)->GetName();
        lines.push_back(text);
      }
      return lines;
    };
    repPaths.DescribeLent = [this] { return DescribeLent(); };
    repPaths.CleanUp = [this] {
      for (int position = 0; position < _RepPaths->Size(); ++position) delete (*_RepPaths)[position];
      _RepPaths.reset();
    };
    repPaths.FailureAnswers = {E_FAIL};
    repPaths.FailureReports = {{ZORPointerReporter, "pRepPath"}};
    cases.push_back(repPaths);
    return cases;
  }

  std::vector<ZORTestNavigableObject*> _Objects;
  std::vector<ZORPathElement*> _Paths;
  ZORListPtrZORPathElement _Selection;
  ZORListPtrZORBaseUnknown _Saved{0};
  ZORViewer _Viewer;
  std::optional<list<ZORRepPath>> _RepPaths;
};

TEST_P(ZORSimulationUtilitiesOutOfMemory, EveryOperationAnswersAndLeavesTheCallerWhatWasDone) {
  for (const ZORLibraryFaultCase& test : Cases()) ZORCheckLibraryFaultCase(GetParam(), test);
}

INSTANTIATE_TEST_SUITE_P(Faults, ZORSimulationUtilitiesOutOfMemory, ::testing::ValuesIn(ZORAllocationFaultModes()),
                         ZORAllocationFaultModeName);
}  // namespace
