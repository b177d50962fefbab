// The session's index of names: every name of many is found at its
// position, a name that is not there is -1, and of a name given twice the
// first position is kept.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/ZORHostNameIndex.h"

namespace {

TEST(ZORHostNameIndexTest, FindsEachNameAtItsPosition) {
  std::vector<std::string> names;
  for (int name = 0; name < 20000; ++name) names.push_back("P" + std::to_string(name));
  names.push_back("");
  auto nameAt = [&names](std::size_t iPosition) -> std::string_view { return names[iPosition]; };
  ZORHostNameIndex index;
  index.Build(names.size(), nameAt);
  for (std::size_t position = 0; position < names.size(); ++position)
    ASSERT_EQ(static_cast<long>(position), index.Find(names[position], nameAt)) << names[position];
  EXPECT_EQ(-1, index.Find("P20000", nameAt));
  EXPECT_EQ(-1, index.Find("P1 ", nameAt));
}

TEST(ZORHostNameIndexTest, NameGivenTwiceFindsTheFirst) {
  std::vector<std::string> names = {"Bolt", "Nut", "Bolt", "Washer", "Nut"};
  auto nameAt = [&names](std::size_t iPosition) -> std::string_view { return names[iPosition]; };
  ZORHostNameIndex index;
  index.Build(names.size(), nameAt);
  EXPECT_EQ(0, index.Find("Bolt", nameAt));
  EXPECT_EQ(1, index.Find("Nut", nameAt));
  EXPECT_EQ(3, index.Find("Washer", nameAt));
}

TEST(ZORHostNameIndexTest, EmptyIndexFindsNothing) {
  auto nameAt = [](std::size_t) -> std::string_view { return ""; };
  ZORHostNameIndex index;
  EXPECT_EQ(-1, index.Find("Bolt", nameAt));
  index.Build(0, nameAt);
  EXPECT_EQ(-1, index.Find("", nameAt));
}

}  // namespace
