// The BI service object: its customization owns the BI colours it lists and
// lends them; its material manager keeps one index per colour key and view
// mode. BI colours record their style index per view mode.
#include <gtest/gtest.h>

#include "ZORIPLMCustomizationManager.h"
#include "ZORIPLMMaterialManager.h"
#include "ZORListPtrZORPLMBIColor.h"
#include "ZORPLMBIColor.h"
#include "ZORPLMBIServiceObject.h"
#include "ZORPLMCompBaseUtilities.h"
#include "ZORSession.h"
#include "ZORTestHolds.h"
#include "ZORVisPLMViewModes.h"

namespace {
// Exercises one service object through its colour lists, its material indexes and the two
// interfaces reached from the session, then a colour on its own. The fixture creates the service
// object for each test and gives up its own hold at the end. Ownership is followed through hold
// counts: adding a colour or registering the object with the session takes a hold, while listing
// takes none. Outputs are often preloaded with a value the call must overwrite, or must leave
// alone.
class ZORBIServices : public ::testing::Test {
 protected:
  void SetUp() override {
    _pService = new ZORPLMBIServiceObject();
    ASSERT_NE(nullptr, _pService);
  }
  void TearDown() override {
    // The ownership test releases the service object itself and clears the pointer, so this check
    // prevents a second release.
    if (_pService) _pService->Release();
  }

  // A colour held by the service object only.
  ZORPLMBIColor* Add(unsigned int iPLMViewMode, const char* iKey) {
    ZORPLMBIColor* pColor = new ZORPLMBIColor(iKey, 1, 2, 3, 4);
    _pService->AddBIColor(iPLMViewMode, pColor);
    // AddBIColor took its own hold, so the one from creation is given up here. The returned
    // pointer is only borrowed and stays usable as long as the service object keeps the colour.
    pColor->Release();
    return pColor;
  }

  ZORPLMBIServiceObject* _pService = nullptr;
};
}  // namespace

TEST_F(ZORBIServices, TheCustomizationOwnsItsColoursAndLendsThem) {
  ZORPLMBIColor* pColor = new ZORPLMBIColor("BI_Released", 1, 2, 3, 4);
  EXPECT_EQ(S_OK, _pService->AddBIColor(0, pColor));
  // One hold comes from creation and one from AddBIColor.
  EXPECT_EQ(2u, ZORHoldCount(pColor));
  {
    // The list ends with this block, so the count taken after it covers filling the list as well
    // as destroying it.
    ZORListPtrZORPLMBIColor colors(0);
    EXPECT_EQ(S_OK, _pService->GetBIColors(0, colors));
    ASSERT_EQ(1, colors.Size());
    EXPECT_EQ(pColor, colors[1]);
  }
  EXPECT_EQ(2u, ZORHoldCount(pColor)) << "listing takes no hold";
  // The service object now has the last hold, so releasing it must end the colour too. After that
  // pColor serves only as an address to look up in the census.
  pColor->Release();
  _pService->Release();
  _pService = nullptr;
  EXPECT_FALSE(ZORCensusSnapshot().Contains(pColor)) << "the service object gave its colours up";
}

TEST_F(ZORBIServices, ColoursAreListedPerViewModeInTheOrderAdded) {
  ZORPLMBIColor* pFirst = Add(1, "BI_Released");
  ZORPLMBIColor* pSecond = Add(1, "BI_InWork");
  Add(2, "BI_Frozen");
  ZORListPtrZORPLMBIColor colors(0);
  colors.Append(nullptr);  // listed after what the list holds
  EXPECT_EQ(S_OK, _pService->GetBIColors(1, colors));
  // The null entry keeps position 1 and the two colours of view mode 1 follow at 2 and 3; the
  // colour added for view mode 2 does not appear.
  ASSERT_EQ(3, colors.Size());
  EXPECT_EQ(pFirst, colors[2]);
  EXPECT_EQ(pSecond, colors[3]);

  ZORPLMBIColor* pFound = nullptr;
  EXPECT_EQ(S_OK, _pService->FindBIColor(1, "BI_InWork", pFound));
  EXPECT_EQ(pSecond, pFound);
  // The key exists in view mode 1 only. pFound still points to pSecond from the search before, so
  // the null check proves that a miss clears the output.
  EXPECT_EQ(S_FALSE, _pService->FindBIColor(2, "BI_InWork", pFound));
  EXPECT_EQ(nullptr, pFound);

  // The maximum itself is already out of range for a view mode.
  EXPECT_EQ(E_INVALIDARG, _pService->GetBIColors(ZORVISPLMMAXVIEWMODE, colors));
  EXPECT_EQ(E_INVALIDARG, _pService->AddBIColor(0, nullptr));
  EXPECT_EQ(S_OK, _pService->RemoveAllBIColors(1));
  int count = -1;
  _pService->GetNumberOfBIColors(1, count);
  EXPECT_EQ(0, count);
}

