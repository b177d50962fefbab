// The diagnostics when memory runs out, through the allocation funnel and
// through operator new, once and from then on: a failure can always be
// reported and traced, because the reporters, the trace channel and the
// environment lookup never allocate.
#include <gtest/gtest.h>

#include "ZORAssertionReporters.h"
#include "ZOREnvironment.h"
#include "ZORTestAllocationFaults.h"
#include "ZORTestReports.h"
#include "ZORTestTrace.h"
#include "ZORTypes.h"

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
