// The rendering styles of the view modes: BI, openness and refinement
// colours turned into style records, registered with the rendering-style
// manager, and their indexes handed to everyone concerned.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ZORFrmWindow.h"
#include "ZORGraphicMaterial.h"
#include "ZORIPLMMaterialManager.h"
#include "ZOROmyOnlineOfflineSwitch.h"
#include "ZORPLMBIColor.h"
#include "ZORPLMBIServiceObject.h"
#include "ZORPLMCompBaseUtilities.h"
#include "ZORPLMCompQuadrantsOpennessManager.h"
#include "ZORPLMCompShadingUtilities.h"
#include "ZORPLMCompShadingUtilitiesTestAccess.h"
#include "ZORPLMCustomizationServices.h"
#include "ZORRawCollint.h"
#include "ZORSession.h"
#include "ZORTestAllocationFaults.h"
#include "ZORTestHolds.h"
#include "ZORTestReports.h"
#include "ZORTestShadingSession.h"
#include "ZORTestSingletons.h"
#include "ZORVisPLMRenderingStyleManager.h"

namespace {
typedef ZORPLMCompShadingUtilitiesTestAccess Access;
typedef ZORPLMCompQuadrantsOpennessManager OpennessManager;
typedef ZORVisPLMRenderingStyleManager StyleManager;

// The components are plain ints rather than bytes, so a row can hold 300 or -1 and show what the
// build makes of values outside 0 to 255.
struct Rgba {
  int Red, Green, Blue, Transparency;
};

ZORRawCollint Ints(const std::vector<int>& iValues) {
  ZORRawCollint list(0);
  for (int value : iValues) list.Append(value);
  return list;
}

// Positions in a ZORRawCollint run from 1 to Size(), unlike those of the vector that is returned;
// a loop from 0 would read outside the list and drop the last value.
std::vector<int> Values(const ZORRawCollint& iList) {
  std::vector<int> values;
  for (int position = 1; position <= iList.Size(); ++position) values.push_back(iList[position]);
  return values;
}

// No clamping is done here: 300 gives about 1.176 and -1 a small negative number. IsStyleOf
// compares these floats with != and no tolerance, so this division has to give exactly the value
// that the material holds.
float Factor(int iComponent) { return static_cast<float>(iComponent) / 255.0f; }

// A record built from a colour: its own material made from the four
// components (held by the record alone), the edge attributes of the
// compass styles with the given colour word, edges not visible.
::testing::AssertionResult IsStyleOf(const ZORVisPLMRenderingStyleData* ipStyle, const Rgba& iMaterialColor,
                                     uint32_t iEdgeColor) {
  if (!ipStyle) return ::testing::AssertionFailure() << "no record";
  ZORGraphicMaterial* pMaterial = ipStyle->GetMeshMaterial();
  if (!pMaterial) return ::testing::AssertionFailure() << "no material";
  float ambient[3], diffuse[3];
  // The same expected values are checked against both colours read here, so a build that sets only
  // one of the two fails the comparison below.
  pMaterial->GetColor(0, ambient);
  pMaterial->GetColor(1, diffuse);
  const float expected[3] = {Factor(iMaterialColor.Red), Factor(iMaterialColor.Green), Factor(iMaterialColor.Blue)};
  for (int i = 0; i < 3; ++i)
    if (ambient[i] != expected[i] || diffuse[i] != expected[i])
      return ::testing::AssertionFailure() << "material colour component " << i << " is " << ambient[i] << "/"
                                           << diffuse[i] << ", expected " << expected[i];
  if (pMaterial->GetCoefficient(ZORTransparencyCoefficient) != Factor(iMaterialColor.Transparency))
    return ::testing::AssertionFailure() << "material transparency "
                                         << pMaterial->GetCoefficient(ZORTransparencyCoefficient);
  // One hold means that the record is the sole owner. A second hold would show that the code which
  // made the material kept its own reference after handing it to the record, and the material
  // would then outlive the style array.
  if (ZORHoldCount(pMaterial) != 1)
    return ::testing::AssertionFailure() << "material has " << ZORHoldCount(pMaterial) << " holds, expected 1";
  if (ipStyle->GetEdgeAtt().GetAttributes() != 0xFF041400u)
    return ::testing::AssertionFailure() << std::hex << "edge attributes 0x" << ipStyle->GetEdgeAtt().GetAttributes();
  if (ipStyle->GetEdgeAtt().GetColor() != iEdgeColor)
    return ::testing::AssertionFailure() << std::hex << "edge colour 0x" << ipStyle->GetEdgeAtt().GetColor()
                                         << ", expected 0x" << iEdgeColor;
  if (ipStyle->GetEdgeVisibility() != 0)
    return ::testing::AssertionFailure() << "edge visibility " << ipStyle->GetEdgeVisibility();
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult IsDefaultRecord(const ZORVisPLMRenderingStyleData* ipStyle) {
  // The comparison is with a freshly constructed record, not with written-out constants, so the
  // check still holds if the defaults of the constructor change.
  const ZORVisPLMRenderingStyleData pristine;
  if (!ipStyle) return ::testing::AssertionFailure() << "no record";
  if (ipStyle->GetMeshMaterial() || ipStyle->GetEdgeAtt() != pristine.GetEdgeAtt() ||
      ipStyle->GetEdgeVisibility() != pristine.GetEdgeVisibility())
    return ::testing::AssertionFailure() << "record 0 was changed";
  return ::testing::AssertionSuccess();
}

// Packs four bytes with red on top, for example Word(10, 20, 30, 0x96) is 0x0A141E96. The
// components are not masked, so they must lie in 0 to 255: a larger or negative one would spill
// into its neighbours. Callers with colours out of range pass the reduced bytes themselves, as in
// Word(0, 0, 0, 0xFF) for four components of 300.
uint32_t Word(int iRed, int iGreen, int iBlue, int iLow) {
  return (static_cast<uint32_t>(iRed) << 24) | (static_cast<uint32_t>(iGreen) << 16) |
         (static_cast<uint32_t>(iBlue) << 8) | static_cast<uint32_t>(iLow);
}

// A shading session, a window, and the flags put back after the test.
class ZORShadingStylesTest : public ::testing::Test {
 protected:
  void SetUp() override { StartSession(); }
  // The window is released only here, since StartSession creates it once and keeps it through all
  // the restarts of a test.
  void TearDown() override {
    Access::SetFlags(_SavedFlags);
    if (_pWindow) _pWindow->Release();
  }

  // A new framework session (what a test row needs to start afresh).
  void StartSession() {
    // The window also marks the first call. The flags are saved on that call alone; saving them
    // again on a restart would record the {1, 1, 0} set below, and TearDown would then put back
    // the test's flags instead of the ones found at the start.
    if (!_pWindow) {
      _SavedFlags = Access::GetFlags();
      _pWindow = new ZORFrmWindow("Product1");
    } else {
      ZORResetSession();
    }
    Access::SetFlags({1, 1, 0});
    // On a restart, emplace destroys the previous test session before it constructs the new one,
    // so pointers got earlier from Session() or BI() must not be used after this line.
    _Session.emplace();
    // The output starts with a marker value. A build that appends leaves 99 in front, and a build
    // that refuses leaves 99 alone, so a cleared list can be told from an untouched one.
    _Output = Ints({99});
  }

  ZORTestShadingSession& Session() { return *_Session; }
  ZORTestBIServiceObject* BI() { return _Session->GetBIServiceObject(); }

  // Each of these helpers pairs its GetManager with a Destroy, which keeps a running
  // ZORSingletonBalance balanced. The get still counts as an acquisition, so a test that checks
  // AcquiredFrom for the style manager must do it before it calls StyleCount, Revision or Style.
  static unsigned int StyleCount(unsigned int iPLMViewMode) {
    unsigned int count = StyleManager::GetManager()->GetStyleCount(iPLMViewMode);
    StyleManager::Destroy();
    return count;
  }
  static unsigned long Revision(unsigned int iPLMViewMode) {
    unsigned long revision = StyleManager::GetManager()->GetRevision(iPLMViewMode);
    StyleManager::Destroy();
    return revision;
  }
  // The record is returned after the get has been given back, so it stays the manager's property:
  // callers only read it, and must do so before another build or a session reset replaces the
  // styles.
  static const ZORVisPLMRenderingStyleData* Style(unsigned int iPLMViewMode, unsigned int iIndex) {
    const ZORVisPLMRenderingStyleData* pStyle = StyleManager::GetManager()->GetRenderingStyle(iPLMViewMode, iIndex);
    StyleManager::Destroy();
    return pStyle;
  }
  // Styles registered before a build, to see that a failing view mode
  // leaves them in place.
  static void RegisterOldStyles(unsigned int iPLMViewMode, unsigned int iCount) {
    // The new array is handed to the manager together with its length and is not deleted here. A
    // test that calls this must not keep or free the array.
    StyleManager::GetManager()->SetRenderingStyles(iPLMViewMode, new ZORVisPLMRenderingStyleData[iCount], iCount);
    StyleManager::Destroy();
  }

  // The index starts at -1, so the result is -1 when no material manager can be had as well as
  // when the key has no index. A test that expects -1 should therefore know that the manager is
  // there.
  static int MaterialIndex(const char* iKey, unsigned int iPLMViewMode) {
    int index = -1;
    ZORIPLMMaterialManager_var spMaterials(ZORPLMCompBaseUtilities::GetSessionObjectImplementingBIItfMngt());
    if (NULL_var != spMaterials) spMaterials->GetMaterialIndexForKey(iKey, iPLMViewMode, index);
    return index;
  }
  // Gives 0 both for a view mode without indexes and when there is no material manager.
  static int MaterialIndexCount(unsigned int iPLMViewMode) {
    int count = 0;
    ZORIPLMMaterialManager_var spMaterials(ZORPLMCompBaseUtilities::GetSessionObjectImplementingBIItfMngt());
    if (NULL_var != spMaterials) spMaterials->GetNumberOfMaterialIndexes(iPLMViewMode, count);
    return count;
  }

  // What the openness manager was told about a view mode.
  struct VisuStatus {
    unsigned char Workshop = 0, Custo = 0;
    bool HasIndexes = false;
    std::vector<int> Indexes;
  };
  static VisuStatus StatusOf(unsigned int iPLMViewMode, const char* iWorkshop = "Shop") {
    VisuStatus status;
    // The pointer is used without a check, so StatusOf must not run while a
    // ZORUnavailableSingleton holds the openness manager back. The tests end that scope before
    // they ask for the status.
    OpennessManager* pManager = OpennessManager::GetManager();
    pManager->GetWorkshopInitializationStatusForVisuManager(iPLMViewMode, iWorkshop, status.Workshop);
    pManager->GetCustoInitializationStatusForVisuManager(iPLMViewMode, status.Custo);
    ZORRawCollint indexes(0);
    status.HasIndexes = pManager->GetIndexesAndNumberOfColorsInformation(iPLMViewMode, indexes) == S_OK;
    status.Indexes = Values(indexes);
    OpennessManager::Destroy();
    return status;
  }

  // Splits the colours into the four parallel lists that the build takes. They come out with equal
  // lengths, so a test of unequal or shared lists has to call the build directly. The indexes are
  // appended to _Output, which keeps what earlier calls put there.
  HRESULT BuildForRefinement(const std::vector<Rgba>& iColors) {
    ZORRawCollint red(0), green(0), blue(0), transparency(0);
    for (const Rgba& color : iColors) {
      red.Append(color.Red);
      green.Append(color.Green);
      blue.Append(color.Blue);
      transparency.Append(color.Transparency);
    }
    return ZORPLMCompShadingUtilities::BuildPLMRenderingStylesForRefinement(_pWindow, red, green, blue, transparency,
                                                                           _Output);
  }

  // One view mode, straight into the private fill, with the refinement
  // lists as given.
  HRESULT Fill(unsigned int iPLMViewMode, const std::vector<int>& iRed, const std::vector<int>& iGreen,
               const std::vector<int>& iBlue, const std::vector<int>& iTransparency, const char* iWorkshop = "Shop",
               bool iWithoutManager = false) {
    // With iWithoutManager the fill gets a null pointer and nothing is acquired, which is why the
    // Destroy below depends on pManager: giving back a get that was not made would upset the
    // balance.
    StyleManager* pManager = iWithoutManager ? nullptr : StyleManager::GetManager();
    HRESULT result = Access::FillInPLMRenderingStyleManagerForRefinement(
        _pWindow, iPLMViewMode, pManager, iWorkshop, Ints(iRed), Ints(iGreen), Ints(iBlue), Ints(iTransparency),
        _Output);
    if (pManager) StyleManager::Destroy();
    return result;
  }
  // Shorter form for tests that do not care about the lists themselves: one view mode, the
  // workshop "Shop", and four lists of equal length made from whole colours. Without refinement
  // colours all four lists are empty, which the fill accepts.
  HRESULT Fill(unsigned int iPLMViewMode, const std::vector<Rgba>& iRefinement = {}) {
    std::vector<int> red, green, blue, transparency;
    for (const Rgba& color : iRefinement) {
      red.push_back(color.Red);
      green.push_back(color.Green);
      blue.push_back(color.Blue);
      transparency.push_back(color.Transparency);
    }
    return Fill(iPLMViewMode, red, green, blue, transparency);
  }

  ZORShadingFlags _SavedFlags{};
  ZORFrmWindow* _pWindow = nullptr;
  std::optional<ZORTestShadingSession> _Session;
  ZORRawCollint _Output{0};
};

const char* const _BIKeys[3] = {"BI_Released", "BI_InWork", "BI_Frozen"};

// The BI colours of view mode v in the scenario.
Rgba ScenarioBIColor(unsigned int iPLMViewMode, int iWhich) {
  // The view mode is added to a different component of each colour: in view mode 2 they are {12,
  // 20, 30, 1}, {40, 52, 60, 2} and {70, 80, 92, 3}. A build that mixes up view modes or colours
  // therefore gives a wrong material instead of passing by chance.
  const int v = static_cast<int>(iPLMViewMode);
  const Rgba colors[3] = {{10 + v, 20, 30, 1}, {40, 50 + v, 60, 2}, {70, 80, 90 + v, 3}};
  return colors[iWhich];
}
Rgba ScenarioOpennessColor(unsigned int iPLMViewMode) { return {100 + static_cast<int>(iPLMViewMode), 110, 120, 130}; }
// These two are the same for every view mode, because a refinement build takes a single set of
// lists and applies it to each view mode it builds.
const Rgba _ScenarioRefinement[2] = {{200, 201, 202, 203}, {210, 211, 212, 213}};
}  // namespace

TEST_F(ZORShadingStylesTest, ThreeBIOneOpennessTwoRefinementColoursInEveryViewMode) {
  // Colours are added for every view mode up to ZORVISPLMMAXVIEWMODE, so view mode 4 has some too.
  // That it ends without styles then shows that the build leaves it out, not that it had nothing
  // to build from.
  ZORPLMBIColor* pBIColors[ZORVISPLMMAXVIEWMODE][3];
  for (unsigned int viewMode = 0; viewMode < ZORVISPLMMAXVIEWMODE; ++viewMode) {
    for (int which = 0; which < 3; ++which) {
      const Rgba color = ScenarioBIColor(viewMode, which);
      pBIColors[viewMode][which] = Session().AddBIColor(viewMode, _BIKeys[which], color.Red, color.Green, color.Blue,
                                                        color.Transparency);
    }
    const Rgba open = ScenarioOpennessColor(viewMode);
    Session().AddOpennessColor(viewMode, "Open_Public", open.Red, open.Green, open.Blue, open.Transparency);
  }
  // An index from an earlier time, set before the build, has to be gone afterwards. This call is
  // itself recorded among the key indexes, so the size taken below marks where the calls of the
  // build begin.
  ZORString stale("BI_Stale");
  BI()->SetMaterialIndexForKey(stale, 0, 9);
  const std::size_t keyCallsBefore = BI()->GetKeyIndexes().size();

  ZORReportRecorder reports;
  ZORSingletonBalance balance;
  EXPECT_EQ(S_OK, BuildForRefinement({_ScenarioRefinement[0], _ScenarioRefinement[1]}));
  EXPECT_TRUE(reports.HasNone());
  EXPECT_TRUE(balance.IsBalanced());
  // One get of the style manager serves all four view modes. The check stands before the first
  // StyleCount, whose own get would raise the number.
  EXPECT_EQ(1, balance.AcquiredFrom(StyleManager::GetAccount()));

  // Index 0 is the default record, 1 to 3 are the BI colours and 4 is the openness colour, so the
  // refinement colours get 5 and 6. Each of the four view modes appends its pair in turn, after
  // the 99 that was there.
  EXPECT_EQ((std::vector<int>{99, 5, 6, 5, 6, 5, 6, 5, 6}), Values(_Output));
  EXPECT_EQ(1, BI()->GetResetCount());
  EXPECT_EQ(-1, MaterialIndex("BI_Stale", 0)) << "indexes were reset before the build";

  std::vector<ZORTestBIServiceObject::KeyIndex> expectedKeys;
  for (unsigned int viewMode = 0; viewMode < 4; ++viewMode) {
    SCOPED_TRACE(viewMode);
    // Seven records: the default one, three BI, one openness and two refinement colours. An ASSERT
    // is used because the checks below index into this array.
    ASSERT_EQ(7u, StyleCount(viewMode));
    EXPECT_TRUE(IsDefaultRecord(Style(viewMode, 0)));
    for (int which = 0; which < 3; ++which) {
      const Rgba color = ScenarioBIColor(viewMode, which);
      // The low byte of a BI edge colour is the fixed 0x96, although the colours have
      // transparencies of 1 to 3. The transparency reaches the material only; openness and
      // refinement colours put theirs in the low byte as well.
      EXPECT_TRUE(IsStyleOf(Style(viewMode, 1 + which), color, Word(color.Red, color.Green, color.Blue, 0x96)));
      EXPECT_EQ(1 + which, pBIColors[viewMode][which]->GetMaterialIndex(viewMode));
      EXPECT_EQ(1 + which, MaterialIndex(_BIKeys[which], viewMode));
      // The expected calls are collected in the order in which the build has to make them: view
      // mode by view mode, BI colours first, then the openness colour. Refinement colours have no
      // key, so nothing is added for them; the caller learns their indexes from the output list.
      expectedKeys.push_back({_BIKeys[which], viewMode, 1 + which});
    }
    const Rgba open = ScenarioOpennessColor(viewMode);
    EXPECT_TRUE(IsStyleOf(Style(viewMode, 4), open, Word(open.Red, open.Green, open.Blue, open.Transparency)));
    EXPECT_EQ(4, MaterialIndex("Open_Public", viewMode));
    expectedKeys.push_back({"Open_Public", viewMode, 4});
    for (int which = 0; which < 2; ++which) {
      const Rgba color = _ScenarioRefinement[which];
      EXPECT_TRUE(IsStyleOf(Style(viewMode, 5 + which), color,
                            Word(color.Red, color.Green, color.Blue, color.Transparency)));
    }
    const VisuStatus status = StatusOf(viewMode);
    EXPECT_EQ(1, status.Workshop);
    EXPECT_EQ(1, status.Custo);
    // Only the index of the openness colour is passed to the openness manager; those of the BI and
    // refinement colours are not in its list.
    EXPECT_EQ(std::vector<int>{4}, status.Indexes);
  }
  EXPECT_EQ(expectedKeys, std::vector<ZORTestBIServiceObject::KeyIndex>(
                              BI()->GetKeyIndexes().begin() + static_cast<long>(keyCallsBefore),
                              BI()->GetKeyIndexes().end()));

  // View mode 4 is never built.
  EXPECT_EQ(0u, StyleCount(4));
  EXPECT_EQ(-1, pBIColors[4][0]->GetMaterialIndex(4));
  EXPECT_EQ(0, MaterialIndexCount(4));
  const VisuStatus status4 = StatusOf(4);
  EXPECT_EQ(0, status4.Workshop);
  EXPECT_EQ(0, status4.Custo);
  EXPECT_FALSE(status4.HasIndexes);
}

TEST_F(ZORShadingStylesTest, TheOpennessContextIsLoadedOnceAndEachViewModeRunsTheFlagUpdate) {
  Session().AddOpennessColor(0, "Open_Public", 1, 2, 3, 4);
  // The reading count checked below is taken with the switch online.
  ZOROmyOnlineOfflineSwitch::SetOnline(1);
  ZORSingletonBalance balance;
  EXPECT_EQ(S_OK, BuildForRefinement({}));
  EXPECT_EQ(16, balance.AcquiredFrom(OpennessManager::GetAccount())) << "four gets in each of four view modes";
  // Four view modes, four loads: one reading each for the flag update, and
  // one more before the context is added, in the first view mode only; the
  // others find the workshop loaded.
  EXPECT_EQ(5, ZOROmyOnlineOfflineSwitch::GetReadingCount());
  // This get comes after the acquisition count has been checked; made earlier, it would have
  // turned the 16 into 17.
  OpennessManager* pManager = OpennessManager::GetManager();
  EXPECT_EQ(1, pManager->GetCallCount(OpennessManager::AddContextCall));
  EXPECT_EQ(4, pManager->GetCallCount(OpennessManager::GetWorshopInitializationStatusExtCall));
  OpennessManager::Destroy();
}

namespace {
enum ColorGroup { BIGroup, OpennessGroup, RefinementGroup };

// One colour, the group it is given in, and the two results it should have. Color is what the test
// supplies, MaterialColor the components the material should be made from, after an override or a
// cut to eight bits, and EdgeColor the packed word of the edges.
struct EdgeColorCase {
  const char* Name;
  ColorGroup Group;
  Rgba Color;
  std::vector<unsigned int> Override;  // stored under the colour's name; empty: none
  Rgba MaterialColor;
  uint32_t EdgeColor;
};

// BI and refinement colours reach the material unreduced, and only the edge word is brought into
// bytes: a component over 255 becomes 0 and -1 becomes 0xFF, so {300, -1, 256} gives 00 FF 00. A
// refinement transparency over 255 becomes 0xFF instead. Openness colours are cut to their low
// eight bits for both results: 300 gives 44, or 0x2C, and 511 gives 255. An override replaces
// components from the front, so {1, 2} over {10, 20, 30, 40} gives {1, 2, 30, 40}.
const EdgeColorCase _EdgeColorCases[] = {
    {"BI colour", BIGroup, {255, 128, 0, 10}, {}, {255, 128, 0, 10}, 0xFF800096u},
    {"BI colour out of range", BIGroup, {300, -1, 256, 999}, {}, {300, -1, 256, 999}, 0x00FF0096u},
    {"openness colour", OpennessGroup, {10, 20, 30, 40}, {}, {10, 20, 30, 40}, 0x0A141E28u},
    {"openness colour overridden",
     OpennessGroup,
     {10, 20, 30, 40},
     {0x1FF, 0x100, 0x80, 0x10},
     {0xFF, 0x00, 0x80, 0x10},
     0xFF008010u},
    {"openness colour cut to eight bits", OpennessGroup, {300, -1, 256, 511}, {}, {44, 255, 0, 255}, 0x2CFF00FFu},
    {"openness colour partly overridden", OpennessGroup, {10, 20, 30, 40}, {1, 2}, {1, 2, 30, 40}, 0x01021E28u},
    {"refinement colour", RefinementGroup, {12, 34, 56, 78}, {}, {12, 34, 56, 78}, 0x0C22384Eu},
    {"refinement colour over range", RefinementGroup, {300, 256, 255, 300}, {}, {300, 256, 255, 300}, 0x0000FFFFu},
    {"refinement colour negative", RefinementGroup, {-1, 0, 0, 0}, {}, {-1, 0, 0, 0}, 0xFF000000u},
    {"refinement transparency 256", RefinementGroup, {1, 2, 3, 256}, {}, {1, 2, 3, 256}, 0x010203FFu},
};
}  // namespace

TEST_F(ZORShadingStylesTest, EachGroupHasItsOwnEdgeColourWord) {
  for (const EdgeColorCase& colorCase : _EdgeColorCases) {
    SCOPED_TRACE(colorCase.Name);
    // A new session for each row, because a colour or override left from the row before would add
    // a record and move the index that is checked.
    StartSession();
    const Rgba& color = colorCase.Color;
    std::vector<Rgba> refinement;
    if (colorCase.Group == BIGroup)
      Session().AddBIColor(0, "BI_Released", color.Red, color.Green, color.Blue, color.Transparency);
    else if (colorCase.Group == OpennessGroup)
      Session().AddOpennessColor(0, "Open_Public", color.Red, color.Green, color.Blue, color.Transparency);
    else
      refinement.push_back(color);
    if (!colorCase.Override.empty()) Session().SetColorOverride("Open_Public", colorCase.Override);
    ZORReportRecorder reports;
    // The build runs over four view modes, but BI and openness rows put their colour in view mode
    // 0 only, so that is the one looked at.
    EXPECT_EQ(S_OK, BuildForRefinement(refinement));
    EXPECT_TRUE(reports.HasNone());
    // The default record and the one colour of the row, so whichever group the colour belongs to,
    // its record is at index 1.
    ASSERT_EQ(2u, StyleCount(0));
    EXPECT_TRUE(IsStyleOf(Style(0, 1), colorCase.MaterialColor, colorCase.EdgeColor));
  }
}

namespace {
struct FacetCase {
  const char* Name;
  bool OutputFilled;
  bool WithWindow;
  bool WithFacet;
  const char* ExpectedReporter;  // null: no report
  const char* ExpectedExpression;
  HRESULT ExpectedResult;
};

// A row breaks its own condition and also those checked later, which fixes the order of the
// checks: the filled output comes with neither window nor facet, and the row without a window has
// no facet either. A single report then shows which check came first.
const FacetCase _FacetCases[] = {
    {"good arguments", false, true, true, nullptr, nullptr, E_NOTIMPL},
    {"output not empty comes first", true, false, false, ZORTrueReporter,
     "0==oListOfIndexInVisPLMRenderingStyleManager.Size()", E_INVALIDARG},
    {"no window", false, false, false, ZORPointerReporter, "ipFrmWindow", E_INVALIDARG},
    {"no facet", false, true, false, ZORPointerReporter, "ipiBUFacet", E_INVALIDARG},
};
}  // namespace

TEST_F(ZORShadingStylesTest, FacetStylesCheckTheirArgumentsAndAreNotImplemented) {
  // The facet parameter takes a ZORBaseUnknown, so a second window object serves as one; the test
  // holds the only reference it created and releases it at the end.
  ZORFrmWindow* pFacet = new ZORFrmWindow("facet");
  for (const FacetCase& facetCase : _FacetCases) {
    SCOPED_TRACE(facetCase.Name);
    ZORRawCollint output = Ints(facetCase.OutputFilled ? std::vector<int>{1} : std::vector<int>{});
    ZORReportRecorder reports;
    ZORSingletonBalance balance;
    EXPECT_EQ(facetCase.ExpectedResult,
              ZORPLMCompShadingUtilities::BuildPLMRenderingStylesForFacet(
                  facetCase.WithWindow ? _pWindow : nullptr,
                  facetCase.WithFacet ? static_cast<ZORBaseUnknown*>(pFacet) : nullptr, output));
    if (facetCase.ExpectedReporter)
      EXPECT_TRUE(reports.HasSingle(facetCase.ExpectedReporter, facetCase.ExpectedExpression));
    else
      EXPECT_TRUE(reports.HasNone());
    // Neither manager is acquired in any row, not even with good arguments, where the answer is
    // E_NOTIMPL.
    EXPECT_EQ(0, balance.AcquiredFrom(StyleManager::GetAccount()));
    EXPECT_EQ(0, balance.AcquiredFrom(OpennessManager::GetAccount()));
    EXPECT_EQ(facetCase.OutputFilled ? 1 : 0, output.Size());
  }
  pFacet->Release();
  EXPECT_EQ(0u, StyleCount(0));
}

TEST_F(ZORShadingStylesTest, WorkshopStylesAreBuiltForTheNamedWorkshopWithoutRefinement) {
  // The current workshop is given another name and a failing answer. The build still returns S_OK
  // without a report, which shows that it works from the name passed to it and does not depend on
  // the current workshop.
  ZORPLMCustomizationServices::SetCurrentWorkshop("Elsewhere", E_FAIL);
  for (unsigned int viewMode = 0; viewMode < 4; ++viewMode) {
    Session().AddBIColor(viewMode, "BI_Released", 1, 2, 3, 4);
    Session().AddOpennessColor(viewMode, "Open_Public", 5, 6, 7, 8);
  }
  ZORReportRecorder reports;
  ZORSingletonBalance balance;
  EXPECT_EQ(S_OK, ZORPLMCompShadingUtilities::BuildPLMRenderingStylesForWorkshop(_pWindow, "Shop"));
  EXPECT_TRUE(reports.HasNone());
  EXPECT_TRUE(balance.IsBalanced());
  EXPECT_EQ(1, BI()->GetResetCount());
  for (unsigned int viewMode = 0; viewMode < 4; ++viewMode) {
    SCOPED_TRACE(viewMode);
    // The default record, the BI colour and the openness colour; this entry point takes no
    // refinement lists and so adds nothing after them.
    EXPECT_EQ(3u, StyleCount(viewMode));
    EXPECT_TRUE(IsStyleOf(Style(viewMode, 1), {1, 2, 3, 4}, 0x01020396u));
    EXPECT_TRUE(IsStyleOf(Style(viewMode, 2), {5, 6, 7, 8}, 0x05060708u));
    EXPECT_EQ(1, StatusOf(viewMode, "Shop").Workshop);
  }
  EXPECT_EQ(0u, StyleCount(4));
}

TEST_F(ZORShadingStylesTest, WorkshopStylesNeedAWorkshopName) {
  ZORReportRecorder reports;
  ZORSingletonBalance balance;
  EXPECT_EQ(E_INVALIDARG, ZORPLMCompShadingUtilities::BuildPLMRenderingStylesForWorkshop(_pWindow, ""));
  EXPECT_TRUE(reports.HasSingle(ZORTrueReporter, "iWSName.GetLengthInChar()"));
  EXPECT_EQ(0, balance.AcquiredFrom(StyleManager::GetAccount()));
  // The empty name is refused before the material indexes are reset, so a call with a bad name
  // does not cost the session the indexes of an earlier build.
  EXPECT_EQ(0, BI()->GetResetCount());
}

namespace {
enum EntryPoint { ForRefinement, ForWorkshop };

// A change made to the session just before the call under test. A null entry in a table becomes an
// empty std::function, which must not be called; the tests check for that first.
typedef std::function<void(ZORTestShadingSession&)> Arrangement;

struct EntryFailure {
  const char* Name;
  EntryPoint Entry;
  Arrangement Arrange;
  bool StyleManagerAbsent;
  ZORReportList Reports;
  HRESULT Result;
};

// Takes the whole object out of the session, so BI() gives null from then on and the tests have to
// check it before they read counts or keys. NoMaterialManager below leaves the object in place,
// where it merely stops answering as a material manager.
void NoBIServiceObject(ZORTestShadingSession& ioSession) { ioSession.RemoveBIServiceObject(); }
void NoMaterialManager(ZORTestShadingSession& ioSession) {
  ioSession.GetBIServiceObject()->SetAnswersMaterials(false);
}

// The refinement build is the one that asks for the current workshop, so only its rows have a
// workshop failure. Any answer but S_OK stops it and is returned as it came: S_FALSE is handed on
// even though SUCCEEDED would accept it. The other failures end in E_FAIL.
const EntryFailure _EntryFailures[] = {
    {"refinement: no rendering-style manager", ForRefinement, nullptr, true, {{ZORPointerReporter, "pVisPLMRSM"}},
     E_FAIL},
    {"refinement: no current workshop",
     ForRefinement,
     [](ZORTestShadingSession&) { ZORPLMCustomizationServices::SetCurrentWorkshop("Shop", E_FAIL); },
     false,
     {{ZORTrueReporter, "S_OK==RC"}},
     E_FAIL},
    {"refinement: a workshop answer other than S_OK is handed on",
     ForRefinement,
     [](ZORTestShadingSession&) { ZORPLMCustomizationServices::SetCurrentWorkshop("Shop", S_FALSE); },
     false,
     {{ZORTrueReporter, "S_OK==RC"}},
     S_FALSE},
    {"refinement: no BI service object", ForRefinement, NoBIServiceObject, false,
     {{ZORHandlerReporter, "spMaterialManager"}}, E_FAIL},
    {"refinement: no material manager", ForRefinement, NoMaterialManager, false,
     {{ZORHandlerReporter, "spMaterialManager"}}, E_FAIL},
    {"workshop: no rendering-style manager", ForWorkshop, nullptr, true, {{ZORPointerReporter, "pVisPLMRSM"}}, E_FAIL},
    {"workshop: no BI service object", ForWorkshop, NoBIServiceObject, false,
     {{ZORHandlerReporter, "spMaterialManager"}}, E_FAIL},
    {"workshop: no material manager", ForWorkshop, NoMaterialManager, false,
     {{ZORHandlerReporter, "spMaterialManager"}}, E_FAIL},
};
}  // namespace

TEST_F(ZORShadingStylesTest, AnEntryPointThatCannotStartBuildsNothing) {
  for (const EntryFailure& failure : _EntryFailures) {
    SCOPED_TRACE(failure.Name);
    StartSession();
    Session().AddBIColor(0, "BI_Released", 1, 2, 3, 4);
    if (failure.Arrange) failure.Arrange(Session());
    ZORReportRecorder reports;
    ZORSingletonBalance balance;
    HRESULT result = S_OK;
    {
      // The block limits how long the style manager is withheld. StyleCount below gets the manager
      // again, so the absence has to end before the checks.
      std::optional<ZORUnavailableSingleton> absent;
      if (failure.StyleManagerAbsent) absent.emplace(StyleManager::GetAccount());
      result = failure.Entry == ForRefinement
                   ? BuildForRefinement({{1, 2, 3, 4}})
                   : ZORPLMCompShadingUtilities::BuildPLMRenderingStylesForWorkshop(_pWindow, "Shop");
    }
    EXPECT_EQ(failure.Result, result);
    EXPECT_TRUE(ZORHasReports(reports, failure.Reports));
    EXPECT_TRUE(balance.IsBalanced());
    EXPECT_EQ(0, balance.AcquiredFrom(OpennessManager::GetAccount()));
    if (BI()) {
      // A count of 0 shows that the reset of the material indexes comes after all these checks, so
      // a build that cannot start leaves the old indexes alone.
      EXPECT_EQ(0, BI()->GetResetCount());
    }
    for (unsigned int viewMode = 0; viewMode < ZORVISPLMMAXVIEWMODE; ++viewMode) EXPECT_EQ(0u, StyleCount(viewMode));
    EXPECT_EQ(std::vector<int>{99}, Values(_Output));
  }
}

TEST_F(ZORShadingStylesTest, RefinementListsOfDifferentSizesFailEveryViewModeAndTheCall) {
  Session().AddBIColor(0, "BI_Released", 1, 2, 3, 4);
  // Blue is one value short. The other three lists agree, so the comparison of red with blue is
  // the only one that can fail.
  ZORRawCollint red = Ints({1, 2}), green = Ints({1, 2}), blue = Ints({1}), transparency = Ints({1, 2});
  ZORReportRecorder reports;
  ZORSingletonBalance balance;
  EXPECT_EQ(E_FAIL, ZORPLMCompShadingUtilities::BuildPLMRenderingStylesForRefinement(_pWindow, red, green, blue,
                                                                                  transparency, _Output));
  // The sizes are compared within the fill of each view mode, hence four equal reports, one per
  // view mode, rather than one for the call.
  EXPECT_TRUE(ZORHasReports(reports, ZORReportList(4, {ZORTrueReporter, "nbListOfRedRefine==nbListOfBlueRefine"})));
  EXPECT_TRUE(balance.IsBalanced());
  EXPECT_EQ(0, balance.AcquiredFrom(OpennessManager::GetAccount()));
  // The reset has already happened when the fills find the sizes unequal. Unlike a refusal at the
  // entry, this failure loses the material indexes that were there before the call.
  EXPECT_EQ(1, BI()->GetResetCount());
  for (unsigned int viewMode = 0; viewMode < 4; ++viewMode) EXPECT_EQ(0u, StyleCount(viewMode));
  EXPECT_EQ(std::vector<int>{99}, Values(_Output));
}

// The output of the refinement indexes given also as one of the colour
// lists would be read as colours while it is written: the build, and the
// fill alike, refuse it before they get anything. With one list for the
// four colour lists and the output, the red pair is the first compared.
TEST_F(ZORShadingStylesTest, AnIndexOutputGivenAlsoAsAColourListIsRefused) {
  struct Case {
    const char* Expression;
    std::vector<int> AsOutput;  // the colour lists (0 red ... 3 transparency) that the output is
  };
  const Case cases[] = {
      {"&oListOfIndexInVisPLMRenderingStyleManager!=&iListOfRedRefine", {0}},
      {"&oListOfIndexInVisPLMRenderingStyleManager!=&iListOfGreenRefine", {1}},
      {"&oListOfIndexInVisPLMRenderingStyleManager!=&iListOfBlueRefine", {2}},
      {"&oListOfIndexInVisPLMRenderingStyleManager!=&iListOfTransparencyRefine", {3}},
      {"&oListOfIndexInVisPLMRenderingStyleManager!=&iListOfRedRefine", {0, 1, 2, 3}},
  };
  for (bool bFill : {false, true})
    for (const Case& test : cases) {
      SCOPED_TRACE(::testing::Message() << (bFill ? "fill, " : "build, ") << test.AsOutput.size() << " lists, "
                                        << test.Expression);
      StartSession();
      Session().AddBIColor(0, "BI_Released", 1, 2, 3, 4);
      // Every list has two values, the replaced ones too, so the sizes agree and only the shared
      // list can be the reason for the refusal.
      ZORRawCollint colours[4] = {Ints({10, 11}), Ints({20, 21}), Ints({30, 31}), Ints({40, 41})};
      for (int which : test.AsOutput) colours[which] = Ints({99, 98});
      ZORRawCollint* pLists[4] = {&colours[0], &colours[1], &colours[2], &colours[3]};
      ZORRawCollint& output = *pLists[test.AsOutput.front()];
      // Makes the chosen colour lists and the output one and the same object, since the check
      // compares addresses and not contents. With {0, 1, 2, 3} all four pointers end up on
      // colours[0].
      for (int which : test.AsOutput) pLists[which] = &output;
      ZORReportRecorder reports;
      ZORSingletonBalance balance;
      HRESULT result = S_OK;
      if (bFill) {
        // The get is made within the argument list, so the Destroy after the call has to follow
        // whatever the fill answers; otherwise the balance check below would fail.
        result = Access::FillInPLMRenderingStyleManagerForRefinement(_pWindow, 0, StyleManager::GetManager(), "Shop",
                                                                     *pLists[0], *pLists[1], *pLists[2], *pLists[3],
                                                                     output);
        StyleManager::Destroy();
      } else {
        result = ZORPLMCompShadingUtilities::BuildPLMRenderingStylesForRefinement(_pWindow, *pLists[0], *pLists[1],
                                                                                 *pLists[2], *pLists[3], output);
      }
      EXPECT_EQ(E_INVALIDARG, result);
      EXPECT_TRUE(reports.HasSingle(ZORTrueReporter, test.Expression));
      EXPECT_TRUE(balance.IsBalanced());
      EXPECT_EQ(0, balance.AcquiredFrom(OpennessManager::GetAccount()));
      // The refusal comes before the reset of the material indexes, and the output still holds its
      // two values in the check below.
      EXPECT_EQ(0, BI()->GetResetCount());
      for (unsigned int viewMode = 0; viewMode < 4; ++viewMode) EXPECT_EQ(0u, StyleCount(viewMode));
      EXPECT_EQ((std::vector<int>{99, 98}), Values(output));
    }
}

// One list given for the four colour lists only reads it four times: each
// refinement colour has four equal components.
TEST_F(ZORShadingStylesTest, OneListForTheFourColourListsGivesColoursOfEqualComponents) {
  const ZORRawCollint components = Ints({10, 300});
  ZORReportRecorder reports;
  EXPECT_EQ(S_OK, ZORPLMCompShadingUtilities::BuildPLMRenderingStylesForRefinement(_pWindow, components, components,
                                                                                  components, components, _Output));
  EXPECT_TRUE(reports.HasNone());
  // Without BI or openness colours the refinement colours follow the default record directly, at 1
  // and 2 in each view mode.
  EXPECT_EQ((std::vector<int>{99, 1, 2, 1, 2, 1, 2, 1, 2}), Values(_Output));
  for (unsigned int viewMode = 0; viewMode < 4; ++viewMode) {
    SCOPED_TRACE(viewMode);
    EXPECT_TRUE(IsStyleOf(Style(viewMode, 1), {10, 10, 10, 10}, Word(10, 10, 10, 10)));
    // The material keeps 300 for each component, while the edge word gets 0 for the three colours
    // and 0xFF for the transparency.
    EXPECT_TRUE(IsStyleOf(Style(viewMode, 2), {300, 300, 300, 300}, Word(0, 0, 0, 0xFF)));
  }
}

namespace {
// What a build answers follows what it registered: S_OK when the style
// array of one view mode or more reached the manager, E_FAIL when none did.
// An openness colour without a "BI_Preferences" repository fails its view
// mode, which reports its own check.
struct RegistrationCase {
  const char* Name;
  EntryPoint Entry;
  std::vector<unsigned int> FailingViewModes;
  HRESULT Result;
};

const RegistrationCase _RegistrationCases[] = {
    {"refinement: every view mode fails", ForRefinement, {0, 1, 2, 3}, E_FAIL},
    {"refinement: the last view mode alone is registered", ForRefinement, {0, 1, 2}, S_OK},
    {"workshop: every view mode fails", ForWorkshop, {0, 1, 2, 3}, E_FAIL},
    {"workshop: the first view mode alone is registered", ForWorkshop, {1, 2, 3}, S_OK},
};
}  // namespace

TEST_F(ZORShadingStylesTest, ABuildFailsWhenNoViewModeWasRegistered) {
  for (const RegistrationCase& registration : _RegistrationCases) {
    SCOPED_TRACE(registration.Name);
    StartSession();
    // The repository is removed for the whole session, but only the view modes given an openness
    // colour below need it. The row thus chooses exactly which view modes fail.
    ZORTestShadingSession::RemovePreferences();
    for (unsigned int viewMode : registration.FailingViewModes)
      Session().AddOpennessColor(viewMode, "Open_Public", 1, 2, 3, 4);
    ZORReportRecorder reports;
    ZORSingletonBalance balance;
    const bool bForRefinement = registration.Entry == ForRefinement;
    const HRESULT result = bForRefinement
                               ? BuildForRefinement({{5, 6, 7, 8}})
                               : ZORPLMCompShadingUtilities::BuildPLMRenderingStylesForWorkshop(_pWindow, "Shop");
    EXPECT_EQ(registration.Result, result);
    // One report for each failing view mode; those that are registered add none, even in the same
    // build.
    EXPECT_TRUE(ZORHasReports(
        reports, ZORReportList(registration.FailingViewModes.size(), {ZORPointerReporter, "pSetting"})));
    EXPECT_TRUE(balance.IsBalanced());
    std::vector<int> output{99};
    for (unsigned int viewMode = 0; viewMode < 4; ++viewMode) {
      const std::vector<unsigned int>& failing = registration.FailingViewModes;
      const bool bFailed = std::find(failing.begin(), failing.end(), viewMode) != failing.end();
      // A registered view mode has the default record, and in a refinement build the one
      // refinement colour too, at index 1. A failed view mode has no array at all, not even one
      // with the default record.
      EXPECT_EQ(bFailed ? 0u : (bForRefinement ? 2u : 1u), StyleCount(viewMode)) << "view mode " << viewMode;
      if (!bFailed && bForRefinement) output.push_back(1);
    }
    EXPECT_EQ(output, Values(_Output));
  }
}

namespace {
struct FillArgumentCase {
  const char* Name;
  const char* Workshop;
  bool WithoutManager;
  unsigned int ViewMode;
  std::vector<int> Sizes;  // red, green, blue, transparency
  const char* Reporter;
  const char* Expression;
};

// Rows are wrong in more than their own point, so the single report proves the order: workshop
// name, manager, view mode, then the sizes. The first row also lacks a manager and has view mode 9
// and unequal lists. View mode 4 passes the range check here, although the builds do not use it,
// and -1 as unsigned becomes a huge value caught by the upper bound.
const FillArgumentCase _FillArgumentCases[] = {
    {"empty workshop name comes first", "", true, 9, {1, 2, 3, 4}, ZORTrueReporter, "iWSName.GetLengthInChar()"},
    {"no rendering-style manager", "Shop", true, 9, {1, 2, 3, 4}, ZORPointerReporter, "ipVisPLMRSM"},
    {"view mode 5", "Shop", false, 5, {1, 2, 3, 4}, ZORTrueReporter,
     "iPLMViewMode>=0 && iPLMViewMode<ZORVISPLMMAXVIEWMODE"},
    {"view mode -1 as unsigned", "Shop", false, static_cast<unsigned int>(-1), {0, 0, 0, 0}, ZORTrueReporter,
     "iPLMViewMode>=0 && iPLMViewMode<ZORVISPLMMAXVIEWMODE"},
    {"green differs", "Shop", false, 4, {2, 1, 1, 1}, ZORTrueReporter, "nbListOfRedRefine==nbListOfGreenRefine"},
    {"blue differs", "Shop", false, 4, {2, 2, 1, 2}, ZORTrueReporter, "nbListOfRedRefine==nbListOfBlueRefine"},
    {"transparency differs", "Shop", false, 4, {2, 2, 2, 3}, ZORTrueReporter,
     "nbListOfRedRefine==nbListOfTransparencyRefine"},
};
}  // namespace

TEST_F(ZORShadingStylesTest, AFillChecksItsArgumentsBeforeItGetsAnything) {
  for (const FillArgumentCase& argumentCase : _FillArgumentCases) {
    SCOPED_TRACE(argumentCase.Name);
    ZORReportRecorder reports;
    ZORSingletonBalance balance;
    const std::vector<int>& sizes = argumentCase.Sizes;
    EXPECT_EQ(E_INVALIDARG, Fill(argumentCase.ViewMode, std::vector<int>(static_cast<std::size_t>(sizes[0]), 1),
                                 std::vector<int>(static_cast<std::size_t>(sizes[1]), 1),
                                 std::vector<int>(static_cast<std::size_t>(sizes[2]), 1),
                                 std::vector<int>(static_cast<std::size_t>(sizes[3]), 1), argumentCase.Workshop,
                                 argumentCase.WithoutManager));
    EXPECT_TRUE(reports.HasSingle(argumentCase.Reporter, argumentCase.Expression));
    EXPECT_EQ(0, balance.AcquiredFrom(OpennessManager::GetAccount()));
    // The flag update, which reads the online switch, has not run yet either, so a refused fill
    // leaves the flags as they were.
    EXPECT_EQ(0, ZOROmyOnlineOfflineSwitch::GetReadingCount());
    EXPECT_EQ(0u, StyleCount(4));
    EXPECT_EQ(std::vector<int>{99}, Values(_Output));
  }
}

namespace {
// A failure of one view mode's fill after it got the openness manager. The
// view mode's scenario: two BI colours, one openness colour, two refinement
// colours, so styles 1-2 BI, 3 openness, 4-5 refinement.
struct FillFailure {
  const char* Name;
  Arrangement Arrange;
  bool OpennessManagerAbsent;
  // Counts the materials in the order of the styles: 1 and 2 are the BI colours, 3 the openness
  // colour, 4 and 5 the refinement colours.
  int FailingAllocation;  // 0: none
  ZORReportList Reports;
  // Style indexes that the two BI colours keep, the keys the material
  // manager keeps, and the refinement indexes the caller keeps.
  int FirstBIIndex, SecondBIIndex;
  std::vector<std::string> Keys;
  std::vector<int> Output;
};

void ScriptColors(const std::vector<int>& iSizes, int iCount, HRESULT iResult) {
  OpennessManager::GetManager()->ScriptColors(1, ZORScriptedOpennessColors(iSizes, iCount, iResult));
  OpennessManager::Destroy();
}

// The openness manager's answer to one operation.
Arrangement OpennessAnswers(OpennessManager::Operation iOperation, HRESULT iResult) {
  // The values are captured by copy, since the lambda runs long after this function has returned.
  // It also delays the get of the manager until the test has its session; the table itself is
  // built before any test starts.
  return [=](ZORTestShadingSession&) {
    OpennessManager::GetManager()->SetResult(iOperation, iResult);
    OpennessManager::Destroy();
  };
}

// The kept values show how far the fill came. A BI colour gets its index after its material is
// made and before the material manager is told: a failed first allocation leaves -1, a refused
// first key leaves 1 but no key. Openness colours are collected before any BI index is set, so
// their failures leave -1 and -1. When allocation 5 fails, refinement index 4 is already in the
// output and stays there.
const FillFailure _FillFailures[] = {
    {"no openness manager", nullptr, true, 0, {{ZORPointerReporter, "pCompQuadrantsOpennessManager"}}, -1, -1, {}, {99}},
    {"no customization manager",
     [](ZORTestShadingSession& ioSession) { ioSession.GetBIServiceObject()->SetAnswersCustomization(false); }, false,
     0, {{ZORHandlerReporter, "spCustoManager"}}, -1, -1, {}, {99}},
    {"no BI service object", NoBIServiceObject, false, 0, {{ZORHandlerReporter, "spCustoManager"}}, -1, -1, {}, {99}},
    {"openness names short",
     [](ZORTestShadingSession&) { ScriptColors({2, 2, 2, 2, 1}, 2, S_OK); }, false, 0,
     {{ZORTrueReporter, "nboListOfRed==oTotalNumberOfColors"},
      {ZORTrueReporter, "oListOfRedOp.Size()==oTotalNumberOfOpennessColors"}},
     -1, -1, {}, {99}},
    {"openness green",
     [](ZORTestShadingSession&) { ScriptColors({0, 2, 2, 2, 2}, 2, S_OK); }, false, 0,
     {{ZORTrueReporter, "nboListOfGreen==oTotalNumberOfColors"},
      {ZORTrueReporter, "oListOfGreenOp.Size()==oTotalNumberOfOpennessColors"}},
     -1, -1, {}, {99}},
    {"openness blue",
     [](ZORTestShadingSession&) { ScriptColors({0, 0, 1, 0, 0}, 0, S_OK); }, false, 0,
     {{ZORTrueReporter, "nboListOfBlue==oTotalNumberOfColors"},
      {ZORTrueReporter, "oListOfBlueOp.Size()==oTotalNumberOfOpennessColors"}},
     -1, -1, {}, {99}},
    {"openness transparency",
     [](ZORTestShadingSession&) { ScriptColors({0, 0, 0, 1, 0}, 0, S_OK); }, false, 0,
     {{ZORTrueReporter, "nboListOfTransparency==oTotalNumberOfColors"},
      {ZORTrueReporter, "oListOfTransparencyOp.Size()==oTotalNumberOfOpennessColors"}},
     -1, -1, {}, {99}},
    {"openness names",
     [](ZORTestShadingSession&) { ScriptColors({0, 0, 0, 0, 1}, 0, S_OK); }, false, 0,
     {{ZORTrueReporter, "nbMaterial==oTotalNumberOfColors"},
      {ZORTrueReporter, "ListMaterialOp.Size()==oTotalNumberOfOpennessColors"}},
     -1, -1, {}, {99}},
    {"openness query failed with lists that disagree",
     [](ZORTestShadingSession&) { ScriptColors({1, 1, 1, 1, 0}, 1, E_FAIL); }, false, 0,
     {{ZORTrueReporter, "SUCCEEDED(RC)"}, {ZORTrueReporter, "ListMaterialOp.Size()==oTotalNumberOfOpennessColors"}},
     -1, -1, {}, {99}},
    // The answers that mean a colour group could not be had at all.
    {"BI colours not listed for lack of memory",
     [](ZORTestShadingSession& ioSession) { ioSession.GetBIServiceObject()->SetBIColorsAnswer(E_OUTOFMEMORY); }, false,
     0, {{ZORTrueReporter, "SUCCEEDED(RC)"}}, -1, -1, {}, {99}},
    {"openness context not loaded for lack of memory",
     OpennessAnswers(OpennessManager::GetListOfOpennessContextsLightCall, E_OUTOFMEMORY), false, 0,
     {{ZORTrueReporter, "SUCCEEDED(RC)"}}, -1, -1, {}, {99}},
    {"openness colours not collected for lack of memory",
     OpennessAnswers(OpennessManager::GetAllColorsOfQuadrantsOfOpennessContextsCall, E_OUTOFMEMORY), false, 0,
     {{ZORTrueReporter, "SUCCEEDED(RC)"}}, -1, -1, {}, {99}},
    {"BI colour's key index not kept for lack of memory",
     [](ZORTestShadingSession& ioSession) { ioSession.GetBIServiceObject()->RefuseKeyIndex(1, E_OUTOFMEMORY); }, false,
     0, {{ZORTrueReporter, "SUCCEEDED(RC)"}}, 1, -1, {}, {99}},
    {"openness colour's key index not kept for lack of memory",
     [](ZORTestShadingSession& ioSession) { ioSession.GetBIServiceObject()->RefuseKeyIndex(3, E_OUTOFMEMORY); }, false,
     0, {{ZORTrueReporter, "SUCCEEDED(RC)"}}, 1, 2, {"BI_Released", "BI_InWork"}, {99}},
    {"no material manager", NoMaterialManager, false, 0, {{ZORHandlerReporter, "spMaterialManager"}}, -1, -1, {}, {99}},
    {"null BI colour entry",
     [](ZORTestShadingSession& ioSession) { ioSession.GetBIServiceObject()->SetTrailingNullBIColor(1); }, false, 0,
     {{ZORPointerReporter, "pBIColor"}}, 1, 2, {"BI_Released", "BI_InWork"}, {99}},
    {"no colour preferences", [](ZORTestShadingSession&) { ZORTestShadingSession::RemovePreferences(); }, false, 0,
     {{ZORPointerReporter, "pSetting"}}, 1, 2, {"BI_Released", "BI_InWork"}, {99}},
    {"first BI material not allocated", nullptr, false, 1,
     {{ZORPointerReporter, "oMaterial"}, {ZORPointerReporter, "pGraphicMaterial"}}, -1, -1, {}, {99}},
    {"openness material not allocated", nullptr, false, 3,
     {{ZORPointerReporter, "oMaterial"}, {ZORPointerReporter, "pGraphicMaterial"}}, 1, 2,
     {"BI_Released", "BI_InWork"}, {99}},
    {"second refinement material not allocated", nullptr, false, 5,
     {{ZORPointerReporter, "oMaterial"}, {ZORPointerReporter, "pGraphicMaterial"}}, 1, 2,
     {"BI_Released", "BI_InWork", "Open_Public"}, {99, 4}},
};

// GoogleTest finds this function by argument-dependent lookup, so it has to stay in the namespace
// of FillFailure. With it a failing row is shown by its name instead of by the raw bytes of the
// struct.
void PrintTo(const FillFailure& iFailure, std::ostream* opStream) { *opStream << iFailure.Name; }

class ZORShadingFillFailure : public ZORShadingStylesTest, public ::testing::WithParamInterface<FillFailure> {};

// GoogleTest accepts only letters, digits and underscores in these names, so spaces and
// apostrophes are dropped: "no openness manager" becomes "noopennessmanager". The names must also
// be unique, so two rows may not differ in punctuation or spaces alone.
std::string FillFailureName(const ::testing::TestParamInfo<FillFailure>& iInfo) {
  std::string name;
  for (const char* pChar = iInfo.param.Name; *pChar; ++pChar)
    if (std::isalnum(static_cast<unsigned char>(*pChar))) name += *pChar;
  return name;
}
}  // namespace

TEST_P(ZORShadingFillFailure, RegistersNothingAndKeepsWhatWasDoneBefore) {
  const FillFailure& failure = GetParam();
  // Held by the test too: a row takes the BI service object, and its
  // colours, out of the session.
  ZORPLMBIColor* pFirst = Session().AddBIColor(1, "BI_Released", 1, 2, 3, 4);
  ZORPLMBIColor* pSecond = Session().AddBIColor(1, "BI_InWork", 5, 6, 7, 8);
  pFirst->AddRef();
  pSecond->AddRef();
  Session().AddOpennessColor(1, "Open_Public", 9, 10, 11, 12);
  // Two default records stand for an earlier build. A successful fill would register six records,
  // so both the count and the revision would show that the old array had been replaced.
  RegisterOldStyles(1, 2);
  const unsigned long revisionBefore = Revision(1);
  // Arranged last, because some rows remove the BI service object that the colours above are added
  // to.
  if (failure.Arrange) failure.Arrange(Session());

  ZORReportRecorder reports;
  ZORSingletonBalance balance;
  HRESULT result = S_OK;
  {
    // The withheld manager and the fault injector both end with this block. The checks after it
    // get the openness manager again and must not run into the failure meant for the fill.
    std::optional<ZORUnavailableSingleton> absent;
    if (failure.OpennessManagerAbsent) absent.emplace(OpennessManager::GetAccount());
    ZORAllocationFaultInjector faults;
    if (failure.FailingAllocation) faults.FailAllocation(failure.FailingAllocation);
    result = Fill(1, {{13, 14, 15, 16}, {17, 18, 19, 20}});
    // Confirms that the planned allocation was really reached. Without this, a fill that made
    // fewer materials could fail for another reason and the row would prove little.
    EXPECT_EQ(failure.FailingAllocation ? 1 : 0, faults.GetFailureCount());
  }
  EXPECT_EQ(E_FAIL, result);
  EXPECT_TRUE(ZORHasReports(reports, failure.Reports));
  EXPECT_TRUE(balance.IsBalanced());

  EXPECT_EQ(2u, StyleCount(1)) << "the styles held before stay";
  EXPECT_EQ(revisionBefore, Revision(1));
  const VisuStatus status = StatusOf(1);
  // Neither initialization is marked as done after a failure, and no index list is handed over,
  // since the styles it would refer to were not registered.
  EXPECT_EQ(0, status.Workshop);
  EXPECT_EQ(0, status.Custo);
  EXPECT_FALSE(status.HasIndexes);

  EXPECT_EQ(failure.FirstBIIndex, pFirst->GetMaterialIndex(1));
  EXPECT_EQ(failure.SecondBIIndex, pSecond->GetMaterialIndex(1));
  std::vector<std::string> keys;
  // In the row without a BI service object there is nothing to ask, and the key list stays empty
  // as the row expects.
  if (BI())
    for (const ZORTestBIServiceObject::KeyIndex& keyIndex : BI()->GetKeyIndexes()) keys.push_back(keyIndex.Key);
  EXPECT_EQ(failure.Keys, keys);
  EXPECT_EQ(failure.Output, Values(_Output));
  pFirst->Release();
  pSecond->Release();
}

INSTANTIATE_TEST_SUITE_P(EachRow, ZORShadingFillFailure, ::testing::ValuesIn(_FillFailures), FillFailureName);

namespace {
struct BIColorMisbehaviour {
  const char* Name;
  // Colours are counted from 1 so that 0 can mean none; the test subtracts 1 to index its array.
  int FailingColor;       // GetRGBAColorToUse fails on this colour (1 or 2); 0: none
  int RefusingIndex;      // SetMaterialIndex fails on this colour; 0: none
  Rgba FirstMaterial, SecondMaterial;
  int FirstIndex, SecondIndex;
};

// The components are carried from one colour to the next, so a colour that gives none is built
// with what is there: zeros for the first, {1, 2, 3, 4} for the second. A refused index does not
// stop the record from being made; the colour alone stays at -1.
const BIColorMisbehaviour _BIColorMisbehaviours[] = {
    {"first colour gives none: the initial values", 1, 0, {0, 0, 0, 0}, {5, 6, 7, 8}, 1, 2},
    {"second colour gives none: the values of the first", 2, 0, {1, 2, 3, 4}, {1, 2, 3, 4}, 1, 2},
    {"first colour refuses its index", 0, 1, {1, 2, 3, 4}, {5, 6, 7, 8}, -1, 2},
};
}  // namespace

TEST_F(ZORShadingStylesTest, ABIColorThatMisbehavesIsReportedAndTheBuildGoesOn) {
  for (const BIColorMisbehaviour& misbehaviour : _BIColorMisbehaviours) {
    SCOPED_TRACE(misbehaviour.Name);
    StartSession();
    ZORPLMBIColor* pColors[2] = {Session().AddBIColor(0, "BI_Released", 1, 2, 3, 4),
                                 Session().AddBIColor(0, "BI_InWork", 5, 6, 7, 8)};
    if (misbehaviour.FailingColor) pColors[misbehaviour.FailingColor - 1]->SetRGBAColorResult(E_FAIL);
    if (misbehaviour.RefusingIndex) pColors[misbehaviour.RefusingIndex - 1]->SetMaterialIndexResult(E_FAIL);
    ZORReportRecorder reports;
    // Only the one view mode is filled, so a single report is expected; the misbehaviour is
    // reported but the answer is still S_OK.
    EXPECT_EQ(S_OK, Fill(0));
    EXPECT_TRUE(reports.HasSingle(ZORTrueReporter, "S_OK==RC"));
    ASSERT_EQ(3u, StyleCount(0));
    const Rgba& first = misbehaviour.FirstMaterial;
    const Rgba& second = misbehaviour.SecondMaterial;
    EXPECT_TRUE(IsStyleOf(Style(0, 1), first, Word(first.Red, first.Green, first.Blue, 0x96)));
    EXPECT_TRUE(IsStyleOf(Style(0, 2), second, Word(second.Red, second.Green, second.Blue, 0x96)));
    EXPECT_EQ(misbehaviour.FirstIndex, pColors[0]->GetMaterialIndex(0));
    EXPECT_EQ(misbehaviour.SecondIndex, pColors[1]->GetMaterialIndex(0));
    EXPECT_EQ(1, MaterialIndex("BI_Released", 0)) << "the material manager is told in any case";
  }
}

namespace {
// An inactive customization hides its BI colours and answers S_FALSE.
struct EmptyCase {
  const char* Name;
  bool CustomizationActive;
  int NbRefinement;
  HRESULT Result;
};

// The answer of the BI colours comes through only while no refinement colour follows: the same
// inactive customization gives S_FALSE with none and S_OK with one.
const EmptyCase _EmptyCases[] = {
    {"nothing at all", true, 0, S_OK},
    {"nothing at all: the answer of the BI colours", false, 0, S_FALSE},
    {"one refinement colour: S_OK", false, 1, S_OK},
};
}  // namespace

TEST_F(ZORShadingStylesTest, AViewModeWithoutColoursGetsTheDefaultRecordOnly) {
  for (const EmptyCase& emptyCase : _EmptyCases) {
    SCOPED_TRACE(emptyCase.Name);
    StartSession();
    if (!emptyCase.CustomizationActive) {
      BI()->SetCustomizationActive(0);
      // The colour is there but hidden by the inactive customization. If it were used, the count
      // below would be one higher than expected.
      Session().AddBIColor(2, "BI_Released", 1, 2, 3, 4);
    }
    ZORReportRecorder reports;
    std::vector<Rgba> refinement(static_cast<std::size_t>(emptyCase.NbRefinement), Rgba{1, 2, 3, 4});
    EXPECT_EQ(emptyCase.Result, Fill(2, refinement));
    EXPECT_TRUE(reports.HasNone());
    ASSERT_EQ(1u + static_cast<unsigned int>(emptyCase.NbRefinement), StyleCount(2));
    EXPECT_TRUE(IsDefaultRecord(Style(2, 0)));
    const VisuStatus status = StatusOf(2);
    EXPECT_EQ(1, status.Workshop);
    // The view mode still counts as initialized and its list of openness indexes is handed over
    // although it is empty, which is different from a failed fill, where no list is known.
    EXPECT_TRUE(status.HasIndexes);
    EXPECT_TRUE(status.Indexes.empty());
  }
}

TEST_F(ZORShadingStylesTest, ColourPreferencesAreAskedForOnlyByOpennessColours) {
  Session().AddOpennessColor(0, "Open_Public", 1, 2, 3, 4);
  Session().AddBIColor(0, "BI_Released", 5, 6, 7, 8);
  Session().AddBIColor(1, "BI_Released", 5, 6, 7, 8);
  ZORTestShadingSession::RemovePreferences();
  ZORReportRecorder reports;
  // View mode 0 fails on its openness colour, but the other three are registered, and one
  // registered view mode is enough for S_OK.
  EXPECT_EQ(S_OK, BuildForRefinement({}));
  EXPECT_TRUE(reports.HasSingle(ZORPointerReporter, "pSetting"));
  EXPECT_EQ(0u, StyleCount(0));
  // The key keeps index 1 although view mode 0 has no styles: what a fill did before it failed is
  // not undone.
  EXPECT_EQ(1, MaterialIndex("BI_Released", 0)) << "the BI colour came before the failure";
  EXPECT_EQ(2u, StyleCount(1));
  // View modes 2 and 3 have no colours, so their arrays hold the default record alone.
  EXPECT_EQ(1u, StyleCount(2));
  EXPECT_EQ(1u, StyleCount(3));
}

TEST_F(ZORShadingStylesTest, AMaterialThatCannotBeAllocatedFailsItsViewModeOnly) {
  // One BI, one openness and one refinement colour in each view mode: three
  // materials per view mode, twelve allocations in all.
  auto arrange = [this] {
    for (unsigned int viewMode = 0; viewMode < 4; ++viewMode) {
      Session().AddBIColor(viewMode, "BI_Released", 1, 2, 3, 4);
      Session().AddOpennessColor(viewMode, "Open_Public", 5, 6, 7, 8);
    }
  };
  const ZORCensusSnapshot before;
  int runsWithFault = 0;
  // Each run fails one allocation further on. Runs 1 to 12 hit one of the twelve materials; run 13
  // meets no fault, checks an undisturbed build and ends the loop.
  for (int failing = 1; failing <= 13; ++failing) {
    SCOPED_TRACE(failing);
    StartSession();
    arrange();
    ZORReportRecorder reports;
    ZORAllocationFaultInjector faults;
    // Armed after the colours have been added, so that the first allocation counted belongs to the
    // build.
    faults.FailAllocation(failing);
    EXPECT_EQ(S_OK, BuildForRefinement({{9, 10, 11, 12}}));
    const bool met = faults.GetFailureCount() > 0;
    faults.Disarm();
    // Three materials per view mode: allocations 1 to 3 belong to view mode 0, and allocation 7
    // gives (7 - 1) / 3 = 2. The value 4 matches none of the view modes in the loop below and
    // means that none failed.
    const unsigned int failedViewMode = met ? static_cast<unsigned int>(failing - 1) / 3 : 4;
    std::vector<int> expectedOutput{99};
    for (unsigned int viewMode = 0; viewMode < 4; ++viewMode) {
      // All or nothing for each view mode: either the default record and three colours, or no
      // array. The refinement colour has index 3, after one BI and one openness colour.
      EXPECT_EQ(viewMode == failedViewMode ? 0u : 4u, StyleCount(viewMode));
      if (viewMode != failedViewMode) expectedOutput.push_back(3);
    }
    EXPECT_EQ(expectedOutput, Values(_Output));
    if (met) {
      ++runsWithFault;
      EXPECT_TRUE(ZORHasReports(reports, {{ZORPointerReporter, "oMaterial"}, {ZORPointerReporter, "pGraphicMaterial"}}));
    } else {
      EXPECT_TRUE(reports.HasNone());
    }
    // The reset lets go of what the session still holds, so anything the census counts beyond the
    // snapshot was lost on the failing path.
    ZORResetSession();
    EXPECT_EQ(0u, ZORLeakCount(before)) << ZORLeakTable(before);
    if (!met) break;
  }
  // Guards the loop itself: if the build made more or fewer materials than twelve, the mapping
  // from allocation to view mode above would no longer be right.
  EXPECT_EQ(12, runsWithFault);
}

TEST_F(ZORShadingStylesTest, WhenNoMaterialCanBeAllocatedEveryViewModeFails) {
  Session().AddBIColor(0, "BI_Released", 1, 2, 3, 4);
  ZORReportRecorder reports;
  ZORAllocationFaultInjector faults;
  faults.FailAllocation(1, ZORAllocationFaultInjector::FromThenOn);
  EXPECT_EQ(E_FAIL, BuildForRefinement({{9, 10, 11, 12}}));
  faults.Disarm();
  // Every view mode stops at its first failed material, so there are four failures and not one per
  // colour: the BI colour in view mode 0 and the refinement colour in the other three. Each
  // failure gives two reports, hence eight.
  EXPECT_EQ(4, faults.GetFailureCount());
  EXPECT_EQ(8u, reports.Count());
  for (unsigned int viewMode = 0; viewMode < 4; ++viewMode) EXPECT_EQ(0u, StyleCount(viewMode));
  EXPECT_EQ(std::vector<int>{99}, Values(_Output));
}
