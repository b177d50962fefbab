// Text cut to a readable length: short text stays as it is, a long one keeps
// its first characters (never half of one) and says how many it left out,
// counting each character once whatever its bytes, and each stray byte
// once.
#include <gtest/gtest.h>

#include <string>

#include "common/ZORHostTextCut.h"

namespace {

struct ZORCutCase {
  const char* Label;
  std::string Text;
  std::size_t Characters;
  std::string Shown;
};

void PrintTo(const ZORCutCase& iCase, std::ostream* opStream) { *opStream << iCase.Label; }

class ZORHostTextCutTest : public ::testing::TestWithParam<ZORCutCase> {};

TEST_P(ZORHostTextCutTest, KeepsTheStartAndCountsTheRest) {
  EXPECT_EQ(GetParam().Shown, ZORHostCutText(GetParam().Text, GetParam().Characters));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ZORHostTextCutTest,
    ::testing::Values(ZORCutCase{"Short", "Bolt", 8, "Bolt"}, ZORCutCase{"Exactly", "Bolt M8", 7, "Bolt M8"},
                      ZORCutCase{"OneOver", "Bolt M8x", 7, "Bolt M8\u2026 (1 more character)"},
                      ZORCutCase{"Long", std::string(1000, 'A'), 4, "AAAA\u2026 (996 more characters)"},
                      // Six bytes, two characters: within a limit of two.
                      ZORCutCase{"WideWithinLimit", "\u87ba\u6813", 2, "\u87ba\u6813"},
                      ZORCutCase{"WideCut", "\u87ba\u6813\u87ba", 1, "\u87ba\u2026 (2 more characters)"},
                      ZORCutCase{"StrayBytesCountOne", "ab\xff\xfe\x80", 2, "ab\u2026 (3 more characters)"},
                      ZORCutCase{"MixedRest", "abc\u00e9\u00e9", 1, "a\u2026 (4 more characters)"}),
    [](const ::testing::TestParamInfo<ZORCutCase>& iInfo) { return std::string(iInfo.param.Label); });

TEST(ZORHostTextCutTest, ReadableLengthByDefault) {
  std::string name(ZORHostKeptCharacters + 10, 'n');
  EXPECT_EQ(std::string(ZORHostKeptCharacters, 'n') + "\u2026 (10 more characters)", ZORHostCutText(name));
  EXPECT_EQ(std::string(ZORHostKeptCharacters, 'n'), ZORHostCutText(std::string(ZORHostKeptCharacters, 'n')));
}

}  // namespace
