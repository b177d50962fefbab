// Strings and environment: number conversions of Unicode strings, the 8-bit
// string operations the compass relies on, and environment lookups.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <ostream>
#include <string>

#include "ZOREnvironment.h"
#include "ZORString.h"
#include "ZORUnicodeString.h"

namespace {
constexpr int kUntouched = 12345;

struct ZORConvertCase {
  const char* Text;
  bool Converts;
  int Number;  // when it converts
};

std::ostream& operator<<(std::ostream& ioStream, const ZORConvertCase& iCase) {
  return ioStream << "\"" << iCase.Text << "\"";
}

class ZORUnicodeStringConvertToNum : public ::testing::TestWithParam<ZORConvertCase> {};

TEST_P(ZORUnicodeStringConvertToNum, ReadsADecimalNumberOrLeavesTheIntAlone) {
  const ZORConvertCase& test = GetParam();
  int number = kUntouched;
  int answer = ZORUnicodeString(test.Text).ConvertToNum(&number, "%d");
  EXPECT_EQ(test.Converts ? 1 : 0, answer);
  EXPECT_EQ(test.Converts ? test.Number : kUntouched, number);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ZORUnicodeStringConvertToNum,
    ::testing::Values(ZORConvertCase{"42", true, 42}, ZORConvertCase{"-17", true, -17}, ZORConvertCase{"+5", true, 5},
                      ZORConvertCase{"007", true, 7}, ZORConvertCase{"0", true, 0}, ZORConvertCase{"  12", true, 12},
                      ZORConvertCase{"\t\n 8", true, 8}, ZORConvertCase{"12abc", true, 12},
                      ZORConvertCase{"3 4", true, 3}, ZORConvertCase{"0x10", true, 0},
                      ZORConvertCase{"2147483647", true, INT_MAX}, ZORConvertCase{"-2147483648", true, INT_MIN},
                      // No number, or one that does not fit into an int.
                      ZORConvertCase{"", false, 0}, ZORConvertCase{"   ", false, 0}, ZORConvertCase{"abc", false, 0},
                      ZORConvertCase{"-", false, 0}, ZORConvertCase{"+", false, 0}, ZORConvertCase{"- 5", false, 0},
                      ZORConvertCase{"+-5", false, 0}, ZORConvertCase{"2147483648", false, 0},
                      ZORConvertCase{"-2147483649", false, 0}, ZORConvertCase{"99999999999999999999999999", false, 0},
                      ZORConvertCase{"-99999999999999999999999999", false, 0}));

TEST(ZORUnicodeString, ConvertToNumKnowsOnlyTheDecimalFormat) {
  int number = kUntouched;
  EXPECT_EQ(0, ZORUnicodeString("42").ConvertToNum(&number, "%x"));
  EXPECT_EQ(0, ZORUnicodeString("42").ConvertToNum(&number, nullptr));
  EXPECT_EQ(kUntouched, number);
  EXPECT_EQ(0, ZORUnicodeString("42").ConvertToNum(nullptr, "%d"));
}

class ZORUnicodeStringBuildFromNum : public ::testing::TestWithParam<int> {};

TEST_P(ZORUnicodeStringBuildFromNum, WritesTheNumberInDecimalAndReadsItBack) {
  ZORUnicodeString text("old");
  EXPECT_EQ(1, text.BuildFromNum(GetParam(), "%d"));
  EXPECT_EQ(std::to_string(GetParam()), text.GetUtf8());
  int number = kUntouched;
  EXPECT_EQ(1, text.ConvertToNum(&number, "%d"));
  EXPECT_EQ(GetParam(), number);
}

INSTANTIATE_TEST_SUITE_P(Numbers, ZORUnicodeStringBuildFromNum, ::testing::Values(0, 7, -1, 1000, INT_MAX, INT_MIN));

TEST(ZORUnicodeString, BuildFromNumWithAnotherFormatLeavesTheText) {
  ZORUnicodeString text("old");
  EXPECT_EQ(0, text.BuildFromNum(5, "%x"));
  EXPECT_EQ("old", text.GetUtf8());
}

TEST(ZORUnicodeString, CountsCharactersNotBytesAndAppends) {
  ZORUnicodeString text("Grün");
  EXPECT_EQ(4, text.GetLengthInChar());
  text.Append(ZORUnicodeString("—1"));
  EXPECT_EQ(6, text.GetLengthInChar());
  EXPECT_EQ("Grün—1", text.GetUtf8());
  EXPECT_EQ(ZORUnicodeString("ab"), ZORUnicodeString("a") + ZORUnicodeString("b"));
  EXPECT_EQ(0, ZORUnicodeString(static_cast<const char*>(nullptr)).GetLengthInChar());
}

TEST(ZORString, ComparesByteForByte) {
  ZORString name("VALWorkshop");
  EXPECT_FALSE(name != ZORString("VALWorkshop"));
  EXPECT_TRUE(name != ZORString("valworkshop"));
  EXPECT_TRUE(name != ZORString("VALWorkshop "));
  EXPECT_TRUE(name != ZORString());
  EXPECT_TRUE(name == "VALWorkshop");
}

TEST(ZORString, BuildsTextsByConcatenation) {
  ZORString text(static_cast<const char*>(nullptr));
  EXPECT_EQ(0, text.GetLengthInChar());
  text = "Shop";
  ZORString context = text + "_" + ZORString("Bench");
  context += -12;
  EXPECT_STREQ("Shop_Bench-12", static_cast<const char*>(context));
  EXPECT_EQ(13, context.GetLengthInChar());
  EXPECT_STREQ("Shop", text.CastToCharPtr());
}

TEST(ZOREnvironment, GivesTheValueOrNullWhenNotSet) {
  const char* pName = "ZOR_STRINGS_TEST_VARIABLE";
  unsetenv(pName);
  EXPECT_EQ(nullptr, ZORGetEnv(pName));
  setenv(pName, "", 1);
  ASSERT_NE(nullptr, ZORGetEnv(pName));
  EXPECT_STREQ("", ZORGetEnv(pName));
  setenv(pName, "7", 1);
  EXPECT_STREQ("7", ZORGetEnv(pName));
  unsetenv(pName);
  EXPECT_EQ(nullptr, ZORGetEnv(pName));
  EXPECT_EQ(nullptr, ZORGetEnv(nullptr));
}
}  // namespace
