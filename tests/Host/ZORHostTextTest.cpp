// One-line, terminal-safe text of names and messages.
#include <gtest/gtest.h>

#include <string>

#include "ZORHostText.h"

namespace {
// Feeds texts through ZORHostEscapeControls and compares the result byte for byte with the
// expected text. Each entry of the list below becomes a test of its own: control characters and
// bytes that do not form valid UTF-8 must come out as visible escapes, while well-formed printable
// text must pass unchanged.
struct ZOREscapeCase {
  const char* Label;
  std::string Text;
  std::string Shown;
};

class ZORHostEscapeControlsTest : public ::testing::TestWithParam<ZOREscapeCase> {};

TEST_P(ZORHostEscapeControlsTest, ShowsControlsAndBadBytesAsEscapes) {
  EXPECT_EQ(ZORHostEscapeControls(GetParam().Text), GetParam().Shown);
}

// The text with a NUL is built with its length, 3, because a string made from the bare literal
// would end at the NUL. Some literals are split in two, since a hex escape takes every hex digit
// after it: \x80b would be one escape.
INSTANTIATE_TEST_SUITE_P(
    Texts, ZORHostEscapeControlsTest,
    ::testing::Values(ZOREscapeCase{"Plain", "Deck plate 2", "Deck plate 2"},
                      ZOREscapeCase{"LineBreaks", "a\nb\rc\td", "a\\nb\\rc\\td"},
                      ZOREscapeCase{"Nul", std::string("a\0b", 3), "a\\x00b"},
                      ZOREscapeCase{"TerminalEscape", "Bolt\x1b[31m", "Bolt\\x1b[31m"},
                      ZOREscapeCase{"Delete", "x\x7fy", "x\\x7fy"},
                      ZOREscapeCase{"C1Control", "x\xc2\x9b" "31m", "x\\u009b31m"},
                      ZOREscapeCase{"Wide", "\xe8\x9e\xba\xe6\xa0\x93", "\xe8\x9e\xba\xe6\xa0\x93"},
                      ZOREscapeCase{"Combining", "e\xcc\x81", "e\xcc\x81"},
                      ZOREscapeCase{"NoBreakSpaceKept", "a\xc2\xa0" "b", "a\xc2\xa0" "b"},
                      ZOREscapeCase{"StrayContinuation", "a\x80" "b", "a\\x80b"},
                      ZOREscapeCase{"Overlong", "\xc0\xaf", "\\xc0\\xaf"},
                      ZOREscapeCase{"Surrogate", "\xed\xa0\x80", "\\xed\\xa0\\x80"},
                      ZOREscapeCase{"Truncated", "a\xe2\x82", "a\\xe2\\x82"},
                      ZOREscapeCase{"Latin1", "caf\xe9", "caf\\xe9"}),
    [](const ::testing::TestParamInfo<ZOREscapeCase>& iInfo) { return std::string(iInfo.param.Label); });
}  // namespace
