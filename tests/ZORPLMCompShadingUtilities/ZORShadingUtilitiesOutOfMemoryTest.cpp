// The shading operations when memory runs out: every operation of the class,
// public and private, on a session with BI colours, openness contexts and
// refinement colours and on a few displayed objects, with allocation 1, 2,
// 3 ... failing through the funnel and through operator new. A failure is
// reported and answered, or std::bad_alloc comes through; either way every
// manager is given back, every material, style array and hold is given up
// or handed on, a view mode is registered whole or not at all, and a build
// that registered no view mode says so.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "../ZORPLMCompTestSupport/ZORLibraryFaultCases.h"
#include "ZORGraphicMaterial.h"
#include "ZORListPtrZORBaseUnknown.h"
#include "ZORListValZORBaseUnknown_var.h"
#include "ZORListValZORString.h"
#include "ZOROmyOnlineOfflineSwitch.h"
#include "ZORPLMCompQuadrantsOpennessManager.h"
#include "ZORPLMCompShadingUtilities.h"
#include "ZORPLMCompShadingUtilitiesTestAccess.h"
#include "ZORPLMCompWorkbenchUtilities.h"
#include "ZORPLMCompassFrmWindow.h"
#include "ZORRawCollint.h"
#include "ZORSession.h"
#include "ZORTestHolds.h"
#include "ZORTestReports.h"
#include "ZORTestShadingSession.h"
#include "ZORTestVisuComponent.h"
#include "ZORViewer.h"
#include "ZORViewpoint.h"
#include "ZORVisPLMRenderingStyleManager.h"

