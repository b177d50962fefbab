// Strings and environment: number conversions of Unicode strings, the 8-bit
// string operations the compass relies on, environment lookups, and strings
// when memory runs out.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <functional>
#include <memory>
#include <new>
#include <ostream>
#include <string>

#include "ZOREnvironment.h"
#include "ZORString.h"
#include "ZORTestAllocationFaults.h"
#include "ZORUnicodeString.h"

namespace {
// No case below converts to this value, so an int left alone can be told from one that was
// written. Zero would not do, because "0" and "0x10" both convert to it.
constexpr int kUntouched = 12345;

// Number is ignored when Converts is false: the test then expects kUntouched, and the rows just
// fill in 0.
struct ZORConvertCase {
  const char* Text;
  bool Converts;
  int Number;  // when it converts
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ZORConvertCase. Without it a failing case would be shown as raw bytes.
std::ostream& operator<<(std::ostream& ioStream, const ZORConvertCase& iCase) {
  return ioStream << "\"" << iCase.Text << "\"";
}

class ZORUnicodeStringConvertToNum : public ::testing::TestWithParam<ZORConvertCase> {};

TEST_P(ZORUnicodeStringConvertToNum, ReadsADecimalNumberOrLeavesTheIntAlone) {
  const ZORConvertCase& test = GetParam();
  int number = kUntouched;
  int answer = ZORUnicodeString(test.Text).ConvertToNum(&number, "%d");
  EXPECT_EQ(test.Converts ? 1 : 0, answer);
  // A failed conversion must not write a partial or clamped value, so the int is checked for the
  // failing texts as well.
  EXPECT_EQ(test.Converts ? test.Number : kUntouched, number);
}

// Leading white space is skipped, and reading stops at the first character that is no digit:
// "12abc" gives 12, and "0x10" gives 0 because the x ends the number. A sign needs a digit
// directly after it, so "- 5" and "+-5" fail. The limits of int convert, while one step beyond
// them, such as 2147483648, is refused instead of wrapping around.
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
  // "42" would be a valid hexadecimal number too, so the 0 comes from the format and not from the
  // text.
  EXPECT_EQ(0, ZORUnicodeString("42").ConvertToNum(&number, "%x"));
  EXPECT_EQ(0, ZORUnicodeString("42").ConvertToNum(&number, nullptr));
  EXPECT_EQ(kUntouched, number);
  // Text and format are both good here, which leaves the null target as the only reason for the 0.
  EXPECT_EQ(0, ZORUnicodeString("42").ConvertToNum(nullptr, "%d"));
}

class ZORUnicodeStringBuildFromNum : public ::testing::TestWithParam<int> {};

TEST_P(ZORUnicodeStringBuildFromNum, WritesTheNumberInDecimalAndReadsItBack) {
  // The text starts with other content so that a number appended to it, as in "old7", would be
  // noticed.
  ZORUnicodeString text("old");
  EXPECT_EQ(1, text.BuildFromNum(GetParam(), "%d"));
  // std::to_string gives a reference that does not depend on the class. Reading the number back
  // with ConvertToNum alone could hide an error that both directions share.
  EXPECT_EQ(std::to_string(GetParam()), text.GetUtf8());
  int number = kUntouched;
  EXPECT_EQ(1, text.ConvertToNum(&number, "%d"));
  EXPECT_EQ(GetParam(), number);
}

// INT_MIN is the delicate value, since its magnitude does not fit into an int and code that
// negates it first would overflow.
INSTANTIATE_TEST_SUITE_P(Numbers, ZORUnicodeStringBuildFromNum, ::testing::Values(0, 7, -1, 1000, INT_MAX, INT_MIN));

TEST(ZORUnicodeString, BuildFromNumWithAnotherFormatLeavesTheText) {
  ZORUnicodeString text("old");
  EXPECT_EQ(0, text.BuildFromNum(5, "%x"));
  EXPECT_EQ("old", text.GetUtf8());
}

TEST(ZORUnicodeString, CountsCharactersNotBytesAndAppends) {
  // In UTF-8 the ü takes two bytes and the dash appended below three. The text is thus 4
  // characters in 5 bytes at first, then 6 characters in 9 bytes, and a count of bytes would fail
  // both checks.
  ZORUnicodeString text("Grün");
  EXPECT_EQ(4, text.GetLengthInChar());
  text.Append(ZORUnicodeString("—1"));
  EXPECT_EQ(6, text.GetLengthInChar());
  EXPECT_EQ("Grün—1", text.GetUtf8());
  EXPECT_EQ(ZORUnicodeString("ab"), ZORUnicodeString("a") + ZORUnicodeString("b"));
  // Null text is accepted and gives an empty string. The cast picks the constructor that takes a
  // character pointer.
  EXPECT_EQ(0, ZORUnicodeString(static_cast<const char*>(nullptr)).GetLengthInChar());
}

TEST(ZORString, ComparesByteForByte) {
  // The names compared with this one differ in case alone, in one trailing blank, or by being
  // empty, so neither case folding nor trimming would pass.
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
  // Concatenation makes a new string and leaves its left operand alone, which the last check on
  // text confirms.
  ZORString context = text + "_" + ZORString("Bench");
  // The int is appended as decimal digits, not as a character code: "Shop_Bench" has 10 characters
  // and "-12" adds 3, which gives the 13 expected below.
  context += -12;
  EXPECT_STREQ("Shop_Bench-12", static_cast<const char*>(context));
  EXPECT_EQ(13, context.GetLengthInChar());
  EXPECT_STREQ("Shop", text.CastToCharPtr());
}

TEST(ZOREnvironment, GivesTheValueOrNullWhenNotSet) {
  const char* pName = "ZOR_STRINGS_TEST_VARIABLE";
  // The variable could be set in the environment that started the test, so it is cleared before
  // the first lookup.
  unsetenv(pName);
  EXPECT_EQ(nullptr, ZORGetEnv(pName));
  // The last argument lets setenv replace an existing value. A variable set to nothing must still
  // give a pointer, so that callers can tell it from one that is not set.
  setenv(pName, "", 1);
  ASSERT_NE(nullptr, ZORGetEnv(pName));
  EXPECT_STREQ("", ZORGetEnv(pName));
  // Changing the value between lookups shows that ZORGetEnv does not keep answering with an
  // earlier result.
  setenv(pName, "7", 1);
  EXPECT_STREQ("7", ZORGetEnv(pName));
  // The environment belongs to the whole process, so the variable is removed again before other
  // tests run.
  unsetenv(pName);
  EXPECT_EQ(nullptr, ZORGetEnv(pName));
  EXPECT_EQ(nullptr, ZORGetEnv(nullptr));
}
}  // namespace

