// Room made ahead in a pointer set: the insertions it was made for
// allocate nothing, and a reservation that cannot be had changes nothing;
// a set emptied keeping its storage takes as many members again without an
// allocation.
#include <gtest/gtest.h>

#include <cstdint>
#include <new>
#include <vector>

#include "ZORPointerSet.h"
#include "ZORTestAllocationFaults.h"

namespace {
// Gives distinct values 16 apart that are compared as keys and never dereferenced. The one added
// keeps index 0 from giving null: index 0 becomes 16 and index 5 becomes 96.
const void* PointerAt(std::uintptr_t iIndex) { return reinterpret_cast<const void*>((iIndex + 1) * 16); }

TEST(ZORPointerSetReserve, TheReservedInsertionsAllocateNothing) {
  for (std::size_t members : {std::size_t{0}, std::size_t{5}}) {
    for (std::size_t reserved : {std::size_t{1}, std::size_t{8}, std::size_t{1000}}) {
      SCOPED_TRACE(::testing::Message() << members << " members, room for " << reserved << " more");
      ZORPointerSet set;
      for (std::size_t index = 0; index < members; ++index) ASSERT_TRUE(set.Insert(PointerAt(index)));
      // The argument is the total, not the extra: 5 members with room for 8 more asks for 13.
      set.Reserve(members + reserved);
      // Made only after the reservation, whose own allocation must be neither refused nor counted.
      ZORAllocationFaultInjector injector(ZORAllocationFaultInjector::OperatorNew);
      injector.FailAllocation(1, ZORAllocationFaultInjector::FromThenOn);
      for (std::size_t index = members; index < members + reserved; ++index)
        ASSERT_TRUE(set.Insert(PointerAt(index))) << index;
      EXPECT_EQ(0, injector.GetAllocationCount());
      EXPECT_EQ(members + reserved, set.Size());
      for (std::size_t index = 0; index < members + reserved; ++index) EXPECT_TRUE(set.Contains(PointerAt(index)));
    }
  }
}

TEST(ZORPointerSetReserve, NoRoomToBeHadLeavesTheSetAsItWas) {
  ZORPointerSet set;
  for (std::uintptr_t index = 0; index < 5; ++index) set.Insert(PointerAt(index));
  {
    ZORAllocationFaultInjector injector(ZORAllocationFaultInjector::OperatorNew);
    injector.FailAllocation(1);
    EXPECT_THROW(set.Reserve(1000), std::bad_alloc);
  }
  EXPECT_EQ(5u, set.Size());
  for (std::uintptr_t index = 0; index < 5; ++index) EXPECT_TRUE(set.Contains(PointerAt(index)));
  // Index 5 is the first one never inserted, so a reservation that failed must not make it appear.
  EXPECT_FALSE(set.Contains(PointerAt(5)));
}

TEST(ZORPointerSetReserve, RoomForNothingMoreAllocatesNothing) {
  ZORPointerSet empty;
  ZORAllocationFaultInjector injector(ZORAllocationFaultInjector::OperatorNew);
  injector.FailAllocation(1, ZORAllocationFaultInjector::FromThenOn);
  empty.Reserve(0);
  EXPECT_EQ(0, injector.GetAllocationCount());
  EXPECT_EQ(0u, empty.Size());
}
TEST(ZORPointerSetReserve, EmptiedKeepingItsStorageItTakesAsManyAgainWithoutAnAllocation) {
  // The releasing pass is the control: it shows that the same 40 insertions do fail when the
  // storage is gone, so the keeping pass proves something.
  for (ZORCollec::MemoryHandling handling : {ZORCollec::KeepAllocation, ZORCollec::ReleaseAllocation}) {
    SCOPED_TRACE(handling == ZORCollec::KeepAllocation ? "keeping" : "releasing");
    ZORPointerSet set;
    for (std::uintptr_t index = 0; index < 40; ++index) set.Insert(PointerAt(index));
    set.RemoveAll(handling);
    EXPECT_EQ(0u, set.Size());
    EXPECT_FALSE(set.Contains(PointerAt(3)));
    ZORAllocationFaultInjector injector(ZORAllocationFaultInjector::OperatorNew);
    injector.FailAllocation(1, ZORAllocationFaultInjector::FromThenOn);
    bool bRefilled = true;
    try {
      // The insertion stands before the && so that it still runs after an earlier one has answered
      // false. Indexes 100 to 139 share none with the first 40.
      for (std::uintptr_t index = 100; index < 140; ++index) bRefilled = set.Insert(PointerAt(index)) && bRefilled;
    } catch (const std::bad_alloc&) {
      bRefilled = false;
    }
    EXPECT_EQ(handling == ZORCollec::KeepAllocation, bRefilled);
    // Without storage the very first insertion throws, which leaves the set at 0 members rather
    // than part filled.
    EXPECT_EQ(handling == ZORCollec::KeepAllocation ? 40u : 0u, set.Size());
  }
}
}  // namespace
