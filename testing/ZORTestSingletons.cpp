/*
 * Turns a singleton's account off for a scope, and measures how the accounts' counters have moved
 * since a balance was made. A balance keeps one snapshot per account and answers with differences
 * from it, so holds that were already out when it was made do not count against the operation
 * being tested.
 */
#include "ZORTestSingletons.h"

// The old availability is read before the account is turned off. With two nested scopes the inner
// one finds false and puts back false, so the singleton returns only when the outer one ends.
ZORUnavailableSingleton::ZORUnavailableSingleton(ZORSingletonAccount& ioAccount)
    : _Account(ioAccount), _WasAvailable(ioAccount.IsAvailable()) {
  _Account.SetAvailable(false);
}

ZORUnavailableSingleton::~ZORUnavailableSingleton() { _Account.SetAvailable(_WasAvailable); }

ZORSingletonBalance::Counts ZORSingletonBalance::Read(const ZORSingletonAccount& iAccount) {
  return Counts{iAccount.GetHoldsOut(), iAccount.GetAcquireCount(), iAccount.GetGiveCount(),
                iAccount.GetNullGetCount(), iAccount.GetUnbalancedGiveCount()};
}

ZORSingletonBalance::ZORSingletonBalance() {
  ZORSingletonAccount::ForEach([this](ZORSingletonAccount& iAccount) { _Start[&iAccount] = Read(iAccount); });
}

// An account missing from the snapshot starts from zeros, so its whole counts are taken as new.
ZORSingletonBalance::Counts ZORSingletonBalance::Start(const ZORSingletonAccount& iAccount) const {
  auto found = _Start.find(&iAccount);
  return found == _Start.end() ? Counts() : found->second;
}

::testing::AssertionResult ZORSingletonBalance::IsBalanced() const {
  ::testing::AssertionResult result = ::testing::AssertionSuccess();
  bool balanced = true;
  std::string text;
  ZORSingletonAccount::ForEach([&](ZORSingletonAccount& iAccount) {
    Counts now = Read(iAccount), start = Start(iAccount);
    long holdsLeft = now.HoldsOut - start.HoldsOut;
    long unbalanced = now.Unbalanced - start.Unbalanced;
    // A negative difference fails too: 2 holds out at the start and 1 now gives -1, a hold from
    // before that was given back.
    if (holdsLeft == 0 && unbalanced == 0) return;
    balanced = false;
    text += "\n  " + std::string(iAccount.GetName()) + ": " + std::to_string(holdsLeft) +
            " GetManager without Destroy, " + std::to_string(unbalanced) + " Destroy without GetManager";
  });
  if (balanced) return result;
  return ::testing::AssertionFailure() << "singletons not balanced:" << text;
}

long ZORSingletonBalance::AcquiredFrom(const ZORSingletonAccount& iAccount) const {
  return iAccount.GetAcquireCount() - Start(iAccount).Acquired;
}

long ZORSingletonBalance::GivenTo(const ZORSingletonAccount& iAccount) const {
  return iAccount.GetGiveCount() - Start(iAccount).Given;
}

long ZORSingletonBalance::NullGetsFrom(const ZORSingletonAccount& iAccount) const {
  return iAccount.GetNullGetCount() - Start(iAccount).NullGets;
}
