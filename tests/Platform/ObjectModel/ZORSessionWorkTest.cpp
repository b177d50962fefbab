// The session reset put off while work on the session is open: a reset that
// a host's hook asks for in the middle of an operation runs once, when the
// outermost work ends, and never under the work that was using the session.
#include <gtest/gtest.h>

#include "ZORSession.h"
#include "ZORVisPLMRenderingStyleData.h"
#include "ZORVisPLMRenderingStyleManager.h"

namespace {
int _Resets = 0;
bool _bAskAgainDuringReset = false;
// Registered after the framework's own resets: it runs first of all.
ZORSessionResetHook _CountingReset([] {
  ++_Resets;
  if (_bAskAgainDuringReset) ZORResetSession();
});

unsigned int StyleCount() {
  unsigned int count = ZORVisPLMRenderingStyleManager::GetManager()->GetStyleCount(0);
  ZORVisPLMRenderingStyleManager::Destroy();
  return count;
}

TEST(ZORSessionWork, AResetAskedForDuringWorkRunsOnceWhenTheLastWorkEnds) {
  ZORVisPLMRenderingStyleManager::GetManager()->SetRenderingStyles(0, new ZORVisPLMRenderingStyleData[2], 2);
  ZORVisPLMRenderingStyleManager::Destroy();
  const int before = _Resets;
  {
    ZORSessionWork outer;
    {
      ZORSessionWork inner;
      EXPECT_EQ(2, ZORSessionWork::GetOpenCount());
      ZORResetSession();
      ZORResetSession();
      EXPECT_TRUE(ZORSessionWork::IsResetPending());
      EXPECT_EQ(before, _Resets);
      EXPECT_EQ(2u, StyleCount()) << "the styles that the work may be using stay";
    }
    EXPECT_EQ(before, _Resets) << "the outer work is still open";
    EXPECT_EQ(2u, StyleCount());
  }
  EXPECT_EQ(before + 1, _Resets) << "both asks make one reset";
  EXPECT_FALSE(ZORSessionWork::IsResetPending());
  EXPECT_EQ(0, ZORSessionWork::GetOpenCount());
  EXPECT_EQ(0u, StyleCount());
}

TEST(ZORSessionWork, WithoutOpenWorkAResetRunsAtOnceAndWorkAloneResetsNothing) {
  const int before = _Resets;
  { ZORSessionWork work; }
  EXPECT_EQ(before, _Resets);
  ZORResetSession();
  EXPECT_EQ(before + 1, _Resets);
  EXPECT_FALSE(ZORSessionWork::IsResetPending());
}

TEST(ZORSessionWork, AResetAskedForByAResetFunctionIsPartOfTheReset) {
  _bAskAgainDuringReset = true;
  const int before = _Resets;
  ZORResetSession();
  EXPECT_EQ(before + 1, _Resets);
  {
    ZORSessionWork work;
    ZORResetSession();
  }
  EXPECT_EQ(before + 2, _Resets) << "the reset put off, once";
  EXPECT_FALSE(ZORSessionWork::IsResetPending());
  _bAskAgainDuringReset = false;
}
}  // namespace
