// Graphic materials built from colour components, and the rebuilding of a
// registered style's material.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <vector>

#include "ZORGraphicMaterial.h"
#include "ZORPLMCompShadingUtilities.h"
#include "ZORPLMCompShadingUtilitiesTestAccess.h"
#include "ZORTestAllocationFaults.h"
#include "ZORTestCallHistories.h"
#include "ZORTestHolds.h"
#include "ZORTestReports.h"
#include "ZORTestShadingSession.h"
#include "ZORTestSingletons.h"
#include "ZORVisPLMRenderingStyleManager.h"

namespace {
typedef ZORPLMCompShadingUtilitiesTestAccess Access;

// The bits are copied rather than cast, as reading a float through an integer pointer is undefined
// in C++. A plain == would take 0.0f and -0.0f as equal, whereas their bits differ in the sign.
// For example, 1.0f gives 0x3F800000.
uint32_t Bits(float iValue) {
  uint32_t bits = 0;
  std::memcpy(&bits, &iValue, sizeof bits);
  return bits;
}

// The component as the material must receive it: the int in single
// precision, divided by 255 in single precision.
float Factor(int iComponent) { return static_cast<float>(iComponent) / 255.0f; }

typedef ZORGraphicMaterialCall Call;

// Compares two call histories value by value, floats by their bits (so 0.0
// and -0.0, or a value rounded in double precision, are told apart).
::testing::AssertionResult SameCalls(const std::vector<Call>& iExpected, const std::vector<Call>& iActual) {
  // Unequal lengths end the comparison here, because the loop below uses one index for both
  // histories.
  if (iExpected.size() != iActual.size())
    return ::testing::AssertionFailure() << iExpected.size() << " calls expected, got " << iActual.size();
  for (std::size_t i = 0; i < iExpected.size(); ++i) {
    const Call& expected = iExpected[i];
    const Call& actual = iActual[i];
    // All three values count, even for calls that carry a single number. An expected coefficient
    // call therefore has to spell out 0.0f for its second and third value, and the recorded call
    // must hold positive zeros there.
    bool same = expected.What == actual.What && expected.Kind == actual.Kind;
    for (int v = 0; v < 3; ++v) same = same && Bits(expected.Values[v]) == Bits(actual.Values[v]);
    if (!same)
      return ::testing::AssertionFailure()
             << "call " << i << " differs: expected (" << expected.What << ", kind " << expected.Kind << ", "
             << expected.Values[0] << ", " << expected.Values[1] << ", " << expected.Values[2] << "), got ("
             << actual.What << ", kind " << actual.Kind << ", " << actual.Values[0] << ", " << actual.Values[1]
             << ", " << actual.Values[2] << ")";
  }
  return ::testing::AssertionSuccess();
}

// The calls that a material built from one colour must receive, in order.
std::vector<Call> CallsForColor(float iRed, float iGreen, float iBlue, float iTransparency) {
  // The colour goes to kinds 0 and 1, while kind 2 gets a fixed grey of 0.25 whatever the input.
  // The transparency reaches the material as coefficient 3 and nowhere else. Coefficient 5 comes
  // before coefficient 4: SameCalls compares position by position, so sorting these rows by kind
  // would make the tests fail.
  return {
      {Call::SetColor, 0, {iRed, iGreen, iBlue}},
      {Call::SetColor, 1, {iRed, iGreen, iBlue}},
      {Call::SetColor, 2, {0.25f, 0.25f, 0.25f}},
      {Call::SetCoefficient, 0, {1.0f, 0.0f, 0.0f}},
      {Call::SetCoefficient, 1, {1.0f, 0.0f, 0.0f}},
      {Call::SetCoefficient, 2, {1.0f, 0.0f, 0.0f}},
      {Call::SetCoefficient, 3, {iTransparency, 0.0f, 0.0f}},
      {Call::SetCoefficient, 5, {0.0f, 0.0f, 0.0f}},
      {Call::SetCoefficient, 4, {150.0f / 255.0f, 0.0f, 0.0f}},
      {Call::SetMaterialPropertiesActivation, 1, {0.0f, 0.0f, 0.0f}},
  };
}

// Integer components as the builder takes them, with the single-precision factors that the
// material has to receive for them.
struct ColorCase {
  const char* Name;
  int Red, Green, Blue, Transparency;
  float ExpectedRed, ExpectedGreen, ExpectedBlue, ExpectedTransparency;
};

// The expected literals have to match the quotient bit for bit. 51 / 255 is exactly one fifth, so
// the rounded division gives the same float as 0.2f, and 204 gives 0.8f likewise. 128 / 255 has no
// short decimal form, so that row computes its values with Factor. Components outside 0 to 255
// pass through: 510 becomes 2.0f and -255 becomes -1.0f.
const ColorCase _ColorCases[] = {
    {"pure red, opaque", 255, 0, 0, 0, 1.0f, 0.0f, 0.0f, 0.0f},
    {"full transparency", 0, 255, 0, 255, 0.0f, 1.0f, 0.0f, 1.0f},
    {"a fifth", 51, 102, 153, 204, 0.2f, 0.4f, 0.6f, 0.8f},
    {"mid grey, single precision", 128, 128, 128, 10, Factor(128), Factor(128), Factor(128), Factor(10)},
    {"over range is not clamped", 510, 0, 0, 510, 2.0f, 0.0f, 0.0f, 2.0f},
    {"negative is not clamped", -255, 0, -51, -255, -1.0f, 0.0f, -0.2f, -1.0f},
};
}  // namespace