// Strings when memory runs out. A string operation has no way to answer a
// failure: it throws std::bad_alloc and leaves its string as it was (and a
// constructor leaves no string behind). Conversions to and from numbers never
// allocate.
namespace {
// Longer than what std::string keeps in place, so that each operation below
// needs storage.
const char* const kStart = "the text that a string holds at first";
// The length matters for the assignments: with 42 characters against the 37 of kStart, storage
// that just fits the first text cannot be reused. A shorter text might be assigned without any
// allocation, and its row would then meet no fault.
const char* const kMore = ", and more text that makes it longer still";

// The type parameter lets one RunChange serve both string classes. Each row needs a Change that
// can be repeated, since it runs once for each allocation it makes and once more without a fault.
template <class TString>
struct ZORStringCase {
  const char* Name;
  std::function<void(TString& ioString)> Change;
  std::string Changed;
};

// Rows with a temporary operand cover two kinds of failure: making the operand and growing or
// replacing the string itself. AppendNumber adds 11 characters to the 37 of kStart, so it needs
// more storage than the first text did.
const ZORStringCase<ZORString> kStringCases[] = {
    {"AssignText", [](ZORString& ioString) { ioString = kMore; }, kMore},
    {"AssignString", [](ZORString& ioString) { ioString = ZORString(kMore); }, kMore},
    {"AppendText", [](ZORString& ioString) { ioString += kMore; }, std::string(kStart) + kMore},
    {"AppendString", [](ZORString& ioString) { ioString += ZORString(kMore); }, std::string(kStart) + kMore},
    {"AppendNumber", [](ZORString& ioString) { ioString += -2147483647; }, std::string(kStart) + "-2147483647"},
    {"Concatenate", [](ZORString& ioString) { ioString = ioString + kMore; }, std::string(kStart) + kMore},
    {"ConcatenateString", [](ZORString& ioString) { ioString = ioString + ZORString(kMore); },
     std::string(kStart) + kMore},
};

const ZORStringCase<ZORUnicodeString> kUnicodeCases[] = {
    {"AssignText", [](ZORUnicodeString& ioString) { ioString = kMore; }, kMore},
    {"Append", [](ZORUnicodeString& ioString) { ioString.Append(ZORUnicodeString(kMore)); },
     std::string(kStart) + kMore},
    {"Concatenate", [](ZORUnicodeString& ioString) { ioString = ioString + ZORUnicodeString(kMore); },
     std::string(kStart) + kMore},
};

std::string TextOf(const ZORString& iString) { return iString.GetStdString(); }
std::string TextOf(const ZORUnicodeString& iString) { return iString.GetUtf8(); }

class ZORStringsOutOfMemory : public ::testing::TestWithParam<ZORAllocationFaultMode> {
 protected:
  // Runs the change on a string of kStart with each allocation failing in
  // turn; answers the number of runs that met a fault.
  template <class TString>
  int RunChange(const ZORStringCase<TString>& iCase) {
    // Names the row in each failure message, as all rows run within one test.
    SCOPED_TRACE(iCase.Name);
    std::unique_ptr<TString> pText;
    // If a change makes two allocations, the loop has three runs: the first fails allocation 1,
    // the second fails allocation 2, and the third meets no fault, so the answer is 2.
    return ZORForEachAllocationFault(
        GetParam(), [&](int) { pText = std::make_unique<TString>(kStart); },
        [&](int iFailing, ZORAllocationFaultInjector& ioFaults) {
          bool thrown = false;
          try {
            // Only std::bad_alloc is caught. Another kind of exception leaves the loop and fails
            // the test.
            iCase.Change(*pText);
          } catch (const std::bad_alloc&) {
            thrown = true;
          }
          // Must come before TextOf, which returns a copy of the text and may need storage itself.
          // The failure count can still be read after disarming.
          ioFaults.Disarm();
          SCOPED_TRACE(::testing::Message() << "allocation " << iFailing);
          EXPECT_EQ(ioFaults.GetFailureCount() > 0, thrown);
          EXPECT_EQ(thrown ? std::string(kStart) : iCase.Changed, TextOf(*pText));
        });
  }
};
}  // namespace

