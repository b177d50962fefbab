// The allocation fault injector: countdown, repeat, counts and the loop over
// every allocation of an operation, through the framework's funnel and
// through operator new; whose allocations operator new counts, and how each
// of its forms fails.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "ZORAllocation.h"
#include "ZORBaseUnknown_var.h"
#include "ZORListPtrZORBaseUnknown.h"
#include "ZORObjectCensus.h"
#include "ZORRep.h"
#include "ZORString.h"
#include "ZORTestAllocationFaults.h"

namespace {
// Allocates three framework objects; answers which ones came back. Each is
// one funnel allocation, and so one nothrow operator new of the framework.
std::vector<bool> AllocateThree() {
  std::vector<bool> made;
  for (int i = 0; i < 3; ++i) {
    ZORRep* pRep = new ZORRep();
    made.push_back(pRep != nullptr);
    if (pRep) pRep->Release();
  }
  return made;
}

// Longer than any text that std::string keeps in place: copying it allocates.
const char* const kLongText = "a text long enough to need storage of its own";

struct ZORCountdownCase {
  int Countdown;
  ZORAllocationFaultInjector::Repeat Repeat;
  std::vector<bool> Made;
  int Failures;
};

class ZORFaultSources : public ::testing::TestWithParam<ZORAllocationFaultInjector::Source> {};

std::string SourceName(const ::testing::TestParamInfo<ZORAllocationFaultInjector::Source>& iInfo) {
  return iInfo.param == ZORAllocationFaultInjector::Funnel ? "Funnel" : "OperatorNew";
}

class ZORFaultModes : public ::testing::TestWithParam<ZORAllocationFaultMode> {};
}  // namespace

TEST_P(ZORFaultSources, FailTheChosenAllocationOnceOrFromThenOn) {
  const ZORCountdownCase cases[] = {
      {1, ZORAllocationFaultInjector::Once, {false, true, true}, 1},
      {2, ZORAllocationFaultInjector::Once, {true, false, true}, 1},
      {2, ZORAllocationFaultInjector::FromThenOn, {true, false, false}, 2},
      {4, ZORAllocationFaultInjector::Once, {true, true, true}, 0},
  };
  ZORAllocationFaultInjector faults(GetParam());
  for (const ZORCountdownCase& testCase : cases) {
    SCOPED_TRACE(testing::Message() << "countdown " << testCase.Countdown << " repeat " << testCase.Repeat);
    faults.FailAllocation(testCase.Countdown, testCase.Repeat);
    EXPECT_EQ(testCase.Countdown - 1, faults.GetRemainingSuccesses());
    std::vector<bool> made = AllocateThree();
    faults.Disarm();
    EXPECT_EQ(testCase.Made, made);
    EXPECT_EQ(testCase.Failures, faults.GetFailureCount());
    EXPECT_EQ(3, faults.GetAllocationCount());
  }
}

TEST_P(ZORFaultSources, ListsAllocatedWithNewGiveNull) {
  ZORAllocationFaultInjector faults(GetParam());
  faults.FailAllocation(1);
  ZORListPtrZORBaseUnknown* pList = new ZORListPtrZORBaseUnknown(0);
  EXPECT_EQ(nullptr, pList);
  EXPECT_EQ(1, faults.GetFailureCount());
}

TEST_P(ZORFaultSources, GiveTheirHookBackWhenTheyGo) {
  {
    ZORAllocationFaultInjector outer(GetParam());
    {
      ZORAllocationFaultInjector inner(GetParam());
      inner.FailAllocation(1, ZORAllocationFaultInjector::FromThenOn);
    }
    outer.FailAllocation(2);
    EXPECT_EQ((std::vector<bool>{true, false, true}), AllocateThree()) << "the outer injector is back";
    outer.FailAllocation(1, ZORAllocationFaultInjector::FromThenOn);
  }
  EXPECT_EQ((std::vector<bool>{true, true, true}), AllocateThree());
}