TEST(ZORShadingMaterials, TheMaterialOfAColorGetsItsValuesInCallOrder) {
  // The tests here that read GetCallHistory declare this object before they build a material. The
  // shininess test below reads coefficients alone and does without it.
  ZORRecordedCallHistories histories;
  for (const ColorCase& colorCase : _ColorCases) {
    SCOPED_TRACE(colorCase.Name);
    // A new recorder per case keeps a report of one colour from being counted against the next.
    ZORReportRecorder reports;
    // The pointer has to be null on entry, since the builders refuse an output that is already
    // set.
    ZORGraphicMaterial* pMaterial = nullptr;
    EXPECT_EQ(S_OK, Access::BuilGraphicMaterialFromRBGT(colorCase.Red, colorCase.Green, colorCase.Blue,
                                                        colorCase.Transparency, pMaterial));
    ASSERT_NE(nullptr, pMaterial);
    EXPECT_TRUE(SameCalls(CallsForColor(colorCase.ExpectedRed, colorCase.ExpectedGreen, colorCase.ExpectedBlue,
                                        colorCase.ExpectedTransparency),
                          pMaterial->GetCallHistory()));
    EXPECT_EQ(1, pMaterial->GetMaterialPropertiesActivation());
    EXPECT_EQ(1u, ZORHoldCount(pMaterial)) << "the caller holds the only hold";
    EXPECT_TRUE(reports.HasNone());
    pMaterial->Destroy();
  }
}

TEST(ZORShadingMaterials, ShininessIsTheSinglePrecisionValueOf150Over255) {
  ZORGraphicMaterial* pMaterial = nullptr;
  ASSERT_EQ(S_OK, Access::BuilGraphicMaterialFromRBGT(1, 2, 3, 4, pMaterial));
  // CallsForColor writes this coefficient as a quotient, so a change made to both places would go
  // unseen there. Here the result is fixed as bits: 150 / 255 is about 0.588235, which rounds to
  // 0x3F169697 in single precision. The colour passed in has no influence on it.
  EXPECT_EQ(0x3F169697u, Bits(pMaterial->GetCoefficient(ZORShininessCoefficient)));
  EXPECT_EQ(0x3F800000u, Bits(pMaterial->GetCoefficient(ZORAmbientCoefficient)));
  // All bits zero means positive zero; -0.0f would give 0x80000000 and fail.
  EXPECT_EQ(0u, Bits(pMaterial->GetCoefficient(ZORReflectivityCoefficient)));
  pMaterial->Destroy();
}

