// The shading operations under a hostile but legal host, whose hooks call
// back in while an operation runs: an assertion sink that resets the
// session or starts a style build, an allocation filter that builds the
// styles again or changes them, a sink that takes the BI colours out of the
// customization. No hook makes an operation touch freed memory (the
// sanitizer builds run these tests) or run without end: a session reset
// waits until the operation returns, a style build started inside an
// operation is refused, and a style changed under UpdateMaterial fails the
// update.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ZORFrmWindow.h"
#include "ZORGraphicMaterial.h"
#include "ZORIPLMCustomizationManager.h"
#include "ZORPLMBIColor.h"
#include "ZORPLMCompBaseUtilities.h"
#include "ZORPLMCompShadingUtilities.h"
#include "ZORPLMCompShadingUtilitiesTestAccess.h"
#include "ZORRawCollint.h"
#include "ZORSession.h"
#include "ZORTestHooks.h"
#include "ZORTestReports.h"
#include "ZORTestShadingSession.h"
#include "ZORVisPLMRenderingStyleData.h"
#include "ZORVisPLMRenderingStyleManager.h"

namespace {
typedef ZORPLMCompShadingUtilitiesTestAccess Access;
typedef ZORVisPLMRenderingStyleManager StyleManager;

const char* const kRefused = "0==ZORPLMCompOperationScope::GetDepth()";

// A session of the workshop "Shop" with two BI colours in view mode 0, the
// first of which gives no colour (its GetRGBAColorToUse fails, which the
// fill reports and goes on): every build makes one report, in the middle of
// the BI colours of view mode 0.
class ZORShadingHostHooks : public ::testing::Test {
 protected:
  void SetUp() override {
    _SavedFlags = Access::GetFlags();
    Access::SetFlags({1, 1, 0});
    _pWindow = new ZORFrmWindow("Product1");
    StartSession();
  }
  // A new session, for a test that has reset the one before.
  void StartSession() {
    ZORResetSession();
    _Session.emplace();
    _Session->AddBIColor(0, "BI_Released", 10, 20, 30, 40)->SetRGBAColorResult(E_FAIL);
    _Session->AddBIColor(0, "BI_InWork", 50, 60, 70, 80);
  }
  void TearDown() override {
    _pWindow->Release();
    Access::SetFlags(_SavedFlags);
  }

  HRESULT BuildForRefinement() {
    ZORRawCollint red(0), green(0), blue(0), transparency(0), indexes(0);
    red.Append(200);
    green.Append(201);
    blue.Append(202);
    transparency.Append(203);
    return ZORPLMCompShadingUtilities::BuildPLMRenderingStylesForRefinement(_pWindow, red, green, blue, transparency,
                                                                           indexes);
  }
  // A build before the hooks, whose report goes to a recorder of its own.
  HRESULT BuildBefore() {
    ZORReportRecorder reports;
    return BuildForRefinement();
  }
  HRESULT BuildForWorkshop() { return ZORPLMCompShadingUtilities::BuildPLMRenderingStylesForWorkshop(_pWindow, "Shop"); }

  static unsigned int StyleCount(unsigned int iPLMViewMode) {
    const unsigned int count = StyleManager::GetManager()->GetStyleCount(iPLMViewMode);
    StyleManager::Destroy();
    return count;
  }
  static unsigned long Revision(unsigned int iPLMViewMode) {
    const unsigned long revision = StyleManager::GetManager()->GetRevision(iPLMViewMode);
    StyleManager::Destroy();
    return revision;
  }
  // The ambient red of the material of a style, on the scale 0 to 255, or
  // -1 without a material.
  static int MaterialRed(unsigned int iPLMViewMode, unsigned int iIndex) {
    const ZORVisPLMRenderingStyleData* pStyle = StyleManager::GetManager()->GetRenderingStyle(iPLMViewMode, iIndex);
    StyleManager::Destroy();
    if (!pStyle || !pStyle->GetMeshMaterial()) return -1;
    float rgb[3] = {};
    pStyle->GetMeshMaterial()->GetColor(ZORAmbientColor, rgb);
    return static_cast<int>(rgb[0] * 255.0f + 0.5f);
  }