TEST_F(ZORBIServices, AnInactiveCustomizationListsNothing) {
  Add(0, "BI_Released");
  _pService->SetCustomizationActive(0);
  ZORListPtrZORPLMBIColor colors(0);
  // The colour stays added, but an inactive customization answers S_FALSE and appends nothing.
  EXPECT_EQ(S_FALSE, _pService->GetBIColors(0, colors));
  EXPECT_EQ(0, colors.Size());
}

TEST_F(ZORBIServices, MaterialIndexesAreKeptPerKeyAndViewModeUntilReset) {
  ZORString key("Open_Public");
  EXPECT_EQ(S_OK, _pService->SetMaterialIndexForKey(key, 0, 4));
  EXPECT_EQ(S_OK, _pService->SetMaterialIndexForKey(key, 3, 6));
  EXPECT_EQ(S_OK, _pService->SetMaterialIndexForKey(key, 0, 5));
  int index = 0;
  EXPECT_EQ(S_OK, _pService->GetMaterialIndexForKey(key, 0, index));
  EXPECT_EQ(5, index) << "set again, replaced";
  EXPECT_EQ(S_OK, _pService->GetMaterialIndexForKey(key, 3, index));
  EXPECT_EQ(6, index);
  // The output still holds 6 from the query before, so -1 must have been written by the miss.
  EXPECT_EQ(S_FALSE, _pService->GetMaterialIndexForKey("Open_Other", 0, index));
  EXPECT_EQ(-1, index);
  EXPECT_EQ(E_INVALIDARG, _pService->SetMaterialIndexForKey(key, ZORVISPLMMAXVIEWMODE, 1));

  EXPECT_EQ(S_OK, _pService->ResetMaterialIndexes());
  // These are the two view modes filled above; one reset has to empty both.
  for (unsigned int viewMode : {0u, 3u}) {
    int count = -1;
    _pService->GetNumberOfMaterialIndexes(viewMode, count);
    EXPECT_EQ(0, count);
  }
}

TEST_F(ZORBIServices, BothInterfacesAreReachedFromTheSessionObject) {
  ZORPLMCompBaseUtilities::SetSessionObjectImplementingBIItfMngt(static_cast<ZORBaseObject*>(_pService));
  ZORBaseUnknown* pSessionObject = ZORPLMCompBaseUtilities::GetSessionObjectImplementingBIItfMngt();
  {
    ZORIPLMCustomizationManager_var spCusto(pSessionObject);
    ZORIPLMMaterialManager_var spMaterials(pSessionObject);
    ASSERT_NE(NULL_var, spCusto);
    ASSERT_NE(NULL_var, spMaterials);
    // GetImpl must give back the same base address that was registered, which is why both places
    // cast through ZORBaseObject.
    EXPECT_EQ(static_cast<ZORBaseUnknown*>(static_cast<ZORBaseObject*>(_pService)), spCusto->GetImpl(0));
    EXPECT_TRUE(spCusto->IsEqual(spMaterials));
    EXPECT_EQ(4u, ZORHoldCount(static_cast<ZORBaseObject*>(_pService))) << "ours, the session's, two handles";
  }
  EXPECT_EQ(2u, ZORHoldCount(static_cast<ZORBaseObject*>(_pService)));
  ZORResetSession();
  // The count goes from 4 to 2 when the handles end, and to 1 when the reset drops the session's
  // hold, leaving the fixture's for TearDown.
  EXPECT_EQ(1u, ZORHoldCount(static_cast<ZORBaseObject*>(_pService)));
}

TEST(ZORPLMBIColor, AFailingColourWritesNothingAndARefusedIndexIsNotRecorded) {
  ZORPLMBIColor* pColor = new ZORPLMBIColor("BI_Released", 255, 128, 0, 10);
  int red = -1, green = -1, blue = -1, transparency = -1;
  pColor->SetRGBAColorResult(E_FAIL);
  EXPECT_EQ(E_FAIL, pColor->GetRGBAColorToUse(red, green, blue, transparency));
  EXPECT_EQ(-1, red);
  pColor->SetRGBAColorResult(S_OK);
  EXPECT_EQ(S_OK, pColor->GetRGBAColorToUse(red, green, blue, transparency));
  EXPECT_EQ(255, red);
  EXPECT_EQ(10, transparency);

  EXPECT_EQ(S_OK, pColor->SetMaterialIndex(2, 7));
  pColor->SetMaterialIndexResult(E_FAIL);
  EXPECT_EQ(E_FAIL, pColor->SetMaterialIndex(2, 8));
  // The refused 8 does not replace the recorded 7, and a view mode without a recorded index
  // answers -1.
  EXPECT_EQ(7, pColor->GetMaterialIndex(2));
  EXPECT_EQ(-1, pColor->GetMaterialIndex(1));
  EXPECT_EQ(E_INVALIDARG, pColor->SetMaterialIndex(ZORVISPLMMAXVIEWMODE, 1));

  ZORString key;
  pColor->GetRealColorKey(key);
  EXPECT_STREQ("BI_Released", key);
  pColor->Release();
}