TEST(ZORShadingMaterials, TheFifteenValuesGoToTheirColoursAndCoefficientsInOrder) {
  ZORRecordedCallHistories histories;
  ZORGraphicMaterial* pMaterial = nullptr;
  // Distinct values: any two swapped parameters show.
  ASSERT_EQ(S_OK, Access::BuilGraphicMaterial(1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 7.0f, 8.0f, 9.0f, 10.0f, 11.0f,
                                              12.0f, 13.0f, 14.0f, 15.0f, pMaterial));
  ASSERT_NE(nullptr, pMaterial);
  // Parameters 1 to 9 fill colours 0, 1 and 2 in threes, and 10 to 13 fill coefficients 0 to 3.
  // The last two cross over: the fourteenth goes to coefficient 5 and the fifteenth to coefficient
  // 4.
  const std::vector<Call> expected = {
      {Call::SetColor, 0, {1.0f, 2.0f, 3.0f}},        {Call::SetColor, 1, {4.0f, 5.0f, 6.0f}},
      {Call::SetColor, 2, {7.0f, 8.0f, 9.0f}},        {Call::SetCoefficient, 0, {10.0f, 0.0f, 0.0f}},
      {Call::SetCoefficient, 1, {11.0f, 0.0f, 0.0f}}, {Call::SetCoefficient, 2, {12.0f, 0.0f, 0.0f}},
      {Call::SetCoefficient, 3, {13.0f, 0.0f, 0.0f}}, {Call::SetCoefficient, 5, {14.0f, 0.0f, 0.0f}},
      {Call::SetCoefficient, 4, {15.0f, 0.0f, 0.0f}}, {Call::SetMaterialPropertiesActivation, 1, {0.0f, 0.0f, 0.0f}},
  };
  EXPECT_TRUE(SameCalls(expected, pMaterial->GetCallHistory()));
  pMaterial->Destroy();
}

namespace {
// Either builder, called with the given output.
struct Builder {
  const char* Name;
  // The output is a reference to the caller's pointer, so a test can see whether a refused or
  // failed build changed it.
  std::function<HRESULT(ZORGraphicMaterial*&)> Build;
};

// The colour values are arbitrary here. Both builders must answer a set output and a failed
// allocation in the same way, so the two tests below run the same checks over this table.
const Builder _Builders[] = {
    {"BuilGraphicMaterial",
     [](ZORGraphicMaterial*& oMaterial) {
       return Access::BuilGraphicMaterial(1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f,
                                          1.0f, 1.0f, 1.0f, oMaterial);
     }},
    {"BuilGraphicMaterialFromRBGT",
     [](ZORGraphicMaterial*& oMaterial) { return Access::BuilGraphicMaterialFromRBGT(10, 20, 30, 40, oMaterial); }},
};
}  // namespace

TEST(ZORShadingMaterials, AnOutputAlreadySetIsRefusedAndLeftAlone) {
  ZORRecordedCallHistories histories;
  for (const Builder& builder : _Builders) {
    SCOPED_TRACE(builder.Name);
    ZORGraphicMaterial* pExisting = new ZORGraphicMaterial();
    ASSERT_NE(nullptr, pExisting);
    // The builder gets a copy of the pointer, which leaves pExisting to compare with afterwards.
    ZORGraphicMaterial* pMaterial = pExisting;
    // The snapshot follows the creation of the existing material, so that one is not counted as a
    // leak while it is still alive below.
    ZORCensusSnapshot before;
    ZORReportRecorder reports;
    EXPECT_EQ(E_INVALIDARG, builder.Build(pMaterial));
    EXPECT_TRUE(reports.HasSingle(ZORTrueReporter, "NULL==oMaterial"));
    EXPECT_EQ(pExisting, pMaterial);
    EXPECT_TRUE(pExisting->GetCallHistory().empty());
    EXPECT_EQ(1u, ZORHoldCount(pExisting));
    EXPECT_EQ(0u, ZORLeakCount(before)) << "nothing created";
    pExisting->Destroy();
  }
}