namespace {
typedef ZORPLMCompShadingUtilitiesTestAccess Access;
typedef ZORPLMCompQuadrantsOpennessManager OpennessManager;
typedef ZORVisPLMRenderingStyleManager StyleManager;

// The refinement colours of the builds; the first view mode of the
// single-view-mode operations.
const int kRefinement[2][4] = {{200, 201, 202, 203}, {300, 256, 255, 300}};
const int kNbRefinement = 2;
const unsigned int kViewMode = 1;
const std::vector<unsigned int> kBuiltViewModes = {0, 1, 2, 3};

long Component(float iFactor) { return std::lround(iFactor * 255.0f); }

std::string DescribeMaterial(const ZORGraphicMaterial* ipMaterial) {
  if (!ipMaterial) return "no material";
  float rgb[3] = {};
  ipMaterial->GetColor(ZORAmbientColor, rgb);
  char text[128];
  std::snprintf(text, sizeof text, "material %ld %ld %ld %ld, %d calls, holds %lu", Component(rgb[0]),
                Component(rgb[1]), Component(rgb[2]), Component(ipMaterial->GetCoefficient(ZORTransparencyCoefficient)),
                ipMaterial->GetCallCount(), ZORHoldCount(static_cast<const ZORBaseObject*>(ipMaterial)));
  return text;
}

std::string DescribeRecord(const ZORVisPLMRenderingStyleData& iRecord) {
  char text[64];
  std::snprintf(text, sizeof text, ", edge %08X %08X, visibility %d", iRecord.GetEdgeAtt().GetAttributes(),
                iRecord.GetEdgeAtt().GetColor(), iRecord.GetEdgeVisibility());
  return DescribeMaterial(iRecord.GetMeshMaterial()) + text;
}

// "openness m: ..." for each view mode: what the openness manager recorded
// of its styles (the openness indexes, the workshop's and the
// customization's marks).
ZOROutputLines DescribeOpennessRecords(const std::vector<unsigned int>& iViewModes) {
  ZOROutputLines lines;
  ZORPLMCompQuadrantsOpennessManager* pManager = ZORPLMCompQuadrantsOpennessManager::GetManager();
  for (unsigned int viewMode : iViewModes) {
    ZORRawCollint indexes(0);
    const HRESULT recorded = pManager->GetIndexesAndNumberOfColorsInformation(viewMode, indexes);
    unsigned char workshop = 0, customization = 0;
    pManager->GetWorkshopInitializationStatusForVisuManager(viewMode, "Shop", workshop);
    pManager->GetCustoInitializationStatusForVisuManager(viewMode, customization);
    std::string line = "openness " + std::to_string(viewMode) + ": indexes";
    if (S_OK != recorded) line += " none";
    for (int position = 1; position <= indexes.Size(); ++position) line += " " + std::to_string(indexes[position]);
    lines.push_back(line + ", workshop " + std::to_string(workshop) + ", customization " +
                    std::to_string(customization));
  }
  ZORPLMCompQuadrantsOpennessManager::Destroy();
  return lines;
}

// "view mode m: <record>" for every record registered, in index order.
ZOROutputLines DescribeStyles(const std::vector<unsigned int>& iViewModes) {
  ZOROutputLines lines;
  StyleManager* pManager = StyleManager::GetManager();
  for (unsigned int viewMode : iViewModes)
    for (unsigned int index = 0; pManager && index < pManager->GetStyleCount(viewMode); ++index)
      lines.push_back("view mode " + std::to_string(viewMode) + ": " +
                      DescribeRecord(*pManager->GetRenderingStyle(viewMode, index)));
  StyleManager::Destroy();
  return lines;
}

ZOROutputLines DescribeInts(const char* iLabel, const ZORRawCollint& iList) {
  ZOROutputLines lines;
  for (int position = 1; position <= iList.Size(); ++position)
    lines.push_back(std::string(iLabel) + " " + std::to_string(iList[position]));
  return lines;
}

void Add(ZOROutputLines& ioLines, const ZOROutputLines& iMore) {
  ioLines.insert(ioLines.end(), iMore.begin(), iMore.end());
}

// The lines of iLines that begin with iPrefix, without it.
std::vector<std::string> LinesOf(const ZOROutputLines& iLines, const std::string& iPrefix) {
  std::vector<std::string> found;
  for (const std::string& line : iLines)
    if (line.compare(0, iPrefix.size(), iPrefix) == 0) found.push_back(line.substr(iPrefix.size()));
  return found;
}

// Whether the indexes from iFrom on are, view mode by view mode from
// iViewMode on, the refinement indexes of the fault-free build for each
// registered view mode, and fewer of them, the first ones, for a view mode
// that failed part-way.
bool AreRefinementIndexes(const std::vector<std::string>& iIndexes, std::size_t iFrom,
                          const std::vector<std::vector<std::string>>& iFaultFree, std::size_t iViewMode,
                          const std::vector<bool>& iRegistered) {
  if (iViewMode == iFaultFree.size()) return iFrom == iIndexes.size();
  const std::vector<std::string>& expected = iFaultFree[iViewMode];
  const std::size_t most = iRegistered[iViewMode] || expected.empty() ? expected.size() : expected.size() - 1;
  for (std::size_t appended = iRegistered[iViewMode] ? most : 0; appended <= most; ++appended) {
    if (iFrom + appended > iIndexes.size()) return false;
    if (std::equal(expected.begin(), expected.begin() + static_cast<std::ptrdiff_t>(appended),
                   iIndexes.begin() + static_cast<std::ptrdiff_t>(iFrom)) &&
        AreRefinementIndexes(iIndexes, iFrom + appended, iFaultFree, iViewMode + 1, iRegistered))
      return true;
  }
  return false;
}

// A build under a fault: every view mode is registered as without the
// fault, with what the openness manager records of it, or not at all, the
// manager's records as they were; the output keeps what it held and receives, view
// mode by view mode, the refinement indexes of the registered ones and the
// first of those of a view mode that failed part-way; the answer is S_OK
// when a view mode was registered, else iNoneAnswer.
ZORFaultedOutputsCheck StyleBuildCheck(const std::vector<unsigned int>& iViewModes, std::size_t iNbRefinement,
                                       HRESULT iNoneAnswer) {
  return [=](const ZOROutputLines& iFaultFree, const ZOROutputLines& iBefore, const ZOROutputLines& iFaulted,
             const ZORLibraryFaultRun& iRun) -> ::testing::AssertionResult {
    std::vector<bool> registered;
    std::vector<std::vector<std::string>> faultFreeIndexes;
    const std::vector<std::string> faultFreeOutput = LinesOf(iFaultFree, "output ");
    std::size_t next = LinesOf(iBefore, "output ").size();
    for (unsigned int viewMode : iViewModes) {
      const std::string prefix = "view mode " + std::to_string(viewMode) + ": ";
      const std::vector<std::string> records = LinesOf(iFaulted, prefix);
      const std::vector<std::string> faultFree = LinesOf(iFaultFree, prefix);
      if (!records.empty() && records != faultFree)
        return ::testing::AssertionFailure() << "view mode " << viewMode << " holds:" << ZORJoinLines(records)
                                             << "\n  its fault-free build:" << ZORJoinLines(faultFree);
      registered.push_back(!records.empty());
      const std::string opennessPrefix = "openness " + std::to_string(viewMode) + ": ";
      const std::vector<std::string> opennessRecords = LinesOf(iFaulted, opennessPrefix);
      if (opennessRecords != LinesOf(records.empty() ? iBefore : iFaultFree, opennessPrefix))
        return ::testing::AssertionFailure() << "view mode " << viewMode << (records.empty() ? ", not" : ", ")
                                             << " registered, has the openness records:"
                                             << ZORJoinLines(opennessRecords);
      faultFreeIndexes.emplace_back(faultFreeOutput.begin() + static_cast<std::ptrdiff_t>(next),
                                    faultFreeOutput.begin() + static_cast<std::ptrdiff_t>(next + iNbRefinement));
      next += iNbRefinement;
    }
    const bool bRegistered = std::find(registered.begin(), registered.end(), true) != registered.end();
    if (!iRun.Threw() && iRun.Answer != (bRegistered ? S_OK : iNoneAnswer))
      return ::testing::AssertionFailure()
             << "answer " << iRun.Answer << " with a view mode registered: " << bRegistered;
    const std::vector<std::string> before = LinesOf(iBefore, "output ");
    const std::vector<std::string> output = LinesOf(iFaulted, "output ");
    if (output.size() < before.size() || !std::equal(before.begin(), before.end(), output.begin()) ||
        !AreRefinementIndexes(output, before.size(), faultFreeIndexes, 0, registered))
      return ::testing::AssertionFailure() << "the output list:" << ZORJoinLines(output);
    return ::testing::AssertionSuccess();
  };
}

// The faulted outputs are those before the run or those of the fault-free
// run: an operation with no answer, or one whose design looks at no answer
// of the framework, either did its work or did not.
::testing::AssertionResult DoneOrNot(const ZOROutputLines& iFaultFree, const ZOROutputLines& iBefore,
                                     const ZOROutputLines& iFaulted, const ZORLibraryFaultRun&) {
  if (iFaulted == iBefore || iFaulted == iFaultFree) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "outputs:" << ZORJoinLines(iFaulted) << "\n  before:" << ZORJoinLines(iBefore)
                                       << "\n  fault-free:" << ZORJoinLines(iFaultFree);
}

const ZORReportList kStyleBuildReports = {{ZORPointerReporter, "oMaterial"},
                                          {ZORPointerReporter, "pGraphicMaterial"},
                                          {ZORPointerReporter, "pVisPLMRSM"},
                                          {ZORPointerReporter, "ipVisPLMRSM"},
                                          {ZORPointerReporter, "pCompQuadrantsOpennessManager"},
                                          {ZORPointerReporter, "pOpennessManager"},
                                          {ZORTrueReporter, "SUCCEEDED(RC)"},
                                          {ZORTrueReporter, "S_OK==RC"}};

// The shading lists of the input filters, as a caller holds them: the input
// list holds each item's object, the visu list one hold on each visu
// component.
struct ZORShadingInputs {
  ZORListValZORBaseUnknown_var Input;
  ZORListPtrZORBaseUnknown Visu{0};
  ZORRawCollint NumberOfChildren{0};
  ZORRawCollint Depth{0};
  ZORRawCollint DepthOneCount{0};
};

// A session of the workshop "Shop" in the workbench "PartDesignWorkbench":
// two BI colours in each of the view modes 0 to 3, one or two openness
// colours in each, one of them overridden by the user; a compass window
// with its viewer; four displayed objects, three with every compass
// interface and one whose own representation is its bag.
class ZORShadingUtilitiesOutOfMemory : public ::testing::TestWithParam<ZORAllocationFaultMode> {
 protected:
  void SetUp() override {
    _SavedFlags = Access::GetFlags();
    _pWindow = new ZORPLMCompassFrmWindow("Product1");
    _pWindow->SetCompassViewer(&_Viewer);
  }
  void TearDown() override {
    EndSession();
    _pWindow->Release();
    Access::SetFlags(_SavedFlags);
  }

