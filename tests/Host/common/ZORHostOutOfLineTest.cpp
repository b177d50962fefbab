// An optional value held out of line reads, copies and compares as the
// value itself: a copy is a value of its own, two empty ones are equal, and
// an empty one takes no more than a pointer.
#include <gtest/gtest.h>

#include <string>

#include "common/ZORHostOutOfLine.h"

TEST(ZORHostOutOfLineTest, CopiesAndComparesItsValue) {
  ZORHostOutOfLine<std::string> empty, other;
  EXPECT_FALSE(empty.has_value());
  EXPECT_TRUE(empty == other);
  EXPECT_EQ(sizeof(void*), sizeof(empty));

  ZORHostOutOfLine<std::string> name;
  name.emplace("Bolt");
  ASSERT_TRUE(name);
  EXPECT_FALSE(name == empty);

  ZORHostOutOfLine<std::string> copy = name;
  EXPECT_TRUE(copy == name);
  *copy += " M8";
  EXPECT_EQ("Bolt", *name);
  EXPECT_EQ(7u, copy->size());
  EXPECT_FALSE(copy == name);

  copy = empty;
  EXPECT_FALSE(copy.has_value());
  name.reset();
  EXPECT_TRUE(name == empty);
}