TEST(ZORShadingMaterials, AMaterialThatCannotBeAllocatedIsReported) {
  for (const Builder& builder : _Builders) {
    SCOPED_TRACE(builder.Name);
    ZORReportRecorder reports;
    ZORAllocationFaultInjector faults;
    // The fault is armed right before the call, with no other allocation by the test in between.
    faults.FailAllocation(1);
    ZORGraphicMaterial* pMaterial = nullptr;
    EXPECT_EQ(E_FAIL, builder.Build(pMaterial));
    // One failure shows that the injected fault was really hit, so the E_FAIL above does not come
    // from some other cause.
    EXPECT_EQ(1, faults.GetFailureCount());
    EXPECT_EQ(nullptr, pMaterial);
    EXPECT_TRUE(reports.HasSingle(ZORPointerReporter, "oMaterial"));
  }
}

namespace {
// View mode 2 holds three styles; style 1 has a material of its own.
class ZORShadingUpdateMaterial : public ::testing::Test {
 protected:
  // The table of failures further down writes this mode as a literal 2; the two have to change
  // together.
  static constexpr unsigned int ViewMode = 2;

  // Leaves the old material with two holds, one of the test and one of style 1. The test does not
  // use or free the array after SetRenderingStyles; it reads the styles back through the manager.
  void SetUp() override {
    // The test keeps its own hold, to watch the record's go.
    _pOldMaterial = new ZORGraphicMaterial();
    ASSERT_NE(nullptr, _pOldMaterial);
    ZORVisPLMRenderingStyleData* pStyles = new ZORVisPLMRenderingStyleData[3];
    pStyles[1].SetMeshMaterial(_pOldMaterial);
    // Edge values set here are compared after the update, which shows that the rest of the record
    // survives a change of material.
    pStyles[1].SetEdgeAtt(ZORGraphicAttributeSet(0xFF041400u, 0x11223344u));
    pStyles[1].SetEdgeVisibility(0);
    ZORVisPLMRenderingStyleManager* pManager = ZORVisPLMRenderingStyleManager::GetManager();
    pManager->SetRenderingStyles(ViewMode, pStyles, 3);
    // Read after the styles are registered, so that a later difference counts the update alone.
    _RevisionBefore = pManager->GetRevision(ViewMode);
    ZORVisPLMRenderingStyleManager::Destroy();
  }

  void TearDown() override { _pOldMaterial->Destroy(); }

  // Gives the manager back before returning, so the result relies on the registered styles
  // outliving this hold. The index has to name an existing style, as the callers use the result
  // without a null check.
  static const ZORVisPLMRenderingStyleData* Style(unsigned int iIndex) {
    ZORVisPLMRenderingStyleManager* pManager = ZORVisPLMRenderingStyleManager::GetManager();
    const ZORVisPLMRenderingStyleData* pStyle = pManager->GetRenderingStyle(ViewMode, iIndex);
    ZORVisPLMRenderingStyleManager::Destroy();
    return pStyle;
  }

  static unsigned long Revision() {
    ZORVisPLMRenderingStyleManager* pManager = ZORVisPLMRenderingStyleManager::GetManager();
    unsigned long revision = pManager->GetRevision(ViewMode);
    ZORVisPLMRenderingStyleManager::Destroy();
    return revision;
  }

  ZORGraphicMaterial* _pOldMaterial = nullptr;
  unsigned long _RevisionBefore = 0;
};
}  // namespace