  ZORShadingFlags _SavedFlags{};
  ZORFrmWindow* _pWindow = nullptr;
  std::optional<ZORTestShadingSession> _Session;
};

// The session reset that a sink asks for while the styles are built runs
// once the build has returned: the build finishes with the managers and
// records it had, and the host then has the new session it asked for.
TEST_F(ZORShadingHostHooks, ASessionResetFromTheSinkWhileStylesAreBuiltWaitsUntilTheBuildReturns) {
  for (bool bWorkshop : {false, true}) {
    SCOPED_TRACE(bWorkshop ? "BuildPLMRenderingStylesForWorkshop" : "BuildPLMRenderingStylesForRefinement");
    StartSession();
    ZORReportRecorder reports;
    bool bPendingInTheSink = false;
    ZORAssertionHook resetting([&](const ZORAssertionReport&) {
      ZORResetSession();
      bPendingInTheSink = ZORSessionWork::IsResetPending();
    });

    EXPECT_EQ(S_OK, bWorkshop ? BuildForWorkshop() : BuildForRefinement());

    EXPECT_TRUE(reports.HasSingle(ZORTrueReporter, "S_OK==RC"));
    EXPECT_TRUE(bPendingInTheSink) << "put off while the build ran";
    EXPECT_FALSE(ZORSessionWork::IsResetPending());
    EXPECT_EQ(0u, StyleCount(0)) << "the reset ran once the build had returned";
    EXPECT_EQ(nullptr, ZORPLMCompBaseUtilities::GetSessionObjectImplementingBIItfMngt());
  }
}

// The same from the allocation filter while UpdateMaterial makes its
// material: the update is made on the record it had, then the session is
// reset.
TEST_F(ZORShadingHostHooks, ASessionResetFromTheAllocationFilterWhileUpdateMaterialAllocatesWaits) {
  ASSERT_EQ(S_OK, BuildBefore());
  const unsigned long revision = Revision(0);
  unsigned long revisionInTheFilter = 0;
  {
    ZORAllocationHook resetting([&](std::size_t) {
      ZORResetSession();
      revisionInTheFilter = Revision(0);
    });
    EXPECT_EQ(S_OK, ZORPLMCompShadingUtilities::UpdateMaterial(0, 2, 1, 2, 3, 4));
    EXPECT_EQ(1, resetting.GetCallCount());
  }
  EXPECT_EQ(revision, revisionInTheFilter) << "the styles stayed while the material was made";
  EXPECT_EQ(0u, StyleCount(0));
}

// A style build that a hook starts while an operation runs would free the
// records that the operation uses: it is refused and reported, and the
// running operation goes on as without it.
TEST_F(ZORShadingHostHooks, AStyleBuildFromAnAllocationFilterWhileUpdateMaterialAllocatesIsRefused) {
  ASSERT_EQ(S_OK, BuildBefore());
  const unsigned int nbStyles = StyleCount(0);
  std::vector<HRESULT> nestedAnswers;
  ZORReportRecorder reports;
  {
    ZORAllocationHook rebuilding([&](std::size_t) {
      nestedAnswers.push_back(BuildForRefinement());
      nestedAnswers.push_back(BuildForWorkshop());
    });
    EXPECT_EQ(S_OK, ZORPLMCompShadingUtilities::UpdateMaterial(0, 2, 255, 2, 3, 4));
  }
  EXPECT_EQ((std::vector<HRESULT>{E_FAIL, E_FAIL}), nestedAnswers);
  EXPECT_TRUE(ZORHasReports(reports, {{ZORTrueReporter, kRefused}, {ZORTrueReporter, kRefused}}));
  EXPECT_EQ(nbStyles, StyleCount(0));
  EXPECT_EQ(255, MaterialRed(0, 2)) << "the update was made";
}

// A hook that changes the styles of the view mode itself (through the
// manager, or by an update of its own) while UpdateMaterial makes its
// material: the record UpdateMaterial had may be gone, so the update is not
// made; the material it made is given up.
TEST_F(ZORShadingHostHooks, AStyleChangedByAHookWhileUpdateMaterialAllocatesFailsTheUpdate) {
  struct Case {
    const char* Name;
    std::function<void()> Change;
    int RedAfter;  // of style 2
  };
  const Case cases[] = {
      {"new styles for the view mode",
       [] {
         StyleManager::GetManager()->SetRenderingStyles(0, new ZORVisPLMRenderingStyleData[3], 3);
         StyleManager::Destroy();
       },
       -1},
      {"an update of the same style",
       [] { EXPECT_EQ(S_OK, ZORPLMCompShadingUtilities::UpdateMaterial(0, 2, 7, 7, 7, 7)); }, 7},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.Name);
    StartSession();
    ASSERT_EQ(S_OK, BuildBefore());
    ZORReportRecorder reports;
    HRESULT rc = S_OK;
    {
      ZORAllocationHook changing([&](std::size_t) { test.Change(); });
      rc = ZORPLMCompShadingUtilities::UpdateMaterial(0, 2, 255, 2, 3, 4);
    }
    EXPECT_EQ(E_FAIL, rc);
    EXPECT_TRUE(reports.HasSingle(ZORTrueReporter, "revision==pVisPLMRSM->GetRevision(iPLMViewMode)"));
    EXPECT_EQ(test.RedAfter, MaterialRed(0, 2));
  }
}