  void StartSession() {
    ZORResetSession();
    Access::SetFlags({1, 1, 0});
    _Session.emplace();
    ZORPLMCompWorkbenchUtilities::SetCurrentWorkbench("PartDesignWorkbench");
    for (unsigned int viewMode : kBuiltViewModes) {
      const int shade = static_cast<int>(viewMode);
      _Session->AddBIColor(viewMode, "BI_Released", 10 + shade, 20, 30, 40);
      _Session->AddBIColor(viewMode, "BI_InWorkUntilApproval", 50, 60 + shade, 70, 80);
      _Session->AddOpennessColor(viewMode, "Open_Public", 90, 100, 110 + shade, 120);
      if (viewMode % 2 == 0) _Session->AddOpennessColor(viewMode, "Open_SharedWithPartners", 130, 140, 150, 160);
    }
    _Session->SetColorOverride("Open_Public", {0x1FF, 0x100, 0x80, 0x10});
    _Output = ZORRawCollint(0);
    _Output.Append(99);
  }
  void EndSession() {
    _Session.reset();
    ZORResetSession();
  }

  // The red, green, blue and transparency lists of the refinement colours.
  struct ZORRefinementLists {
    ZORRawCollint Components[4] = {ZORRawCollint(0), ZORRawCollint(0), ZORRawCollint(0), ZORRawCollint(0)};
    ZORRefinementLists() {
      for (const int(&color)[4] : kRefinement)
        for (int component = 0; component < 4; ++component) Components[component].Append(color[component]);
    }
  };