TEST_F(ZORShadingUpdateMaterial, RebuildsTheMaterialOfTheStyleInPlace) {
  ZORRecordedCallHistories histories;
  ZORReportRecorder reports;
  // Checked before the first call of Style, whose own acquisition of the manager would otherwise
  // add to the count of one expected below.
  ZORSingletonBalance balance;
  EXPECT_EQ(S_OK, ZORPLMCompShadingUtilities::UpdateMaterial(ViewMode, 1, 255, 0, 0, 51));
  EXPECT_TRUE(reports.HasNone());
  EXPECT_TRUE(balance.IsBalanced());
  EXPECT_EQ(1, balance.AcquiredFrom(ZORVisPLMRenderingStyleManager::GetAccount()));

  const ZORVisPLMRenderingStyleData* pStyle = Style(1);
  ZORGraphicMaterial* pNewMaterial = pStyle->GetMeshMaterial();
  ASSERT_NE(nullptr, pNewMaterial);
  // The test still holds the old material, so its address cannot have been reused and a different
  // pointer really means a different object.
  EXPECT_NE(_pOldMaterial, pNewMaterial);
  EXPECT_TRUE(SameCalls(CallsForColor(1.0f, 0.0f, 0.0f, 0.2f), pNewMaterial->GetCallHistory()));
  EXPECT_EQ(1u, ZORHoldCount(pNewMaterial)) << "the record holds the new material, the library gave its hold up";
  EXPECT_EQ(1u, ZORHoldCount(_pOldMaterial)) << "the record gave the old material up";
  EXPECT_EQ(ZORGraphicAttributeSet(0xFF041400u, 0x11223344u), pStyle->GetEdgeAtt()) << "only the material changes";
  EXPECT_EQ(0, pStyle->GetEdgeVisibility());
  EXPECT_EQ(_RevisionBefore + 1, Revision()) << "one ModifyRenderingStyle";
  EXPECT_EQ(nullptr, Style(0)->GetMeshMaterial());
  EXPECT_EQ(nullptr, Style(2)->GetMeshMaterial());
}

namespace {
// One way for UpdateMaterial to fail, with the reports it must make. Name labels the case in the
// trace.
struct UpdateFailure {
  const char* Name;
  bool ManagerAbsent;
  unsigned int ViewMode;
  int StyleIndex;
  bool MaterialAllocationFails;
  ZORReportList Reports;
};

// Three styles are registered, so 3 is the first index past them, and -1 becomes a huge value once
// it is unsigned. A failed allocation is reported twice, for the builder's output and then for the
// pointer that UpdateMaterial gets back.
const UpdateFailure _UpdateFailures[] = {
    {"no rendering-style manager", true, 2, 1, false, {{ZORPointerReporter, "pVisPLMRSM"}}},
    {"index past the styles", false, 2, 3, false, {{ZORPointerReporter, "pData"}}},
    {"negative index reaches the manager as unsigned", false, 2, -1, false, {{ZORPointerReporter, "pData"}}},
    {"view mode without styles", false, 0, 1, false, {{ZORPointerReporter, "pData"}}},
    {"view mode out of range", false, ZORVISPLMMAXVIEWMODE, 1, false, {{ZORPointerReporter, "pData"}}},
    {"material not allocated", false, 2, 1, true, {{ZORPointerReporter, "oMaterial"}, {ZORPointerReporter, "pMaterial"}}},
};
}  // namespace

TEST_F(ZORShadingUpdateMaterial, EachFailureReportsAndLeavesTheStyleAsItWas) {
  // The cases share one fixture without a reset between them. This works because each must leave
  // the style, the holds and the revision as they were, which the checks at the end of the loop
  // confirm.
  for (const UpdateFailure& failure : _UpdateFailures) {
    SCOPED_TRACE(failure.Name);
    ZORSingletonBalance balance;
    ZORCensusSnapshot before;
    {
      ZORReportRecorder reports;
      ZORAllocationFaultInjector faults;
      if (failure.MaterialAllocationFails) faults.FailAllocation(1);
      // Built only for the case without a manager. The end of this block brings the manager back,
      // which Style and Revision need right after it.
      std::optional<ZORUnavailableSingleton> absent;
      if (failure.ManagerAbsent) absent.emplace(ZORVisPLMRenderingStyleManager::GetAccount());
      EXPECT_EQ(E_FAIL, ZORPLMCompShadingUtilities::UpdateMaterial(failure.ViewMode, failure.StyleIndex, 1, 2, 3, 4));
      EXPECT_TRUE(ZORHasReports(reports, failure.Reports));
    }
    EXPECT_EQ(_pOldMaterial, Style(1)->GetMeshMaterial());
    // Still the test's hold and the record's: a failed update must not give up the old material.
    EXPECT_EQ(2u, ZORHoldCount(_pOldMaterial));
    EXPECT_EQ(_RevisionBefore, Revision()) << "no ModifyRenderingStyle";
    EXPECT_EQ(0u, ZORLeakCount(before)) << "no material left behind";
    EXPECT_TRUE(balance.IsBalanced());
  }
}
