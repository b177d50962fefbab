// A compass window is a window that answers its compass management, through
// any pointer the application holds it by.
#include <gtest/gtest.h>

#include "ZORFrmWindow.h"
#include "ZORPLMCompassFrmWindow.h"
#include "ZORTestHolds.h"

TEST(ZORPLMCompassWindow, AnswersItsCompassManagementAsTheSameObjectWithAHold) {
  ZORPLMCompassFrmWindow* pWindow = new ZORPLMCompassFrmWindow("Product1");
  ZORFrmWindow* pAsWindow = pWindow;
  EXPECT_TRUE(pAsWindow->IsAKindOf(ZORFrmWindow::ClassName()));
  EXPECT_STREQ("Product1", pAsWindow->GetName());
  {
    ZORIPLMCompassFrmWindowMngt_var spWindowMngt(pAsWindow);
    ASSERT_NE(NULL_var, spWindowMngt);
    EXPECT_EQ(2u, ZORHoldCount(static_cast<ZORBaseObject*>(pWindow)));
    EXPECT_EQ(static_cast<ZORBaseUnknown*>(static_cast<ZORBaseObject*>(pWindow)), spWindowMngt->GetImpl(0));

    unsigned char flag = 7;
    EXPECT_EQ(S_OK, spWindowMngt->GetStyleNotificationFlag(flag));
    EXPECT_EQ(0, flag);
    // Any byte is kept as given; only the compass gives 1 a meaning.
    for (unsigned char given : {1, 2, 255, 0}) {
      EXPECT_EQ(S_OK, spWindowMngt->SetStyleNotificationFlag(given));
      EXPECT_EQ(S_OK, spWindowMngt->GetStyleNotificationFlag(flag));
      EXPECT_EQ(given, flag);
    }
  }
  EXPECT_EQ(1u, ZORHoldCount(static_cast<ZORBaseObject*>(pWindow)));
  pWindow->Release();
}

TEST(ZORPLMCompassWindow, APlainWindowHasNoCompassManagement) {
  ZORFrmWindow* pWindow = new ZORFrmWindow("Plain");
  {
    ZORIPLMCompassFrmWindowMngt_var spWindowMngt(pWindow);
    EXPECT_EQ(NULL_var, spWindowMngt);
  }
  EXPECT_EQ(1u, ZORHoldCount(pWindow));
  pWindow->Release();
}
