// The online/offline switch: queued readings come first, then the state set.
#include <gtest/gtest.h>

#include "ZOROmyOnlineOfflineSwitch.h"
#include "ZORSession.h"

// Checks that queued readings are answered in order before the state last set, and that a session
// reset drops the queue, the count and the state. The switch is static, so both tests act on the
// same one.
TEST(ZOROmyOnlineOfflineSwitch, QueuedReadingsComeBeforeTheStateSet) {
  EXPECT_EQ(1, ZOROmyOnlineOfflineSwitch::IsOnline()) << "a new session is online";
  ZOROmyOnlineOfflineSwitch::SetOnline(0);
  ZOROmyOnlineOfflineSwitch::QueueReading(1);
  // Both queued values differ from the 0 set above, so an answer taken from the state too early
  // would show.
  ZOROmyOnlineOfflineSwitch::QueueReading(2);
  EXPECT_EQ(1, ZOROmyOnlineOfflineSwitch::IsOnline());
  EXPECT_EQ(2, ZOROmyOnlineOfflineSwitch::IsOnline()) << "kept as set";
  EXPECT_EQ(0, ZOROmyOnlineOfflineSwitch::IsOnline());
  EXPECT_EQ(0, ZOROmyOnlineOfflineSwitch::IsOnline());
  // Every IsOnline call counts, whether answered from the queue or from the state: one before the
  // queue was filled and four after.
  EXPECT_EQ(5, ZOROmyOnlineOfflineSwitch::GetReadingCount());
}

TEST(ZOROmyOnlineOfflineSwitch, TheSessionResetMakesItOnlineAgain) {
  ZOROmyOnlineOfflineSwitch::SetOnline(0);
  ZOROmyOnlineOfflineSwitch::QueueReading(0);
  ZOROmyOnlineOfflineSwitch::IsOnline();
  ZORResetSession();
  EXPECT_EQ(0, ZOROmyOnlineOfflineSwitch::GetQueuedReadingCount());
  EXPECT_EQ(0, ZOROmyOnlineOfflineSwitch::GetReadingCount());
  EXPECT_EQ(1, ZOROmyOnlineOfflineSwitch::IsOnline());
}
