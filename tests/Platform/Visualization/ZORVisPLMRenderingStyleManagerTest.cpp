// Style records hold their materials; the rendering-style manager takes
// style arrays over and frees them.
#include <gtest/gtest.h>

#include "ZORGraphicMaterial.h"
#include "ZORTestHolds.h"
#include "ZORVisPLMRenderingStyleManager.h"

namespace {
class ZORRenderingStyles : public ::testing::Test {
 protected:
  // A fatal failure here skips the test body, so the tests use _pManager without checking it;
  // TearDown runs all the same.
  void SetUp() override {
    _pManager = ZORVisPLMRenderingStyleManager::GetManager();
    ASSERT_NE(_pManager, nullptr);
  }
  void TearDown() override { ZORVisPLMRenderingStyleManager::Destroy(); }

  // An array of iCount records whose record 1 holds iMaterial.
  static ZORVisPLMRenderingStyleData* StylesWith(ZORGraphicMaterial* iMaterial, unsigned int iCount) {
    // iCount must be at least 2, since record 1 is written below. The caller hands the array to
    // the manager, which frees it, so no test deletes it.
    ZORVisPLMRenderingStyleData* pStyles = new ZORVisPLMRenderingStyleData[iCount];
    pStyles[1].SetMeshMaterial(iMaterial);
    pStyles[1].SetEdgeAtt(ZORGraphicAttributeSet(0xFF041400u, 0x11223344u));
    return pStyles;
  }

  ZORVisPLMRenderingStyleManager* _pManager = nullptr;
};
}  // namespace

TEST_F(ZORRenderingStyles, RecordsHoldTheirMaterialThroughCopiesAndReplacement) {
  ZORGraphicMaterial* pFirst = new ZORGraphicMaterial();
  ZORGraphicMaterial* pSecond = new ZORGraphicMaterial();
  {
    ZORVisPLMRenderingStyleData record;
    record.SetMeshMaterial(pFirst);
    EXPECT_EQ(2u, ZORHoldCount(pFirst));
    // The copy takes a hold of its own: creation, record and copy make 3.
    ZORVisPLMRenderingStyleData copy(record);
    EXPECT_EQ(3u, ZORHoldCount(pFirst));
    // Through a reference, so that the self-assignment is not refused as a typo.
    const ZORVisPLMRenderingStyleData& sameRecord = copy;
    // Assigning a record to itself must neither lose nor add a hold.
    copy = sameRecord;
    EXPECT_EQ(3u, ZORHoldCount(pFirst));
    // Replacing gives back one hold on the first material, 3 to 2, and takes one on the second, 1
    // to 2.
    copy.SetMeshMaterial(pSecond);
    EXPECT_EQ(2u, ZORHoldCount(pFirst));
    EXPECT_EQ(2u, ZORHoldCount(pSecond));
  }
  // Both records are gone with their scope, leaving only the creation holds that Destroy gives
  // back.
  EXPECT_EQ(1u, ZORHoldCount(pFirst));
  EXPECT_EQ(1u, ZORHoldCount(pSecond));
  pFirst->Destroy();
  pSecond->Destroy();
}

TEST_F(ZORRenderingStyles, AViewModeKeepsTheArrayItWasGivenUntilTheNextOne) {
  ZORGraphicMaterial* pMaterial = new ZORGraphicMaterial();
  _pManager->SetRenderingStyles(1, StylesWith(pMaterial, 3), 3);
  EXPECT_EQ(3u, _pManager->GetStyleCount(1));
  ASSERT_NE(nullptr, _pManager->GetRenderingStyle(1, 2));
  // Three styles have the indices 0 to 2, so 3 is the first without one; view mode 0 below was
  // given no array.
  EXPECT_EQ(nullptr, _pManager->GetRenderingStyle(1, 3));
  EXPECT_EQ(nullptr, _pManager->GetRenderingStyle(0, 0));
  EXPECT_EQ(0x11223344u, _pManager->GetRenderingStyle(1, 1)->GetEdgeAtt().GetColor());
  EXPECT_EQ(2u, ZORHoldCount(pMaterial));

  // Record 1 of the old array held the material, so the count falling to 1 shows that its records
  // were destroyed.
  _pManager->SetRenderingStyles(1, new ZORVisPLMRenderingStyleData[1], 1);  // the old array is freed
  EXPECT_EQ(1u, ZORHoldCount(pMaterial));
  EXPECT_EQ(1u, _pManager->GetStyleCount(1));
  pMaterial->Destroy();
}

TEST_F(ZORRenderingStyles, ModifyReplacesOneStyleAndRefusesAnIndexWithoutStyle) {
  ZORGraphicMaterial* pOld = new ZORGraphicMaterial();
  ZORGraphicMaterial* pNew = new ZORGraphicMaterial();
  _pManager->SetRenderingStyles(4, StylesWith(pOld, 2), 2);
  // Read after the array was set, so that only the modification counts in the comparison below.
  unsigned long revision = _pManager->GetRevision(4);

  ZORVisPLMRenderingStyleData* pRecord = _pManager->GetRenderingStyle(4, 1);
  // The pointer leads into the manager's array, so this already changes the stored style. The call
  // below then receives the very record it is to replace and must cope with source and target
  // being one object.
  pRecord->SetMeshMaterial(pNew);
  EXPECT_EQ(S_OK, _pManager->ModifyRenderingStyle(4, 1, *pRecord));  // the manager's own record
  EXPECT_EQ(pNew, _pManager->GetRenderingStyle(4, 1)->GetMeshMaterial());
  EXPECT_EQ(revision + 1, _pManager->GetRevision(4));
  // Two styles were set, so index 2 is just past the last.
  EXPECT_EQ(E_INVALIDARG, _pManager->ModifyRenderingStyle(4, 2, *pRecord));
  EXPECT_EQ(1u, ZORHoldCount(pOld));
  EXPECT_EQ(2u, ZORHoldCount(pNew));
  pOld->Destroy();
  pNew->Destroy();
}

TEST_F(ZORRenderingStyles, AnArrayForAViewModeOutOfRangeIsFreedAtOnce) {
  ZORGraphicMaterial* pMaterial = new ZORGraphicMaterial();
  // The highest valid mode is one below this constant. The manager owns the array even when it
  // refuses it: a leaked array would leave the material's count at 2.
  EXPECT_EQ(E_INVALIDARG, _pManager->SetRenderingStyles(ZORVISPLMMAXVIEWMODE, StylesWith(pMaterial, 2), 2));
  EXPECT_EQ(1u, ZORHoldCount(pMaterial));
  EXPECT_EQ(nullptr, _pManager->GetRenderingStyle(ZORVISPLMMAXVIEWMODE, 0));
  pMaterial->Destroy();
}