INSTANTIATE_TEST_SUITE_P(Sources, ZORFaultSources,
                         ::testing::Values(ZORAllocationFaultInjector::Funnel, ZORAllocationFaultInjector::OperatorNew),
                         SourceName);

TEST_P(ZORFaultModes, LoopStopsAtTheFirstRunThatMeetsNoFault) {
  const bool bFromThenOn = GetParam().Repeat == ZORAllocationFaultInjector::FromThenOn;
  std::vector<std::vector<bool>> runs;
  int faulted = ZORForEachAllocationFault(GetParam(), [&](int iFailing, ZORAllocationFaultInjector& ioFaults) {
    EXPECT_EQ(iFailing - 1, ioFaults.GetRemainingSuccesses());
    runs.push_back(AllocateThree());
  });
  EXPECT_EQ(3, faulted);
  ASSERT_EQ(4u, runs.size());
  EXPECT_EQ((std::vector<bool>{false, !bFromThenOn, !bFromThenOn}), runs[0]);
  EXPECT_EQ((std::vector<bool>{true, true, false}), runs[2]);
  EXPECT_EQ((std::vector<bool>{true, true, true}), runs[3]);
}

TEST_P(ZORFaultModes, PreparationRunsBeforeEachArming) {
  std::vector<int> prepared;
  int faulted = ZORForEachAllocationFault(
      GetParam(),
      [&](int iFailing) {
        prepared.push_back(iFailing);
        EXPECT_EQ((std::vector<bool>{true, true, true}), AllocateThree()) << "nothing fails before the arming";
      },
      [&](int, ZORAllocationFaultInjector&) { AllocateThree(); });
  EXPECT_EQ(3, faulted);
  EXPECT_EQ((std::vector<int>{1, 2, 3, 4}), prepared);
}

INSTANTIATE_TEST_SUITE_P(Modes, ZORFaultModes, ::testing::ValuesIn(ZORAllocationFaultModes()),
                         ZORAllocationFaultModeName);

TEST(ZORAllocationFaultModes, AreEachSourceOnceAndFromThenOn) {
  std::vector<std::string> names;
  for (const ZORAllocationFaultMode& mode : ZORAllocationFaultModes()) names.push_back(testing::PrintToString(mode));
  EXPECT_EQ((std::vector<std::string>{"funnel, once", "funnel, from then on", "operator new, once",
                                      "operator new, from then on"}),
            names);
}

// Operator new counts the allocations of the library and the framework,
// whoever asked them, and no others.
TEST(ZOROperatorNewFaults, CountTheFrameworksOwnAllocationsOnly) {
  ZORAllocationFaultInjector faults(ZORAllocationFaultInjector::OperatorNew);
  faults.FailAllocation(1, ZORAllocationFaultInjector::FromThenOn);

  // The test program's own allocations, plain and through libstdc++.
  int* pNumber = new int(7);
  std::string text(kLongText);
  std::vector<int> numbers(100, 1);
  delete pNumber;
  // A test's function that the framework calls allocates for the test.
  faults.Disarm();
  ZORRep* pRep = new ZORRep();
  faults.FailAllocation(1, ZORAllocationFaultInjector::FromThenOn);
  std::vector<std::string> classNames;
  ZORObjectCensus::ForEach([&](const ZORBaseObject&) { classNames.emplace_back(kLongText); });
  EXPECT_EQ(1u, classNames.size());
  EXPECT_EQ(0, faults.GetAllocationCount());

  // A framework string's storage: std::string works on behalf of the
  // framework.
  EXPECT_THROW(ZORString copy(kLongText), std::bad_alloc);
  EXPECT_EQ(1, faults.GetAllocationCount());
  // The funnel takes its storage from nothrow new: null.
  EXPECT_EQ(nullptr, ZORFrameworkAllocate(16));
  faults.Disarm();
  EXPECT_EQ(2, faults.GetFailureCount());
  pRep->Release();
}

