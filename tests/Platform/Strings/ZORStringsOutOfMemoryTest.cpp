// Strings when memory runs out. A string operation has no way to answer a
// failure: it throws std::bad_alloc and leaves its string as it was (and a
// constructor leaves no string behind). Conversions to and from numbers never
// allocate.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <new>
#include <string>

#include "ZORString.h"
#include "ZORTestAllocationFaults.h"
#include "ZORUnicodeString.h"

namespace {
// Longer than what std::string keeps in place, so that each operation below
// needs storage.
const char* const kStart = "the text that a string holds at first";
// Longer than kStart, 42 characters against 37, so a string with storage for just kStart has no
// room for it and even a plain assignment has to allocate.
const char* const kMore = ", and more text that makes it longer still";

// Change is run on a string that holds kStart, and Changed is the text expected once a run meets
// no fault. After a fault the expected text is kStart, whatever the row.
template <class TString>
struct ZORStringCase {
  const char* Name;
  std::function<void(TString& ioString)> Change;
  std::string Changed;
};

// Operands such as ZORString(kMore) are built inside the change, so their allocations are made to
// fail too. Such a failure comes before ioString is touched, a later one while it is being
// changed, and both must leave kStart behind.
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

// The two overloads let the RunChange template read either string type as UTF-8 or plain bytes
// without knowing which one it has.
std::string TextOf(const ZORString& iString) { return iString.GetStdString(); }
std::string TextOf(const ZORUnicodeString& iString) { return iString.GetUtf8(); }

class ZORStringsOutOfMemory : public ::testing::TestWithParam<ZORAllocationFaultMode> {
 protected:
  // Runs the change on a string of kStart with each allocation failing in
  // turn; answers the number of runs that met a fault.
  template <class TString>
  int RunChange(const ZORStringCase<TString>& iCase) {
    SCOPED_TRACE(iCase.Name);
    std::unique_ptr<TString> pText;
    // The string is made anew before each run and before the faults are armed, so a run never
    // starts from the result of the last one. The loop ends with the first run that meets no
    // fault, and that run is the one that checks Changed.
    return ZORForEachAllocationFault(
        GetParam(), [&](int) { pText = std::make_unique<TString>(kStart); },
        [&](int iFailing, ZORAllocationFaultInjector& ioFaults) {
          bool thrown = false;
          try {
            iCase.Change(*pText);
          } catch (const std::bad_alloc&) {
            thrown = true;
          }
          // Reading the text and building messages allocate as well. In the mode that fails from
          // then on they would throw outside the try block if the faults were still armed.
          ioFaults.Disarm();
          SCOPED_TRACE(::testing::Message() << "allocation " << iFailing);
          // This holds both ways: a failed allocation may not be swallowed, and std::bad_alloc may
          // not appear without one.
          EXPECT_EQ(ioFaults.GetFailureCount() > 0, thrown);
          EXPECT_EQ(thrown ? std::string(kStart) : iCase.Changed, TextOf(*pText));
        });
  }
};
}  // namespace

TEST_P(ZORStringsOutOfMemory, AChangeThatCannotBeMadeLeavesTheStringAsItWas) {
  // These strings get their storage through operator new, not the funnel. In the funnel modes
  // RunChange must therefore answer 0, and in the operator new modes each row must meet at least
  // one fault.
  const bool bOperatorNew = GetParam().Source == ZORAllocationFaultInjector::OperatorNew;
  for (const ZORStringCase<ZORString>& test : kStringCases) EXPECT_EQ(bOperatorNew, RunChange(test) > 0) << test.Name;
  for (const ZORStringCase<ZORUnicodeString>& test : kUnicodeCases)
    EXPECT_EQ(bOperatorNew, RunChange(test) > 0) << test.Name;
}

TEST_P(ZORStringsOutOfMemory, AConstructorThatCannotCopyLeavesNoString) {
  // Taken before source exists, so the count expected later is this one plus 1, however many
  // strings live elsewhere.
  const long liveStrings = ZORString::GetLiveCount();
  const ZORString source(kStart);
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
        // The assignment happens only after construct has returned, so made stays empty when the
        // constructor throws.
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
  ZORUnicodeString text(kStart);
  int number = 0;
  // The text is made before the loop, because its constructor allocates. An answer of 0 means that
  // the very first run went through without a fault.
  int runs = ZORForEachAllocationFault(GetParam(), [&](int, ZORAllocationFaultInjector&) {
    EXPECT_EQ(1, text.BuildFromNum(-2147483647, "%d"));
    EXPECT_EQ(1, text.ConvertToNum(&number, "%d"));
    EXPECT_EQ(11, text.GetLengthInChar());
  });
  EXPECT_EQ(0, runs);
  EXPECT_EQ(-2147483647, number);
}

INSTANTIATE_TEST_SUITE_P(Faults, ZORStringsOutOfMemory, ::testing::ValuesIn(ZORAllocationFaultModes()),
                         ZORAllocationFaultModeName);
