// The trace channel: the default line on stderr, and sinks that capture it;
// and the diagnostics (reports, traces, environment) when memory runs out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ZORAssertionReporters.h"
#include "ZOREnvironment.h"
#include "ZORTestAllocationFaults.h"
#include "ZORTestReports.h"
#include "ZORTestTrace.h"
#include "ZORTrace.h"
#include "ZORTypes.h"

TEST(ZORTrace, DefaultSinkWritesTopicAndTextOnALineOfStderr) {
  struct {
    const char* Topic;
    const char* Text;
    const char* Line;
  } const cases[] = {
      {"ZORPLMCompDumpUtilities", "label 7", "ZORPLMCompDumpUtilities: label 7\n"},
      {"Topic", "", "Topic: \n"},
      {nullptr, nullptr, ": \n"},
  };
  for (const auto& testCase : cases) {
    SCOPED_TRACE(testCase.Line);
    ::testing::internal::CaptureStderr();
    ZORTraceLine(testCase.Topic, testCase.Text);
    EXPECT_EQ(testCase.Line, ::testing::internal::GetCapturedStderr());
  }
}

TEST(ZORTrace, RecordersNestAndGiveTheChannelBack) {
  ::testing::internal::CaptureStderr();
  {
    ZORTraceRecorder outer;
    ZORTraceLine("A", "one");
    {
      ZORTraceRecorder inner;
      ZORTraceLine("B", "two");
      ZORTraceLine(nullptr, "three");
      EXPECT_EQ(std::vector<std::string>({"two"}), inner.GetTexts("B"));
      EXPECT_EQ(std::vector<std::string>({"three"}), inner.GetTexts(""));
    }
    ZORTraceLine("A", "four");
    EXPECT_EQ(std::vector<std::string>({"one", "four"}), outer.GetTexts("A"));
    EXPECT_EQ(2u, outer.GetLines().size());
  }
  ZORTraceLine("A", "five");
  EXPECT_EQ("A: five\n", ::testing::internal::GetCapturedStderr());
}

TEST(ZORTrace, SetSinkGivesBackThePreviousSinkAndContext) {
  int context = 0;
  ZORTraceSink sink = [](const char*, const char*, void* ipContext) { ++*static_cast<int*>(ipContext); };
  void* pPreviousContext = &context;
  EXPECT_EQ(nullptr, ZORSetTraceSink(sink, &context, &pPreviousContext));
  EXPECT_EQ(nullptr, pPreviousContext);
  ZORTraceLine("A", "one");
  EXPECT_EQ(1, context);
  EXPECT_EQ(sink, ZORSetTraceSink(nullptr, nullptr, &pPreviousContext));
  EXPECT_EQ(&context, pPreviousContext);
}

// The diagnostics when memory runs out, through the allocation funnel and
// through operator new, once and from then on: a failure can always be
// reported and traced, because the reporters, the trace channel and the
// environment lookup never allocate.
namespace {
class ZORDiagnosticsOutOfMemory : public ::testing::TestWithParam<ZORAllocationFaultMode> {};
}  // namespace

TEST_P(ZORDiagnosticsOutOfMemory, ReportsAndTracesGoOutWithoutAllocating) {
  ZORReportRecorder reports;
  ZORTraceRecorder trace;
  int runs = ZORForEachAllocationFault(GetParam(), [&](int, ZORAllocationFaultInjector&) {
    Check_Pointer_Failed__("pPath", "ZORFile.cpp", 1, nullptr);
    Check_TRUE_Failed__("SUCCEEDED(rc)", "ZORFile.cpp", 2, ZORResultName(E_OUTOFMEMORY));
    Check_Handler_Failed__("spVisu", "ZORFile.cpp", 3, "");
    ZORTraceLine("ZORPLMCompDumpUtilities", "label 7");
    EXPECT_EQ(nullptr, ZORGetEnv("ZOR_A_VARIABLE_THAT_NO_ONE_SETS"));
  });
  EXPECT_EQ(0, runs);
  ASSERT_EQ(3u, reports.Count());
  EXPECT_TRUE(reports.HasAt(1, ZORTrueReporter, "SUCCEEDED(rc)", "E_OUTOFMEMORY"));
  EXPECT_EQ(std::vector<std::string>({"label 7"}), trace.GetTexts("ZORPLMCompDumpUtilities"));
}

INSTANTIATE_TEST_SUITE_P(Faults, ZORDiagnosticsOutOfMemory, ::testing::ValuesIn(ZORAllocationFaultModes()),
                         ZORAllocationFaultModeName);
