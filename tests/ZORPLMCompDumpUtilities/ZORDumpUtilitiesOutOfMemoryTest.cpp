// The diagnostics and the marker function when memory runs out: the path
// dump, the class-name text and the reading of the debug flag, with
// allocation 1, 2, 3 ... failing through the funnel and through operator
// new. A text that cannot grow throws std::bad_alloc; the lines traced
// before stay as they were, every navigation list is deleted and no hold
// is lost.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "../ZORPLMCompTestSupport/ZORLibraryFaultCases.h"
#include "ZORPLMCompDumpUtilities.h"
#include "ZORPLMCompDumpUtilitiesTestAccess.h"
#include "ZORPLMCompassBaseLight.h"
#include "ZORPathElement.h"
#include "ZORTestHolds.h"
#include "ZORTestNavigableObject.h"
#include "ZORTestTrace.h"
#include "ZORUnicodeString.h"

namespace {
const char* const kTopic = "ZORPLMCompDumpUtilities";
const char* const kDebugVariable = "PLMCOMPASS_DEBUG";

// A dump line as it comes when the navigation texts of its element could
// not be had: the line without them, ending at the colon.
bool IsLineWithoutTexts(const std::string& iLine, const std::string& iFaultFree) {
  const std::size_t colon = iFaultFree.find(':');
  return colon != std::string::npos && iLine == iFaultFree.substr(0, colon + 1);
}

// The path Bracket / Plain / Bolt / Washer, debug flag on. Bracket and Bolt
// give navigation texts longer than a string keeps within itself, Plain has
// no navigation, Washer gives an empty list.
class ZORDumpUtilitiesOutOfMemory : public ::testing::TestWithParam<ZORAllocationFaultMode> {
 protected:
  void SetUp() override {
    for (const char* name : {"Bracket", "Plain", "Bolt", "Washer"})
      _Objects.push_back(new ZORTestNavigableObject(name));
    _Objects[0]->AnswerNavigation({"Bracket assembly, left-hand side", " rev. B"});
    _Objects[2]->AnswerNavigation({"Hexagon socket head cap screw M8x40"});
    _Objects[3]->AnswerNavigation({});
    _pPath = new ZORPathElement();
    for (ZORTestNavigableObject* pObject : _Objects) _pPath->AddChildElement(pObject->AsUnknown());
    const char* pValue = std::getenv(kDebugVariable);
    if (pValue) _SavedDebugVariable = pValue;
  }
  void TearDown() override {
    _pPath->Release();
    for (ZORTestNavigableObject* pObject : _Objects) pObject->Release();
    if (_SavedDebugVariable)
      setenv(kDebugVariable, _SavedDebugVariable->c_str(), 1);
    else
      unsetenv(kDebugVariable);
  }

  // Every object with its holds and the navigation lists it gave that are
  // still alive.
  ZOROutputLines DescribeLent() const {
    ZOROutputLines lines;
    for (ZORTestNavigableObject* pObject : _Objects)
      lines.push_back(pObject->GetName() + " holds " +
                      std::to_string(ZORHoldCount(static_cast<ZORBaseObject*>(pObject))) + ", " +
                      std::to_string(pObject->GetTextListsAlive()) + " lists alive");
    return lines;
  }

  std::vector<ZORLibraryFaultCase> Cases() {
    std::vector<ZORLibraryFaultCase> cases;

    ZORLibraryFaultCase dump;
    dump.Name = "DumpPathElementOfLabel";
    dump.Prepare = [this] {
      _Flag.emplace(1);
      _Trace.emplace();
    };
    dump.Run = [this] {
      ZORPLMCompDumpUtilities::DumpPathElementOfLabel(20240611, _pPath);
      return S_OK;
    };
    dump.Describe = [this] { return _Trace->GetTexts(kTopic); };
    dump.DescribeLent = [this] { return DescribeLent(); };
    dump.CleanUp = [this] {
      _Trace.reset();
      _Flag.reset();
    };
    // The lines traced are the first of the fault-free dump; an element
    // whose list could not be made (the funnel gives the list) has its line
    // without texts: its object answers no list, as it may.
    dump.HostAnswersHideFaults = true;
    dump.CheckFaulted = [](const ZOROutputLines& iFaultFree, const ZOROutputLines&, const ZOROutputLines& iFaulted,
                           const ZORLibraryFaultRun&) -> ::testing::AssertionResult {
      for (std::size_t line = 0; line < iFaulted.size(); ++line)
        if (line >= iFaultFree.size() ||
            (iFaulted[line] != iFaultFree[line] && !IsLineWithoutTexts(iFaulted[line], iFaultFree[line])))
          return ::testing::AssertionFailure()
                 << "traced:" << ZORJoinLines(iFaulted) << "\n  fault-free:" << ZORJoinLines(iFaultFree);
      return ::testing::AssertionSuccess();
    };
    cases.push_back(dump);

    ZORLibraryFaultCase addElementString;
    addElementString.Name = "AddElementString";
    addElementString.Prepare = [this] { _Text = "path: "; };
    addElementString.Run = [this] {
      ZORPLMCompDumpUtilitiesTestAccess::AddElementString(_Text, _Objects[0]->AsUnknown());
      return S_OK;
    };
    addElementString.Describe = [this] { return ZOROutputLines{_Text.GetUtf8()}; };
    addElementString.DescribeLent = [this] { return DescribeLent(); };
    addElementString.CheckFaulted = ZOROutputsAsBefore;
    addElementString.Allocates = ZORAllocatesOutsideTheFunnel;
    cases.push_back(addElementString);

    // A value longer than a string keeps within itself; an odd number.
    ZORLibraryFaultCase getDebug1;
    getDebug1.Name = "GetDebug1";
    getDebug1.Prepare = [] { setenv(kDebugVariable, " 7, the level of detail of the compass traces", 1); };
    getDebug1.Run = [] { return ZORPLMCompDumpUtilitiesTestAccess::GetDebug1() == 1 ? S_OK : S_FALSE; };
    getDebug1.Describe = [] { return ZOROutputLines(); };
    getDebug1.Allocates = ZORAllocatesOutsideTheFunnel;
    cases.push_back(getDebug1);

    ZORLibraryFaultCase marker;
    marker.Name = "VELMORAN_QUIL2_INTERNAL_ZORPLMCompassBaseLight";
    marker.Run = [] { return VELMORAN_QUIL2_INTERNAL_ZORPLMCompassBaseLight() == 1 ? S_OK : S_FALSE; };
    marker.Describe = [] { return ZOROutputLines(); };
    marker.Allocates = ZORAllocatesNothing;
    cases.push_back(marker);
    return cases;
  }

  std::vector<ZORTestNavigableObject*> _Objects;
  ZORPathElement* _pPath = nullptr;
  std::optional<std::string> _SavedDebugVariable;
  std::optional<ZORDebugFlag> _Flag;
  std::optional<ZORTraceRecorder> _Trace;
  ZORUnicodeString _Text;
};

TEST_P(ZORDumpUtilitiesOutOfMemory, EveryOperationThrowsOrCompletesAndLeavesNothingBehind) {
  for (const ZORLibraryFaultCase& test : Cases()) ZORCheckLibraryFaultCase(GetParam(), test);
}

INSTANTIATE_TEST_SUITE_P(Faults, ZORDumpUtilitiesOutOfMemory, ::testing::ValuesIn(ZORAllocationFaultModes()),
                         ZORAllocationFaultModeName);
}  // namespace
