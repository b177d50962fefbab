// The version macros and the version at run time: the single number that #if
// checks compare, its parts and its text agree with each other and with the
// framework layer that the test runs with.
#include <gtest/gtest.h>

#include <string>

#include "ZORVersion.h"

// The number is a preprocessor constant: a program compares it in #if.
#if !defined(ZOR_VERSION) || ZOR_VERSION < 10000
#error "ZOR_VERSION must be usable in #if and be at least 10000 (1.0.0)"
#endif

TEST(ZORVersion, NumberPacksMajorMinorAndPatch) {
  EXPECT_EQ(ZOR_VERSION_MAJOR * 10000 + ZOR_VERSION_MINOR * 100 + ZOR_VERSION_PATCH, ZOR_VERSION);
  // Two digits each for the minor and the patch version keep the order of
  // the numbers the order of the versions.
  EXPECT_LT(ZOR_VERSION_MINOR, 100);
  EXPECT_LT(ZOR_VERSION_PATCH, 100);
  EXPECT_EQ(ZOR_VERSION_MAJOR, ZOR_VERSION / 10000);
  EXPECT_EQ(ZOR_VERSION_MINOR, ZOR_VERSION / 100 % 100);
  EXPECT_EQ(ZOR_VERSION_PATCH, ZOR_VERSION % 100);
}

TEST(ZORVersion, TextAndRunningVersionMatchTheMacros) {
  const std::string expected = std::to_string(ZOR_VERSION_MAJOR) + "." + std::to_string(ZOR_VERSION_MINOR) + "." +
                               std::to_string(ZOR_VERSION_PATCH);
  EXPECT_EQ(expected, ZOR_VERSION_TEXT);

  const ZORVersion running = ZORGetVersion();
  EXPECT_EQ(ZOR_VERSION_MAJOR, running.Major);
  EXPECT_EQ(ZOR_VERSION_MINOR, running.Minor);
  EXPECT_EQ(ZOR_VERSION_PATCH, running.Patch);
  ASSERT_NE(nullptr, running.Text);
  EXPECT_EQ(expected, running.Text);
}
