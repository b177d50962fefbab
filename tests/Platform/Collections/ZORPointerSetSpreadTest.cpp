// The spread of a pointer set: addresses with the spacings that allocators
// give (dense arrays, objects 16 to 64 bytes apart, two sizes made in turn,
// pages), in one arena or in several far apart as in a heap that other work
// has used, in the order they were made and shuffled, at the fullest the
// table gets. A lookup never visits more than a few dozen slots, where a
// spread that keeps the addresses' pattern (the address over 16 modulo the
// table's size) lets the arenas' runs of full slots overlap and makes lookups
// visit thousands.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "ZORPointerSet.h"

namespace {
struct ZORSpacingCase {
  const char* Name;
  std::vector<std::uintptr_t> Gaps;  // from one address to the next, taken in turn
};

// Members that fill the table as far as it goes: three quarters of 2^17.
constexpr std::size_t kMembers = 98304;
// Above what a random spread gives at that fill (30 to 50 for a member,
// up to about 70 for a pointer that is not one), far below the thousands
// of slots that overlapping runs make a lookup visit.
constexpr std::size_t kLongestProbeBound = 96;

class ZORPointerSetSpread : public ::testing::TestWithParam<ZORSpacingCase> {
 protected:
  // kMembers addresses in iArenas arenas of equal shares, 2 GB apart from
  // one to the next and at a further offset of up to 1 GB (in steps of
  // 64 kB).
  std::vector<const void*> Addresses(std::size_t iArenas) const {
    std::vector<const void*> addresses;
    std::mt19937_64 bases(5);
    for (std::size_t arena = 0; arena < iArenas; ++arena) {
      std::uintptr_t address = 0x7f0000000000u + arena * 0x80000000u + (bases() % (1u << 14)) * 0x10000u;
      for (std::size_t index = 0; index < kMembers / iArenas; ++index) {
        addresses.push_back(reinterpret_cast<const void*>(address));
        address += GetParam().Gaps[index % GetParam().Gaps.size()];
      }
    }
    return addresses;
  }
};

TEST_P(ZORPointerSetSpread, NoLookupVisitsALongRun) {
  for (const std::size_t arenas : {1, 16}) {
    for (const bool shuffled : {false, true}) {
      SCOPED_TRACE(::testing::Message() << arenas << " arenas, " << (shuffled ? "shuffled" : "in order"));
      std::vector<const void*> addresses = Addresses(arenas);
      if (shuffled) std::shuffle(addresses.begin(), addresses.end(), std::mt19937_64(17));
      // Each insertion visits what a lookup of the new pointer visits.
      ZORPointerSet set;
      std::size_t longestInsertion = 0;
      for (const void* pAddress : addresses) {
        longestInsertion = std::max(longestInsertion, set.CountProbes(pAddress));
        ASSERT_TRUE(set.Insert(pAddress));
      }
      EXPECT_EQ(kMembers, set.Size());
      EXPECT_LE(longestInsertion, kLongestProbeBound);
      // Every member is found, and the neighbours between them are not, each
      // within the bound.
      std::size_t longestLookup = 0;
      for (const void* pAddress : addresses) {
        const void* pNeighbour = static_cast<const char*>(pAddress) + 1;
        ASSERT_TRUE(set.Contains(pAddress));
        ASSERT_FALSE(set.Contains(pNeighbour));
        longestLookup = std::max({longestLookup, set.CountProbes(pAddress), set.CountProbes(pNeighbour)});
      }
      EXPECT_LE(longestLookup, kLongestProbeBound);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Spacings, ZORPointerSetSpread,
    ::testing::Values(ZORSpacingCase{"Dense", {8}}, ZORSpacingCase{"Bytes16", {16}}, ZORSpacingCase{"Bytes32", {32}},
                      ZORSpacingCase{"Bytes48", {48}}, ZORSpacingCase{"Bytes64", {64}},
                      ZORSpacingCase{"TwoSizesInTurn", {48, 80}}, ZORSpacingCase{"Pages", {4096}}),
    [](const ::testing::TestParamInfo<ZORSpacingCase>& iInfo) { return iInfo.param.Name; });

TEST(ZORPointerSetProbes, AreCountedFromTheFirstSlot) {
  ZORPointerSet set;
  int other = 0;
  EXPECT_EQ(0u, set.CountProbes(&set)) << "an empty set has no slot to visit";
  set.Insert(&set);
  EXPECT_EQ(0u, set.CountProbes(nullptr));
  EXPECT_EQ(1u, set.CountProbes(&set)) << "a lone member is in its first slot";
  EXPECT_GE(set.CountProbes(&other), 1u);
  EXPECT_LE(set.CountProbes(&other), 2u) << "one full slot at most on the way to an empty one";
}
}  // namespace