// What libstdc++ allocates counts for whoever called it: the text of an error
// that the framework makes, but not of one that the test makes.
TEST(ZOROperatorNewFaults, CountTheRuntimesAllocationsForItsCaller) {
  ZORBaseUnknown_var spNothing;
  ZORAllocationFaultInjector faults(ZORAllocationFaultInjector::OperatorNew);
  faults.FailAllocation(1);
  EXPECT_THROW(spNothing.ThrowErrorNullVar(), std::bad_alloc);
  EXPECT_EQ(1, faults.GetFailureCount());
  EXPECT_THROW(spNothing.ThrowErrorNullVar(), ZORNullHandleError);

  faults.FailAllocation(1);
  EXPECT_THROW(throw std::logic_error(kLongText), std::logic_error);
  EXPECT_EQ(0, faults.GetAllocationCount());
}

TEST(ZOROperatorNewFaults, KnowTheCodeOfTheFramework) {
  ZORAllocationFaultInjector faults(ZORAllocationFaultInjector::OperatorNew);
  EXPECT_TRUE(ZORIsOurLibraryCode(reinterpret_cast<const void*>(&ZORFrameworkAllocate)));
  EXPECT_FALSE(ZORIsOurLibraryCode(reinterpret_cast<const void*>(&AllocateThree)));
}

namespace {
// One form of the allocation functions, called directly; answers the storage
// (freed by the caller with Free) or null.
struct ZORNewForm {
  const char* Name;
  bool Throws;
  bool Aligned;
  std::function<void*()> Allocate;
  std::function<void(void*)> Free;
};

constexpr std::align_val_t kWide = std::align_val_t(64);

const ZORNewForm kForms[] = {
    {"new", true, false, [] { return ::operator new(24); }, [](void* p) { ::operator delete(p); }},
    {"new[]", true, false, [] { return ::operator new[](24); }, [](void* p) { ::operator delete[](p); }},
    {"nothrow new", false, false, [] { return ::operator new(24, std::nothrow); },
     [](void* p) { ::operator delete(p, std::nothrow); }},
    {"nothrow new[]", false, false, [] { return ::operator new[](24, std::nothrow); },
     [](void* p) { ::operator delete[](p, std::nothrow); }},
    {"aligned new", true, true, [] { return ::operator new(24, kWide); }, [](void* p) { ::operator delete(p, kWide); }},
    {"aligned new[]", true, true, [] { return ::operator new[](24, kWide); },
     [](void* p) { ::operator delete[](p, kWide); }},
    {"aligned nothrow new", false, true, [] { return ::operator new(24, kWide, std::nothrow); },
     [](void* p) { ::operator delete(p, kWide, std::nothrow); }},
    {"aligned nothrow new[]", false, true, [] { return ::operator new[](24, kWide, std::nothrow); },
     [](void* p) { ::operator delete[](p, kWide, std::nothrow); }},
};
}  // namespace

// Every form fails as memory that has run out: the throwing ones throw
// std::bad_alloc, the nothrow ones give null; the next call succeeds, with
// the alignment asked for.
TEST(ZOROperatorNewFaults, EveryFormFailsAsTheStandardSays) {
  for (const ZORNewForm& form : kForms) {
    SCOPED_TRACE(form.Name);
    void* pFailed = nullptr;
    bool thrown = false;
    int failures = 0;
    {
      ZORAllocationFaultInjector faults(ZORAllocationFaultInjector::OperatorNew, ZOROperatorNewHook::EveryCaller);
      faults.FailAllocation(1);
      try {
        pFailed = form.Allocate();
      } catch (const std::bad_alloc&) {
        thrown = true;
      }
      failures = faults.GetFailureCount();
    }
    EXPECT_EQ(1, failures);
    EXPECT_EQ(form.Throws, thrown);
    EXPECT_EQ(nullptr, pFailed);

    void* pStorage = form.Allocate();
    ASSERT_NE(nullptr, pStorage);
    if (form.Aligned) {
      EXPECT_EQ(0u, reinterpret_cast<std::uintptr_t>(pStorage) % static_cast<std::size_t>(kWide));
    }
    form.Free(pStorage);
  }
}