TEST_P(ZORStringsOutOfMemory, AChangeThatCannotBeMadeLeavesTheStringAsItWas) {
  // Comparing with a bool keeps one test for all modes: a funnel mode expects no faulted run, and
  // an operator new mode expects at least one.
  const bool bOperatorNew = GetParam().Source == ZORAllocationFaultInjector::OperatorNew;
  for (const ZORStringCase<ZORString>& test : kStringCases) EXPECT_EQ(bOperatorNew, RunChange(test) > 0) << test.Name;
  for (const ZORStringCase<ZORUnicodeString>& test : kUnicodeCases)
    EXPECT_EQ(bOperatorNew, RunChange(test) > 0) << test.Name;
}

TEST_P(ZORStringsOutOfMemory, AConstructorThatCannotCopyLeavesNoString) {
  const long liveStrings = ZORString::GetLiveCount();
  // Made while nothing is armed, so the copies below have a valid source in each run.
  const ZORString source(kStart);
  // Each temporary string is gone when its function returns or throws, so the live count must be
  // the same after a good run and a failed one. A higher count would mean that a failed
  // constructor left a string counted as alive.
  const std::function<std::string()> kConstructors[] = {
      [] { return ZORString(kStart).GetStdString(); },
      [&] { return ZORString(source).GetStdString(); },
      [] { return ZORString(std::string(kStart)).GetStdString(); },
      [] { return ZORUnicodeString(kStart).GetUtf8(); },
      [&] { return ZORUnicodeString(source).GetUtf8(); },
  };
  for (const std::function<std::string()>& construct : kConstructors) {
    ZORForEachAllocationFault(GetParam(), [&](int, ZORAllocationFaultInjector& ioFaults) {
      std::string made;
      bool thrown = false;
      try {
        made = construct();
      } catch (const std::bad_alloc&) {
        thrown = true;
      }
      ioFaults.Disarm();
      EXPECT_EQ(ioFaults.GetFailureCount() > 0, thrown);
      EXPECT_EQ(thrown ? "" : kStart, made);
      EXPECT_EQ(liveStrings + 1, ZORString::GetLiveCount()) << "only the source is alive";
    });
  }
}

TEST_P(ZORStringsOutOfMemory, NumberConversionsNeverAllocate) {
  // The long starting text gives way to "-2147483647", a sign and ten digits, which is the length
  // of 11 checked in the loop.
  ZORUnicodeString text(kStart);
  int number = 0;
  int runs = ZORForEachAllocationFault(GetParam(), [&](int, ZORAllocationFaultInjector&) {
    EXPECT_EQ(1, text.BuildFromNum(-2147483647, "%d"));
    EXPECT_EQ(1, text.ConvertToNum(&number, "%d"));
    EXPECT_EQ(11, text.GetLengthInChar());
  });
  // Any allocation by the calls in the loop that the mode's source counts would meet a fault and
  // make this at least 1.
  EXPECT_EQ(0, runs);
  EXPECT_EQ(-2147483647, number);
}

// Runs each test of the fixture once for each mode, that is for both allocation sources, failing
// once and failing from then on.
INSTANTIATE_TEST_SUITE_P(Faults, ZORStringsOutOfMemory, ::testing::ValuesIn(ZORAllocationFaultModes()),
                         ZORAllocationFaultModeName);
