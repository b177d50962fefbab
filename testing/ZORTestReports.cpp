/*
 * Captures assertion reports while a recorder is alive and turns them into gtest results.
 * Construction makes the recorder the current assertion sink, reports then collect in order in its
 * list, and the Has... checks compare that list with what a test expects. Destruction puts the
 * earlier sink back, so nested recorders must end in reverse order of construction.
 */
#include "ZORTestReports.h"

#include <sstream>

std::ostream& operator<<(std::ostream& ioStream, const ZORRecordedReport& iReport) {
  ioStream << iReport.Reporter << "(\"" << iReport.Expression << "\", " << iReport.File << ":" << iReport.Line;
  if (iReport.HasMessage)
    ioStream << ", \"" << iReport.Message << "\")";
  else
    ioStream << ", no message)";
  return ioStream;
}

ZORReportRecorder::ZORReportRecorder() { _PreviousSink = ZORSetAssertionSink(&Record, this, &_pPreviousContext); }

ZORReportRecorder::~ZORReportRecorder() { ZORSetAssertionSink(_PreviousSink, _pPreviousContext); }

// The sink has no object of its own, so the recorder comes back through the context pointer given
// at installation. Null texts become empty strings, because a std::string cannot take a null
// pointer; HasMessage keeps the difference for the message.
void ZORReportRecorder::Record(const ZORAssertionReport& iReport, void* ipContext) {
  ZORRecordedReport report;
  report.Reporter = iReport.Reporter ? iReport.Reporter : "";
  report.Expression = iReport.Expression ? iReport.Expression : "";
  report.File = iReport.File ? iReport.File : "";
  report.Line = iReport.Line;
  report.HasMessage = iReport.Message != nullptr;
  report.Message = iReport.Message ? iReport.Message : "";
  static_cast<ZORReportRecorder*>(ipContext)->_Reports.push_back(report);
}

std::string ZORReportRecorder::Describe() const {
  if (_Reports.empty()) return "no report";
  std::ostringstream text;
  for (const ZORRecordedReport& report : _Reports) text << "\n  " << report;
  return text.str();
}

::testing::AssertionResult ZORReportRecorder::HasAt(std::size_t iIndex, const char* iReporter,
                                                    const char* iExpression, const char* iMessage) const {
  if (iIndex >= _Reports.size())
    return ::testing::AssertionFailure() << "no report number " << iIndex << "; got: " << Describe();
  const ZORRecordedReport& report = _Reports[iIndex];
  // A null iMessage demands a report without a message, while "" demands one whose message is
  // empty. File and line are not compared, hence the placeholders in the expected report below.
  bool same = report.Reporter == iReporter && report.Expression == iExpression &&
              report.HasMessage == (iMessage != nullptr) && (!iMessage || report.Message == iMessage);
  if (same) return ::testing::AssertionSuccess();
  ZORRecordedReport expected{iReporter, iExpression, "<file>", 0, iMessage != nullptr, iMessage ? iMessage : ""};
  return ::testing::AssertionFailure() << "report " << iIndex << " differs\n  expected: " << expected
                                       << "\n  got:" << Describe();
}

::testing::AssertionResult ZORReportRecorder::HasSingle(const char* iReporter, const char* iExpression,
                                                        const char* iMessage) const {
  // The count is checked first, so an extra report fails even when report 0 matches.
  if (_Reports.size() != 1)
    return ::testing::AssertionFailure() << "expected exactly one report, got " << _Reports.size() << ":"
                                         << Describe();
  return HasAt(0, iReporter, iExpression, iMessage);
}

::testing::AssertionResult ZORReportRecorder::HasNone() const {
  if (_Reports.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "expected no report, got:" << Describe();
}
