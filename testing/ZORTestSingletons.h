// ZORTestSingletons.h
//
// GetManager/Destroy balance of the framework singletons in tests.
//
//   ZORUnavailableSingleton noManager(ZORVisPLMRenderingStyleManager::GetAccount());
//   // GetManager gives null until the end of the scope
//
//   ZORSingletonBalance balance;             // counts from now
//   Operation(...);
//   EXPECT_TRUE(balance.IsBalanced());       // every hold handed out was given back
//   EXPECT_EQ(4, balance.AcquiredFrom(ZORVisPLMRenderingStyleManager::GetAccount()));
//
// The test main checks after every test that every singleton is balanced.
#ifndef ZORTestSingletons_H
#define ZORTestSingletons_H

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "ZORSingletonAccount.h"

class ZORUnavailableSingleton {
 public:
  explicit ZORUnavailableSingleton(ZORSingletonAccount& ioAccount);
  ~ZORUnavailableSingleton();
  ZORUnavailableSingleton(const ZORUnavailableSingleton&) = delete;
  ZORUnavailableSingleton& operator=(const ZORUnavailableSingleton&) = delete;

 private:
  ZORSingletonAccount& _Account;
  bool _WasAvailable;
};

class ZORSingletonBalance {
 public:
  ZORSingletonBalance();  // counts from now

  // Every singleton: as many holds out as at the start, no unbalanced Destroy.
  ::testing::AssertionResult IsBalanced() const;
  // GetManager calls that handed the singleton out since the start.
  long AcquiredFrom(const ZORSingletonAccount& iAccount) const;
  // Destroy calls since the start.
  long GivenTo(const ZORSingletonAccount& iAccount) const;
  // GetManager calls that gave null since the start.
  long NullGetsFrom(const ZORSingletonAccount& iAccount) const;

 private:
  struct Counts {
    long HoldsOut = 0, Acquired = 0, Given = 0, NullGets = 0, Unbalanced = 0;
  };
  static Counts Read(const ZORSingletonAccount& iAccount);
  Counts Start(const ZORSingletonAccount& iAccount) const;
  std::map<const ZORSingletonAccount*, Counts> _Start;
};

#endif
