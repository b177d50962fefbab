// One-line, terminal-safe text of names and messages, and its width on a
// terminal.
#include <gtest/gtest.h>

#include <string>

#include "common/ZORHostText.h"

namespace {
// Checks how names and messages become text that is fit for one terminal line, and how much room
// that text takes. Escaping, width and quoting each have a table of cases that drives one
// parameterized test, and a plain test covers cuts to two columns or fewer. Each case holds its
// input and the exact result, so a change to an escape, the ellipsis or the wording of a count
// fails here. The cases share no state and may run in any order.
struct ZOREscapeCase {
  const char* Label;
  std::string Text;
  std::string Shown;
};

// Test names and failure messages show the case by its label.
void PrintTo(const ZOREscapeCase& iCase, std::ostream* opStream) { *opStream << iCase.Label; }

class ZORHostEscapeControlsTest : public ::testing::TestWithParam<ZOREscapeCase> {};

TEST_P(ZORHostEscapeControlsTest, ShowsControlsAndBadBytesAsEscapes) {
  EXPECT_EQ(ZORHostEscapeControls(GetParam().Text), GetParam().Shown);
}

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

struct ZORWidthCase {
  const char* Label;
  std::string Text;
  // Terminal columns of the whole text before the cut, neither bytes nor characters: two wide
  // characters of three bytes each count 4.
  std::size_t Columns;
  // The text cut to 4 columns.
  std::string FitToFour;
};

// Must stay in the namespace of the type, where GoogleTest finds it by argument-dependent lookup;
// without it a failure would show the raw bytes of the struct.
void PrintTo(const ZORWidthCase& iCase, std::ostream* opStream) { *opStream << iCase.Label; }

class ZORHostDisplayWidthTest : public ::testing::TestWithParam<ZORWidthCase> {};

TEST_P(ZORHostDisplayWidthTest, CountsColumnsAsATerminalDrawsThemAndCutsWholeCharacters) {
  EXPECT_EQ(GetParam().Columns, ZORHostDisplayWidth(GetParam().Text));
  std::string fitted = ZORHostFitToWidth(GetParam().Text, 4);
  EXPECT_EQ(GetParam().FitToFour, fitted);
  EXPECT_LE(ZORHostDisplayWidth(fitted), 4u);
}

// The ellipsis takes one of the 4 columns, so a text that is too wide keeps at most 3 of its own.
// Three wide characters need 6: the first takes 2, a second would make 4, and the result is 3
// columns wide. Text of exactly 4 columns needs no ellipsis and stays whole.
INSTANTIATE_TEST_SUITE_P(
    Texts, ZORHostDisplayWidthTest,
    ::testing::Values(ZORWidthCase{"Empty", "", 0, ""},
                      ZORWidthCase{"FitsExactly", "Bolt", 4, "Bolt"},
                      ZORWidthCase{"Ascii", "Bolts", 5, "Bol\u2026"},
                      // Two columns each: the cut may leave a column free.
                      ZORWidthCase{"Wide", "\u87ba\u6813\u87ba", 6, "\u87ba\u2026"},
                      ZORWidthCase{"WideFits", "\u87ba\u6813", 4, "\u87ba\u6813"},
                      // A combining accent takes no column and stays with its letter.
                      ZORWidthCase{"Combining", "e\u0301tau", 4, "e\u0301tau"},
                      ZORWidthCase{"CombiningAtTheCut", "abe\u0301cd", 5, "abe\u0301\u2026"},
                      ZORWidthCase{"Escaped", "Bolt\\x1b", 8, "Bol\u2026"},
                      // A byte that is not UTF-8 counts one column, as its escape starts with one.
                      ZORWidthCase{"BadByte", "a\xff" "b", 3, "a\xff" "b"}),
    [](const ::testing::TestParamInfo<ZORWidthCase>& iInfo) { return std::string(iInfo.param.Label); });

// In the last case the ellipsis leaves one of the two columns, too little for a wide character, so
// none is kept.
TEST(ZORHostFitToWidthTest, NoRoomLeavesNothingAndOneColumnOnlyTheEllipsis) {
  EXPECT_EQ("", ZORHostFitToWidth("Bolt", 0));
  EXPECT_EQ("\u2026", ZORHostFitToWidth("Bolt", 1));
  EXPECT_EQ("\u2026", ZORHostFitToWidth("\u87ba\u6813\u87ba", 2));
}
struct ZORQuotedCase {
  const char* Label;
  std::string Text;
  std::string Quoted;
};

void PrintTo(const ZORQuotedCase& iCase, std::ostream* opStream) { *opStream << iCase.Label; }

class ZORHostQuotedTest : public ::testing::TestWithParam<ZORQuotedCase> {};

// Messages quote names with the escapes of the report, and cut long ones
// by characters with a count of what was left out.
TEST_P(ZORHostQuotedTest, QuotesWithTheReportsEscapesAndCutsLongTexts) {
  EXPECT_EQ(GetParam().Quoted, ZORHostQuoted(GetParam().Text));
}

// The limit is 64 characters of the text before escaping. With 63 letters and two ESC bytes, the
// first ESC is the 64th character and is kept, though it is shown as four, and one is left out.
// The ellipsis stands inside the quotes and the count after them, so the count cannot be taken for
// part of the name.
INSTANTIATE_TEST_SUITE_P(
    Texts, ZORHostQuotedTest,
    ::testing::Values(ZORQuotedCase{"Plain", "Deck plate", "\"Deck plate\""},
                      ZORQuotedCase{"Empty", "", "\"\""},
                      ZORQuotedCase{"QuoteAndBackslash", "a\"b\\c", "\"a\\\"b\\\\c\""},
                      ZORQuotedCase{"Controls", "Bolt\x1b[31m\n", "\"Bolt\\x1b[31m\\n\""},
                      ZORQuotedCase{"BadByte", "caf\xe9", "\"caf\\xe9\""},
                      ZORQuotedCase{"AtTheLength", std::string(64, 'a'), "\"" + std::string(64, 'a') + "\""},
                      ZORQuotedCase{"OneCharacterMore", std::string(65, 'a'),
                                    "\"" + std::string(64, 'a') + "\u2026\" (1 more character)"},
                      // Characters, not bytes: a cut never splits one, and
                      // escapes do not count.
                      ZORQuotedCase{"WideCharacters", std::string(63, 'a') + "\u87ba\u6813\u87ba",
                                    "\"" + std::string(63, 'a') + "\u87ba\u2026\" (2 more characters)"},
                      ZORQuotedCase{"EscapesAtTheCut", std::string(63, 'a') + "\x1b\x1b",
                                    "\"" + std::string(63, 'a') + "\\x1b\u2026\" (1 more character)"}),
    [](const ::testing::TestParamInfo<ZORQuotedCase>& iInfo) { return std::string(iInfo.param.Label); });

}  // namespace
