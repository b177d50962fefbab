// ZORTestReports.h
//
// Recording of assertion reports in tests.
//
//   ZORReportRecorder reports;             // installed until the end of the scope
//   EXPECT_EQ(E_INVALIDARG, Operation(...));
//   EXPECT_TRUE(reports.HasSingle(ZORTrueReporter, "NULL==opPathElementList"));
//   EXPECT_TRUE(reports.HasSingle(ZORTrueReporter, "iPLMViewMode>=0 && ...", "iPLMViewMode=7"));
//   EXPECT_TRUE(reports.HasNone());
//
// The recorder keeps, for each report: the reporter's name, the expression
// text, the file, the line and the message (null messages are told apart from
// empty ones).
#ifndef ZORTestReports_H
#define ZORTestReports_H

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "ZORAssertionReporters.h"

inline constexpr const char* ZORPointerReporter = "Check_Pointer_Failed__";
inline constexpr const char* ZORTrueReporter = "Check_TRUE_Failed__";
inline constexpr const char* ZORHandlerReporter = "Check_Handler_Failed__";

struct ZORRecordedReport {
  std::string Reporter;
  std::string Expression;
  std::string File;
  int Line = 0;
  bool HasMessage = false;
  std::string Message;
};

std::ostream& operator<<(std::ostream& ioStream, const ZORRecordedReport& iReport);

// Reports as (reporter, expression text), expected or allowed.
typedef std::vector<std::pair<const char*, const char*>> ZORReportList;

class ZORReportRecorder {
 public:
  ZORReportRecorder();
  ~ZORReportRecorder();
  ZORReportRecorder(const ZORReportRecorder&) = delete;
  ZORReportRecorder& operator=(const ZORReportRecorder&) = delete;

  const std::vector<ZORRecordedReport>& GetReports() const { return _Reports; }
  std::size_t Count() const { return _Reports.size(); }
  void Clear() { _Reports.clear(); }

  // Exactly one report, from iReporter with iExpression and iMessage (null:
  // no message).
  ::testing::AssertionResult HasSingle(const char* iReporter, const char* iExpression,
                                       const char* iMessage = nullptr) const;
  // Report number iIndex (0-based) is from iReporter with iExpression.
  ::testing::AssertionResult HasAt(std::size_t iIndex, const char* iReporter, const char* iExpression,
                                   const char* iMessage = nullptr) const;
  ::testing::AssertionResult HasNone() const;

  // All reports, one per line, for failure messages.
  std::string Describe() const;

 private:
  static void Record(const ZORAssertionReport& iReport, void* ipContext);

  std::vector<ZORRecordedReport> _Reports;
  ZORAssertionSink _PreviousSink = nullptr;
  void* _pPreviousContext = nullptr;
};

#endif
