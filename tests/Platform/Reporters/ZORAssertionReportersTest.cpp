// The three assertion reporters and their sinks.
#include <gtest/gtest.h>

#include <string>

#include "ZORAssertionReporters.h"
#include "ZORTestReports.h"

namespace {
// Runs the same two tests over three reporter functions of one signature, then tests the recorder
// that serves as their sink. While a ZORReportRecorder is in scope it receives what the reporters
// are given; with none in scope they print a line on stderr. Each case pairs a function with its
// own name, which both tests compare with the name that the reporter hands on or prints.
struct ZORReporterCase {
  void (*Reporter)(const char*, const char*, int, const char*);
  const char* Name;
};

class ZORAssertionReporters : public ::testing::TestWithParam<ZORReporterCase> {};
}  // namespace

TEST_P(ZORAssertionReporters, PassEveryFieldToTheInstalledSink) {
  ZORReportRecorder reports;
  GetParam().Reporter("NULL==opList", "Caller.cpp", 42, nullptr);
  GetParam().Reporter("iPLMViewMode>=0", "Caller.cpp", 43, "iPLMViewMode=-1");
  // Stops the test on a wrong count, since GetReports()[0] below needs a report to be there.
  ASSERT_EQ(2u, reports.Count());
  const ZORRecordedReport& first = reports.GetReports()[0];
  EXPECT_EQ(GetParam().Name, first.Reporter);
  EXPECT_EQ("NULL==opList", first.Expression);
  EXPECT_EQ("Caller.cpp", first.File);
  EXPECT_EQ(42, first.Line);
  // A null message is recorded as having no message, unlike the second report, whose text must
  // come through unchanged.
  EXPECT_FALSE(first.HasMessage);
  EXPECT_TRUE(reports.HasAt(1, GetParam().Name, "iPLMViewMode>=0", "iPLMViewMode=-1"));
}

TEST_P(ZORAssertionReporters, WriteOneLineOnStderrWithoutASink) {
  ::testing::internal::CaptureStderr();
  // No recorder is alive here, so the line goes to stderr. A null message also drops the colon and
  // space that would come before it.
  GetParam().Reporter("pPath", "Caller.cpp", 7, nullptr);
  GetParam().Reporter("iPLMViewMode >= 0", "Caller.cpp", 8, "iPLMViewMode=7");
  std::string text = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::string(GetParam().Name) + ": pPath (Caller.cpp:7)\n" + GetParam().Name +
                ": iPLMViewMode >= 0 (Caller.cpp:8): iPLMViewMode=7\n",
            text);
}

INSTANTIATE_TEST_SUITE_P(Reporters, ZORAssertionReporters,
                         ::testing::Values(ZORReporterCase{&Check_Pointer_Failed__, "Check_Pointer_Failed__"},
                                           ZORReporterCase{&Check_TRUE_Failed__, "Check_TRUE_Failed__"},
                                           ZORReporterCase{&Check_Handler_Failed__, "Check_Handler_Failed__"}),
                         [](const ::testing::TestParamInfo<ZORReporterCase>& iInfo) {
                           return std::string(iInfo.param.Name).substr(6, std::string(iInfo.param.Name).size() - 16);
                         });

TEST(ZORReportRecorder, NestedRecordersRestoreTheOuterOne) {
  ZORReportRecorder outer;
  {
    ZORReportRecorder inner;
    Check_TRUE_Failed__("inner", "f.cpp", 1, nullptr);
    EXPECT_TRUE(inner.HasSingle(ZORTrueReporter, "inner"));
  }
  // The inner recorder is gone, so this report reaches the outer one. HasSingle would fail if the
  // "inner" report had arrived there too, as the outer one would then hold two.
  Check_Pointer_Failed__("outer", "f.cpp", 2, nullptr);
  EXPECT_TRUE(outer.HasSingle(ZORPointerReporter, "outer"));
}

TEST(ZORReportRecorder, HasSingleTellsWhatDiffers) {
  ZORReportRecorder reports;
  Check_TRUE_Failed__("a==b", "f.cpp", 1, "message");
  EXPECT_FALSE(reports.HasSingle(ZORTrueReporter, "a==b"));               // message not expected
  EXPECT_FALSE(reports.HasSingle(ZORPointerReporter, "a==b", "message"));  // other reporter
  EXPECT_TRUE(reports.HasSingle(ZORTrueReporter, "a==b", "message"));
  Check_TRUE_Failed__("c", "f.cpp", 2, nullptr);
  EXPECT_FALSE(reports.HasSingle(ZORTrueReporter, "a==b", "message"));  // two reports
  EXPECT_FALSE(reports.HasNone());
}