  HRESULT BuildForRefinement() {
    ZORRefinementLists refinement;
    ZORRawCollint(&lists)[4] = refinement.Components;
    return ZORPLMCompShadingUtilities::BuildPLMRenderingStylesForRefinement(_pWindow, lists[0], lists[1], lists[2],
                                                                            lists[3], _Output);
  }
  HRESULT Fill() {
    ZORRefinementLists refinement;
    ZORRawCollint(&lists)[4] = refinement.Components;
    // The caller's manager, given back also when the fill throws.
    struct ZORGivenBack {
      ~ZORGivenBack() { StyleManager::Destroy(); }
    } givenBack;
    return Access::FillInPLMRenderingStyleManagerForRefinement(_pWindow, kViewMode, StyleManager::GetManager(), "Shop",
                                                               lists[0], lists[1], lists[2], lists[3], _Output);
  }
  ZOROutputLines DescribeBuild(const std::vector<unsigned int>& iViewModes) const {
    ZOROutputLines lines = DescribeStyles(iViewModes);
    Add(lines, DescribeOpennessRecords(iViewModes));
    Add(lines, DescribeInts("output", _Output));
    return lines;
  }

  // What the openness manager knows of the workshop: the loaded contexts,
  // whether the workshop's openness is loaded, the recorded indexes of the
  // view mode; and the online/offline flags.
  static ZOROutputLines DescribeOpenness() {
    ZOROutputLines lines;
    OpennessManager* pManager = OpennessManager::GetManager();
    ZORListValZORString loaded;
    pManager->GetLoadedContexts(loaded);
    for (int position = 1; position <= loaded.Size(); ++position)
      lines.push_back("loaded " + loaded[position].GetStdString());
    unsigned char initialized = 0, toBeReplaced = 0;
    pManager->GetWorkshopInitializationStatus("Shop", initialized, toBeReplaced);
    lines.push_back("initialized " + std::to_string(initialized));
    ZORRawCollint indexes(0);
    if (S_OK == pManager->GetIndexesAndNumberOfColorsInformation(kViewMode, indexes))
      Add(lines, DescribeInts("index", indexes));
    OpennessManager::Destroy();
    const ZORShadingFlags flags = Access::GetFlags();
    lines.push_back("flags " + std::to_string(flags.Previous) + std::to_string(flags.Online) +
                    std::to_string(flags.ReplaceTodo));
    return lines;
  }

  // Displayed objects made afresh for each run, each with the test's hold.
  void MakeComponents() {
    for (const char* name : {"Body", "Cover", "Screw"}) {
      _Components.push_back(new ZORTestVisuComponent(name, ZORVisuAnswersAll));
      _Components.back()->MakeNavigationBagRep();
    }
    _Components.push_back(new ZORTestVisuComponent("Label", ZORVisuAnswersGeoVisuOnly));
    _Components.back()->MakeRep(true);
    _VisuComponents = ZORListPtrZORBaseUnknown(0);
    _Indexes = ZORRawCollint(0);
    int index = 1;
    for (ZORTestVisuComponent* pComponent : _Components) {
      _VisuComponents.Append(pComponent->AsVisu());
      _Indexes.Append(index++);
    }
    _VisuComponents.Append(nullptr);
    _Indexes.Append(1);
  }
  void ReleaseComponents() {
    for (ZORTestVisuComponent* pComponent : _Components) pComponent->Release();
    _Components.clear();
  }
  ZOROutputLines DescribeComponents() const {
    ZOROutputLines lines;
    for (ZORTestVisuComponent* pComponent : _Components) {
      const ZOR3DPLMBagRep* pBagRep = pComponent->GetNavigationBagRep();
      if (!pBagRep) pBagRep = dynamic_cast<const ZOR3DPLMBagRep*>(pComponent->GetOwnRep());
      unsigned int style = 0;
      std::string line = pComponent->GetName();
      line +=
          pBagRep && pBagRep->GetPLMRenderingStyle(kViewMode, style) ? " style " + std::to_string(style) : " no style";
      line += ", " + std::to_string(pComponent->GetNotifications().size()) + " notifications";
      if (const ZORPLMCompass2DRep* p2DRep = pComponent->Get2DRep())
        line += ", 2D " + std::to_string(p2DRep->GetStyle().GetColor()) + " applied " +
                std::to_string(p2DRep->GetApplyCount()) + " reset " + std::to_string(p2DRep->GetResetCount());
      lines.push_back(line);
    }
    return lines;
  }

