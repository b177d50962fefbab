// GetManager/Destroy book-keeping of the framework singletons, through the
// rendering-style manager.
#include <gtest/gtest.h>

#include "ZORSession.h"
#include "ZORTestAllocationFaults.h"
#include "ZORTestSingletons.h"
#include "ZORVisPLMRenderingStyleManager.h"

namespace {
ZORSingletonAccount& Account() { return ZORVisPLMRenderingStyleManager::GetAccount(); }
}  // namespace

TEST(ZORSingletonAccount, DestroyAfterANullGetManagerGivesBackNothing) {
  // The balance is made before the first GetManager, so its counts cover every get and Destroy of
  // the test.
  ZORSingletonBalance balance;
  ZORVisPLMRenderingStyleManager* pManager = ZORVisPLMRenderingStyleManager::GetManager();
  ASSERT_NE(pManager, nullptr);
  {
    ZORUnavailableSingleton absent(Account());
    EXPECT_EQ(nullptr, ZORVisPLMRenderingStyleManager::GetManager());
    ZORVisPLMRenderingStyleManager::Destroy();  // matches the null get
  }
  // The Destroy in the block was matched with the null get, so the hold taken by the first
  // GetManager is still out and the balance stays open until the next Destroy.
  EXPECT_EQ(1, Account().GetHoldsOut());
  EXPECT_FALSE(balance.IsBalanced());
  ZORVisPLMRenderingStyleManager::Destroy();
  EXPECT_TRUE(balance.IsBalanced());
  EXPECT_EQ(1, balance.AcquiredFrom(Account()));
  EXPECT_EQ(1, balance.NullGetsFrom(Account()));
  // Both Destroy calls count as given, though only one gave back a hold: one acquired and one null
  // get make two.
  EXPECT_EQ(2, balance.GivenTo(Account()));
}

TEST(ZORSingletonAccount, NullGetsLeftWithoutDestroyDoNotCountOnceTheSingletonIsBack) {
  ZORSingletonBalance balance;
  {
    ZORUnavailableSingleton absent(Account());
    EXPECT_EQ(nullptr, ZORVisPLMRenderingStyleManager::GetManager());  // caller returns without Destroy
  }
  // A successful get has to drop the null get still waiting for its Destroy. Otherwise the Destroy
  // below would be matched with that null get and the real hold would stay out.
  ASSERT_NE(nullptr, ZORVisPLMRenderingStyleManager::GetManager());
  ZORVisPLMRenderingStyleManager::Destroy();
  EXPECT_TRUE(balance.IsBalanced());
}

// A caller whose GetManager found no memory to make the manager returns
// without Destroy; the next caller's Destroy gives back its own hold.
TEST(ZORSingletonAccount, ANullGetForLackOfMemoryDoesNotTakeTheDestroyOfTheNextGetManager) {
  // With a manager left over from an earlier test, GetManager would have nothing to allocate and
  // the null get would never happen.
  ZORVisPLMRenderingStyleManager::ResetInstance();
  ZORSingletonBalance balance;
  {
    ZORAllocationFaultInjector faults(ZORAllocationFaultInjector::OperatorNew);
    // The injector lives only in this block, because the GetManager after it has to allocate the
    // manager.
    faults.FailAllocation(1, ZORAllocationFaultInjector::FromThenOn);
    EXPECT_EQ(nullptr, ZORVisPLMRenderingStyleManager::GetManager());  // caller returns without Destroy
  }
  ASSERT_NE(nullptr, ZORVisPLMRenderingStyleManager::GetManager());
  ZORVisPLMRenderingStyleManager::Destroy();
  EXPECT_TRUE(balance.IsBalanced());
  EXPECT_EQ(1, balance.NullGetsFrom(Account()));
}

TEST(ZORSingletonAccount, ADestroyWithoutGetManagerIsUnbalanced) {
  ZORSingletonBalance balance;
  ZORVisPLMRenderingStyleManager::Destroy();
  // This reads the account's own counter, not the balance, so the counter must be zero when the
  // test starts.
  EXPECT_EQ(1, Account().GetUnbalancedGiveCount());
  EXPECT_FALSE(balance.IsBalanced());
  Account().ResetCounters();  // this test made the fault on purpose
}

TEST(ZORSingletonAccount, TheManagerKeepsItsStylesAcrossGetManagerAndDestroy) {
  ZORVisPLMRenderingStyleManager* pManager = ZORVisPLMRenderingStyleManager::GetManager();
  ASSERT_NE(pManager, nullptr);
  pManager->SetRenderingStyles(2, new ZORVisPLMRenderingStyleData[3], 3);
  ZORVisPLMRenderingStyleManager::Destroy();
  pManager = ZORVisPLMRenderingStyleManager::GetManager();
  EXPECT_EQ(3u, pManager->GetStyleCount(2));
  ZORVisPLMRenderingStyleManager::Destroy();
  // Destroy alone left the three styles in place with no hold out; the session reset is what
  // empties them, so the count goes from 3 to 0.
  ZORResetSession();
  pManager = ZORVisPLMRenderingStyleManager::GetManager();
  EXPECT_EQ(0u, pManager->GetStyleCount(2));
  ZORVisPLMRenderingStyleManager::Destroy();
}
