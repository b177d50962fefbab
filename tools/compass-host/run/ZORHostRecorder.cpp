#include "run/ZORHostRecorder.h"

ZORHostRecorder::ZORHostRecorder() {
  _PreviousAssertionSink = ZORSetAssertionSink(&CatchReport, this, &_pPreviousAssertionContext);
  _PreviousTraceSink = ZORSetTraceSink(&CatchTrace, this, &_pPreviousTraceContext);
}

ZORHostRecorder::~ZORHostRecorder() {
  ZORSetTraceSink(_PreviousTraceSink, _pPreviousTraceContext);
  ZORSetAssertionSink(_PreviousAssertionSink, _pPreviousAssertionContext);
}

std::vector<ZORHostAssertion> ZORHostRecorder::TakeReports() {
  std::vector<ZORHostAssertion> reports;
  reports.swap(_Reports);
  return reports;
}

std::vector<std::string> ZORHostRecorder::TakeTrace() {
  std::vector<std::string> trace;
  trace.swap(_Trace);
  return trace;
}

void ZORHostRecorder::CatchReport(const ZORAssertionReport& iReport, void* ipContext) {
  // The report's texts live only during this call: copy them.
  ZORHostAssertion report;
  report.Reporter = iReport.Reporter ? iReport.Reporter : "";
  report.Expression = iReport.Expression ? iReport.Expression : "";
  report.File = iReport.File ? iReport.File : "";
  report.Line = iReport.Line;
  report.HasMessage = iReport.Message != nullptr;
  report.Message = iReport.Message ? iReport.Message : "";
  static_cast<ZORHostRecorder*>(ipContext)->_Reports.push_back(std::move(report));
}

void ZORHostRecorder::CatchTrace(const char* iTopic, const char* iText, void* ipContext) {
  static_cast<ZORHostRecorder*>(ipContext)->_Trace.push_back(std::string(iTopic ? iTopic : "") + ": " +
                                                             (iText ? iText : ""));
}