  // Items of the shading lists, each with the visu component of another:
  // Body ghosted, with children; Cover and Screw terminal; Label terminal,
  // flagged as ghosted but without the compass navigation that would say
  // so.
  void MakeShadingInputs() {
    MakeComponents();
    _Components[0]->SetGhosted(1);
    _Components[3]->SetGhosted(1);
    _Inputs.emplace();
    const int children[4] = {2, 0, 0, 0};
    const int depths[4] = {1, 2, 2, 1};
    for (int item = 0; item < 4; ++item) {
      _Inputs->Input.Append(_Components[static_cast<std::size_t>(item)]->AsUnknown());
      ZORBaseUnknown* pVisu = _Components[static_cast<std::size_t>(3 - item)]->AsVisu();
      pVisu->AddRef();
      _Inputs->Visu.Append(pVisu);
      _Inputs->NumberOfChildren.Append(children[item]);
      _Inputs->Depth.Append(depths[item]);
    }
  }
  // Gives the lists up as their caller does; then every displayed object
  // must have the test's hold alone: a filter gave up the holds of what it
  // removed, and only those.
  void GiveUpShadingInputs() {
    for (int position = 1; position <= _Inputs->Visu.Size(); ++position) _Inputs->Visu[position]->Release();
    _Inputs.reset();
    for (ZORTestVisuComponent* pComponent : _Components)
      EXPECT_EQ(1u, ZORHoldCount(pComponent->AsUnknown())) << pComponent->GetName() << " after the lists are given up";
    ReleaseComponents();
  }
  ZOROutputLines DescribeShadingInputs() const {
    ZOROutputLines lines;
    for (int position = 1; position <= _Inputs->Input.Size(); ++position)
      lines.push_back("input " + ZORDescribeObjectName(_Inputs->Input[position]) + " visu " +
                      ZORDescribeObjectName(_Inputs->Visu[position]));
    Add(lines, DescribeInts("children", _Inputs->NumberOfChildren));
    Add(lines, DescribeInts("depth", _Inputs->Depth));
    Add(lines, DescribeInts("depth-one count", _Inputs->DepthOneCount));
    return lines;
  }
  static std::string ZORDescribeObjectName(const ZORBaseUnknown* ipObject) {
    const ZORTestVisuComponent* pComponent =
        ipObject ? dynamic_cast<const ZORTestVisuComponent*>(ZORGetBaseObject(ipObject)) : nullptr;
    return pComponent ? pComponent->GetName() : "<null>";
  }
  // Every displayed object with its holds: after a run is cleaned up only
  // the test's own remain.
  ZOROutputLines DescribeComponentHolds() const {
    ZOROutputLines lines;
    for (ZORTestVisuComponent* pComponent : _Components)
      lines.push_back(std::string(pComponent->GetName()) + " holds " +
                      std::to_string(ZORHoldCount(pComponent->AsUnknown())));
    return lines;
  }

  std::vector<ZORLibraryFaultCase> Cases();

