// main() of the test programs. It lists the live framework objects, and
// around every test it checks what the framework was left with: after the
// session reset, no framework object created by the test is alive unless the
// test kept it, and every singleton handed out was given back.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "ZORObjectCensus.h"
#include "ZORSession.h"
#include "ZORTestHolds.h"
#include "ZORTestSingletons.h"

namespace {
class ZORAccountingListener : public ::testing::EmptyTestEventListener {
 public:
  void OnTestStart(const ::testing::TestInfo&) override {
    ZORBeginHoldAccounting();
    _pCensus = std::make_unique<ZORCensusSnapshot>();
    _pBalance = std::make_unique<ZORSingletonBalance>();
  }

  void OnTestEnd(const ::testing::TestInfo&) override {
    ZORResetSession();
    std::string leaks = ZORLeakTable(*_pCensus);
    if (!leaks.empty()) ADD_FAILURE() << "framework objects left alive by the test:\n" << leaks;
    EXPECT_TRUE(_pBalance->IsBalanced());
    ZORSingletonAccount::ForEach([](ZORSingletonAccount& iAccount) { iAccount.ResetCounters(); });
    ZOREndHoldAccounting();
    _pCensus.reset();
    _pBalance.reset();
  }

 private:
  std::unique_ptr<ZORCensusSnapshot> _pCensus;
  std::unique_ptr<ZORSingletonBalance> _pBalance;
};
}  // namespace

int main(int argc, char** argv) {
  // The leak checks read the list of live objects: every object made from
  // here on is listed.
  ZORObjectCensus::StartListing();
  ::testing::InitGoogleMock(&argc, argv);
  // Appended after the result printer: OnTestEnd runs in reverse order, so
  // these checks count before the test's result is printed.
  ::testing::UnitTest::GetInstance()->listeners().Append(new ZORAccountingListener);
  return RUN_ALL_TESTS();
}