// A sink that starts a style build on every report: the build it starts
// inside the running one is refused with a report, and the build that this
// report starts is refused without one, so that the sink comes to an end.
TEST_F(ZORShadingHostHooks, ASinkThatStartsABuildOnEveryReportComesToAnEnd) {
  ZORReportRecorder reports;
  std::vector<HRESULT> nestedAnswers;
  ZORAssertionHook building([&](const ZORAssertionReport&) { nestedAnswers.push_back(BuildForWorkshop()); });

  EXPECT_EQ(S_OK, BuildForRefinement());

  EXPECT_TRUE(ZORHasReports(reports, {{ZORTrueReporter, "S_OK==RC"}, {ZORTrueReporter, kRefused}}));
  EXPECT_EQ((std::vector<HRESULT>{E_FAIL, E_FAIL}), nestedAnswers);
  EXPECT_EQ(2, building.GetCallCount());
}

// A sink that takes the BI colours of the view mode out of the customization
// while the fill reports on the first of them: the fill holds the colours it
// lent from the customization, and builds the second one from what it
// holds.
TEST_F(ZORShadingHostHooks, ASinkThatTakesTheBIColoursOutWhileTheyAreBuiltLeavesTheFillItsColours) {
  ZORReportRecorder reports;
  ZORAssertionHook removing([](const ZORAssertionReport&) {
    ZORIPLMCustomizationManager_var spCustomization(ZORPLMCompBaseUtilities::GetSessionObjectImplementingBIItfMngt());
    spCustomization->RemoveAllBIColors(0);
  });

  EXPECT_EQ(S_OK, BuildForRefinement());

  EXPECT_TRUE(reports.HasSingle(ZORTrueReporter, "S_OK==RC"));
  EXPECT_EQ(4u, StyleCount(0)) << "the default record, two BI colours and a refinement colour";
  EXPECT_EQ(50, MaterialRed(0, 2)) << "the second BI colour, built after the first was taken out";
  int nbColors = -1;
  ZORIPLMCustomizationManager_var spCustomization(ZORPLMCompBaseUtilities::GetSessionObjectImplementingBIItfMngt());
  spCustomization->GetNumberOfBIColors(0, nbColors);
  EXPECT_EQ(0, nbColors);
}
}  // namespace