  ZORShadingFlags _SavedFlags{};
  ZORViewer _Viewer;
  ZORPLMCompassFrmWindow* _pWindow = nullptr;
  std::optional<ZORTestShadingSession> _Session;
  ZORRawCollint _Output{0};
  std::vector<ZORTestVisuComponent*> _Components;
  ZORListPtrZORBaseUnknown _VisuComponents{0};
  ZORRawCollint _Indexes{0};
  std::optional<ZORShadingInputs> _Inputs;
  ZORGraphicMaterial* _pMaterial = nullptr;
  ZORRawCollint _OpennessLists[4] = {ZORRawCollint(0), ZORRawCollint(0), ZORRawCollint(0), ZORRawCollint(0)};
  ZORListValZORString _OpennessNames;
  int _OpennessCount = 0;
};

std::vector<ZORLibraryFaultCase> ZORShadingUtilitiesOutOfMemory::Cases() {
  std::vector<ZORLibraryFaultCase> cases;
  auto sessionCase = [&](const char* iName, std::function<HRESULT()> iRun, std::function<ZOROutputLines()> iDescribe) {
    ZORLibraryFaultCase test;
    test.Name = iName;
    test.Prepare = [this] { StartSession(); };
    test.Run = std::move(iRun);
    test.Describe = std::move(iDescribe);
    test.CleanUp = [this] { EndSession(); };
    return test;
  };

  // Graphic materials.
  auto material = [this] { return ZOROutputLines{DescribeMaterial(_pMaterial)}; };
  auto giveUpMaterial = [this] {
    if (_pMaterial) _pMaterial->Destroy();
    _pMaterial = nullptr;
  };
  ZORLibraryFaultCase builGraphicMaterial = sessionCase(
      "BuilGraphicMaterial",
      [this] {
        return Access::BuilGraphicMaterial(1.0f, 0.5f, 0.0f, 1.0f, 0.5f, 0.0f, 0.25f, 0.25f, 0.25f, 1.0f, 1.0f, 1.0f,
                                           0.2f, 0.0f, 0.5882353f, _pMaterial);
      },
      material);
  builGraphicMaterial.Prepare = nullptr;
  builGraphicMaterial.CleanUp = giveUpMaterial;
  builGraphicMaterial.FailureAnswers = {E_FAIL};
  builGraphicMaterial.FailureReports = {{ZORPointerReporter, "oMaterial"}};
  builGraphicMaterial.CheckFaulted = ZOROutputsAsBefore;
  cases.push_back(builGraphicMaterial);

  ZORLibraryFaultCase fromRBGT = builGraphicMaterial;
  fromRBGT.Name = "BuilGraphicMaterialFromRBGT";
  fromRBGT.Run = [this] { return Access::BuilGraphicMaterialFromRBGT(255, 128, 0, 51, _pMaterial); };
  cases.push_back(fromRBGT);

  // UpdateMaterial changes a style of the registered view modes.
  ZORLibraryFaultCase update = sessionCase(
      "UpdateMaterial", [] { return ZORPLMCompShadingUtilities::UpdateMaterial(kViewMode, 2, 1, 2, 3, 4); },
      [] { return DescribeStyles({kViewMode}); });
  update.Prepare = [this] {
    StartSession();
    BuildForRefinement();
  };
  update.FailureAnswers = {E_FAIL};
  update.FailureReports = {{ZORPointerReporter, "oMaterial"}, {ZORPointerReporter, "pMaterial"}};
  update.CheckFaulted = ZOROutputsAsBefore;
  cases.push_back(update);

  // The rendering styles of the view modes.
  ZORLibraryFaultCase forRefinement = sessionCase(
      "BuildPLMRenderingStylesForRefinement", [this] { return BuildForRefinement(); },
      [this] { return DescribeBuild(kBuiltViewModes); });
  forRefinement.FailureAnswers = {E_FAIL};
  forRefinement.FailureReports = kStyleBuildReports;
  forRefinement.CheckFaulted = StyleBuildCheck(kBuiltViewModes, kNbRefinement, E_FAIL);
  cases.push_back(forRefinement);

  ZORLibraryFaultCase forWorkshop = sessionCase(
      "BuildPLMRenderingStylesForWorkshop",
      [this] { return ZORPLMCompShadingUtilities::BuildPLMRenderingStylesForWorkshop(_pWindow, "Shop"); },
      [] {
        ZOROutputLines lines = DescribeStyles(kBuiltViewModes);
        Add(lines, DescribeOpennessRecords(kBuiltViewModes));
        return lines;
      });
  forWorkshop.FailureAnswers = {E_FAIL};
  forWorkshop.FailureReports = kStyleBuildReports;
  forWorkshop.CheckFaulted = StyleBuildCheck(kBuiltViewModes, 0, E_FAIL);
  cases.push_back(forWorkshop);

  ZORLibraryFaultCase fill = sessionCase(
      "FillInPLMRenderingStyleManagerForRefinement", [this] { return Fill(); },
      [this] { return DescribeBuild({kViewMode}); });
  fill.FailureAnswers = {E_FAIL, E_INVALIDARG};
  fill.FailureReports = kStyleBuildReports;
  fill.CheckFaulted = [](const ZOROutputLines& iFaultFree, const ZOROutputLines& iBefore,
                         const ZOROutputLines& iFaulted, const ZORLibraryFaultRun& iRun) {
    // Without the manager that the caller gives, the fill is refused.
    if (iRun.Answer == E_INVALIDARG) return ZOROutputsAsBefore(iFaultFree, iBefore, iFaulted, iRun);
    return StyleBuildCheck({kViewMode}, kNbRefinement, E_FAIL)(iFaultFree, iBefore, iFaulted, iRun);
  };
  cases.push_back(fill);

  ZORLibraryFaultCase facet = sessionCase(
      "BuildPLMRenderingStylesForFacet",
      [this] {
        ZORRawCollint indexes(0);
        return ZORPLMCompShadingUtilities::BuildPLMRenderingStylesForFacet(_pWindow, _pWindow->GetImpl(0), indexes);
      },
      [] { return DescribeStyles(kBuiltViewModes); });
  facet.Answer = E_NOTIMPL;
  facet.Allocates = ZORAllocatesNothing;
  cases.push_back(facet);

  // Openness.
  ZORLibraryFaultCase load = sessionCase(
      "LoadOpennessInformationForWorkshop",
      [this] { return ZORPLMCompShadingUtilities::LoadOpennessInformationForWorkshop(_pWindow, "Shop"); },
      [] { return DescribeOpenness(); });
  load.Prepare = [this] {
    StartSession();
    ZOROmyOnlineOfflineSwitch::SetOnline(0);
  };
  load.FailureAnswers = {E_FAIL, E_OUTOFMEMORY};
  load.Allocates = ZORAllocatesOutsideTheFunnel;
  load.FailureReports = {{ZORPointerReporter, "pCompQuadrantsOpennessManager"}, {ZORTrueReporter, "SUCCEEDED(RC)"}};
  // Without the manager nothing changes. With it the flags are updated
  // (the last line); then the context is loaded and the workshop marked,
  // or, when a step found no memory (answered, or std::bad_alloc from a
  // name), neither.
  load.CheckFaulted = [](const ZOROutputLines& iFaultFree, const ZOROutputLines& iBefore,
                         const ZOROutputLines& iFaulted, const ZORLibraryFaultRun& iRun) -> ::testing::AssertionResult {
    if (iRun.Answer == E_FAIL) return ZOROutputsAsBefore(iFaultFree, iBefore, iFaulted, iRun);
    if (iRun.Answer == S_OK) return ZOROutputsAsBefore(iFaultFree, iFaultFree, iFaulted, iRun);
    ZOROutputLines expected(iBefore.begin(), iBefore.end() - 1);
    expected.push_back(iFaultFree.back());
    if (iFaulted == expected) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "openness:" << ZORJoinLines(iFaulted)
                                         << "\n  with only the flags of the fault-free run:" << ZORJoinLines(expected);
  };
  cases.push_back(load);

  ZORLibraryFaultCase colors = sessionCase(
      "GetAllColorsForOpenness",
      [this] {
        return Access::GetAllColorsForOpenness(kViewMode, _OpennessLists[0], _OpennessLists[1], _OpennessLists[2],
                                               _OpennessLists[3], _OpennessNames, _OpennessCount);
      },
      [this] {
        ZOROutputLines lines{"count " + std::to_string(_OpennessCount)};
        for (const ZORRawCollint& list : _OpennessLists) Add(lines, DescribeInts("component", list));
        for (int position = 1; position <= _OpennessNames.Size(); ++position)
          lines.push_back("name " + _OpennessNames[position].GetStdString());
        return lines;
      });
  colors.Prepare = [this] {
    StartSession();
    ZORPLMCompShadingUtilities::LoadOpennessInformationForWorkshop(_pWindow, "Shop");
    // Lists without room of their own, as new ones are.
    for (ZORRawCollint& list : _OpennessLists) list.RemoveAll(ZORCollec::ReleaseAllocation);
    _OpennessNames.RemoveAll(ZORCollec::ReleaseAllocation);
    _OpennessCount = -1;
  };
  colors.FailureAnswers = {E_OUTOFMEMORY};
  colors.Allocates = ZORAllocatesOutsideTheFunnel;
  colors.FailureReports = {{ZORTrueReporter, "SUCCEEDED(RC)"}};
  colors.CheckFaulted = [](const ZOROutputLines& iFaultFree, const ZOROutputLines&, const ZOROutputLines& iFaulted,
                           const ZORLibraryFaultRun& iRun) {
    // The count is set to 0 first and the lists, new ones, stay empty: a
    // failed query gives the caller nothing.
    return ZOROutputsAsBefore(iFaultFree, ZOROutputLines{"count 0"}, iFaulted, iRun);
  };
  cases.push_back(colors);

  // The indexes of the colours that the manager gave, as the fill records
  // them: the manager made their room, so the record cannot fail.
  ZORLibraryFaultCase indexes = sessionCase(
      "SetIndexesAndOtherColorsInformationForOpenness",
      [] {
        ZORRawCollint list(0);
        list.Append(4);
        Access::SetIndexesAndOtherColorsInformationForOpenness(kViewMode, list);
        return S_OK;
      },
      [] { return DescribeOpenness(); });
  indexes.Prepare = [this] {
    StartSession();
    ZORPLMCompShadingUtilities::LoadOpennessInformationForWorkshop(_pWindow, "Shop");
    ZORRawCollint red(0), green(0), blue(0), transparency(0);
    ZORListValZORString names;
    int count = 0;
    Access::GetAllColorsForOpenness(kViewMode, red, green, blue, transparency, names, count);
  };
  indexes.Allocates = ZORAllocatesNothing;
  cases.push_back(indexes);
  // More indexes than colours: the record may find no memory, which the
  // operation, without an answer, reports.
  ZORLibraryFaultCase moreIndexes = sessionCase(
      "SetIndexesAndOtherColorsInformationForOpenness, more indexes than colours",
      [] {
        ZORRawCollint list(0);
        list.Append(4);
        list.Append(5);
        Access::SetIndexesAndOtherColorsInformationForOpenness(kViewMode, list);
        return S_OK;
      },
      [] { return DescribeOpenness(); });
  moreIndexes.CheckFaulted = DoneOrNot;
  moreIndexes.FailureReports = {{ZORTrueReporter, "SUCCEEDED(RC)"}};
  moreIndexes.Allocates = ZORAllocatesOutsideTheFunnel;
  cases.push_back(moreIndexes);

  // View modes and the styles of displayed objects, registered before.
  auto displayed = [&](const char* iName, std::function<HRESULT()> iRun) {
    ZORLibraryFaultCase test = sessionCase(iName, std::move(iRun), [this] { return DescribeComponents(); });
    test.Prepare = [this] {
      StartSession();
      BuildForRefinement();
      MakeComponents();
    };
    test.CleanUp = [this] {
      ReleaseComponents();
      EndSession();
    };
    test.Allocates = ZORAllocatesNothing;
    return test;
  };
  ZORLibraryFaultCase setViewMode = displayed("SetPLMViewMode", [this] {
    ZORViewer* pViewer = &_Viewer;
    return ZORPLMCompShadingUtilities::SetPLMViewMode(2, pViewer);
  });
  setViewMode.Describe = [this] { return ZOROutputLines{std::to_string(_Viewer.GetMainViewpoint()->_PLMViewMode)}; };
  cases.push_back(setViewMode);
  for (int mode : {0, 1})
    cases.push_back(
        displayed(mode ? "BuildShadingRepresentation, notified" : "BuildShadingRepresentation", [this, mode] {
          return ZORPLMCompShadingUtilities::BuildShadingRepresentation(kViewMode, _VisuComponents, _Indexes, mode);
        }));
  cases.push_back(displayed("BuildShadingRepresentationForRefinement", [this] {
    return ZORPLMCompShadingUtilities::BuildShadingRepresentationForRefinement(kViewMode, _VisuComponents, _Indexes,
                                                                               _pWindow);
  }));
  cases.push_back(displayed("ResetShadingRepresentation", [this] {
    return ZORPLMCompShadingUtilities::ResetShadingRepresentation(kViewMode, _VisuComponents, 1);
  }));
  ZORLibraryFaultCase resetForRefinement = displayed("ResetShadingRepresentationForRefinement", [this] {
    ZORListPtrZORBaseUnknown first(0), second(0);
    for (ZORTestVisuComponent* pComponent : _Components) {
      pComponent->AddRef();
      (pComponent->GetName()[0] == 'S' ? second : first).Append(pComponent->AsUnknown());
    }
    return ZORPLMCompShadingUtilities::ResetShadingRepresentationForRefinement(first, second, _pWindow);
  });
  resetForRefinement.Describe = [this] {
    ZOROutputLines lines = DescribeComponentHolds();
    lines.push_back("view mode " + std::to_string(_Viewer.GetMainViewpoint()->_PLMViewMode));
    return lines;
  };
  cases.push_back(resetForRefinement);

  // The shading input filters.
  auto filter = [&](const char* iName, std::function<HRESULT()> iRun) {
    ZORLibraryFaultCase test;
    test.Name = iName;
    test.Prepare = [this] { MakeShadingInputs(); };
    test.Run = std::move(iRun);
    test.Describe = [this] { return DescribeShadingInputs(); };
    test.CleanUp = [this] { GiveUpShadingInputs(); };
    test.CheckFaulted = ZOROutputsAsBefore;
    test.Allocates = ZORAllocatesOutsideTheFunnel;
    return test;
  };
  ZORLibraryFaultCase ghosted = filter("FilterGhostedGeometryForShading", [this] {
    return ZORPLMCompShadingUtilities::FilterGhostedGeometryForShading(_Inputs->Input, _Inputs->Visu);
  });
  cases.push_back(ghosted);
  ZORLibraryFaultCase ghostedFromTree = filter("FilterGhostedGeometryForShading, tree counts", [this] {
    return ZORPLMCompShadingUtilities::FilterGhostedGeometryForShading(
        _Inputs->Input, _Inputs->Visu, _Inputs->NumberOfChildren, _Inputs->Depth, _Inputs->DepthOneCount);
  });
  ghostedFromTree.Allocates = ZORAllocatesNothing;
  cases.push_back(ghostedFromTree);
  cases.push_back(filter("FilterTerminalGeometryForShading", [this] {
    return ZORPLMCompShadingUtilities::FilterTerminalGeometryForShading(
        _Inputs->Input, _Inputs->Visu, _Inputs->NumberOfChildren, _Inputs->Depth, _Inputs->DepthOneCount);
  }));
  return cases;
}

TEST_P(ZORShadingUtilitiesOutOfMemory, EveryOperationAnswersAndLeavesNothingTaken) {
  for (const ZORLibraryFaultCase& test : Cases()) ZORCheckLibraryFaultCase(GetParam(), test);
}

INSTANTIATE_TEST_SUITE_P(Faults, ZORShadingUtilitiesOutOfMemory, ::testing::ValuesIn(ZORAllocationFaultModes()),
                         ZORAllocationFaultModeName);
}  // namespace
