// The reports and trace lines of the library's calls, caught (see
// ZORHostRecorder.h).
#include "run/ZORHostRecorder.h"

#include "common/ZORHostTextCut.h"

ZORHostRecorder::ZORHostRecorder() {
  // The recorder's own address goes to both sinks as their context, so it must stay where it was
  // made. Each Set call returns the sink it replaces, and the destructor needs that sink together
  // with its context.
  _PreviousAssertionSink = ZORSetAssertionSink(&CatchReport, this, &_pPreviousAssertionContext);
  _PreviousTraceSink = ZORSetTraceSink(&CatchTrace, this, &_pPreviousTraceContext);
}

ZORHostRecorder::~ZORHostRecorder() {
  // Each recorder puts back exactly what it found, so nested recorders must go in the reverse
  // order of their making.
  ZORSetTraceSink(_PreviousTraceSink, _pPreviousTraceContext);
  ZORSetAssertionSink(_PreviousAssertionSink, _pPreviousAssertionContext);
}

void ZORHostRecorder::CheckCaught() {
  if (!_Caught) return;
  std::exception_ptr caught = _Caught;
  // Cleared before the throw, because CatchReport and CatchTrace drop everything while a fault is
  // kept.
  _Caught = nullptr;
  std::rethrow_exception(caught);
}

std::vector<ZORHostAssertion> ZORHostRecorder::TakeReports() {
  std::vector<ZORHostAssertion> reports;
  reports.swap(_Reports);
  return reports;
}

ZORHostItems<std::string> ZORHostRecorder::GetTrace() {
  // The count is taken now, but the lines are read from the spool only when the walk runs. Walk it
  // before ForgetTrace.
  return ZORHostItems<std::string>(_Trace.GetCount(), [this](const ZORHostItems<std::string>::Visit& iVisit) {
    std::string line;
    _Trace.ForEach([&](std::string_view iLine) {
      line.assign(iLine);
      iVisit(line);
    });
  });
}

void ZORHostRecorder::CatchReport(const ZORAssertionReport& iReport, void* ipContext) {
  auto* pRecorder = static_cast<ZORHostRecorder*>(ipContext);
  // The first fault wins: later reports are dropped until CheckCaught has thrown it.
  if (pRecorder->_Caught) return;
  try {
    // The report's texts live only during this call: copy them.
    ZORHostAssertion report;
    report.Reporter = iReport.Reporter ? iReport.Reporter : "";
    report.Expression = iReport.Expression ? iReport.Expression : "";
    report.File = iReport.File ? iReport.File : "";
    report.Line = iReport.Line;
    report.HasMessage = iReport.Message != nullptr;
    report.Message = iReport.Message ? iReport.Message : "";
    pRecorder->_Reports.push_back(std::move(report));
  } catch (...) {
    pRecorder->_Caught = std::current_exception();
  }
}

void ZORHostRecorder::CatchTrace(const char* iTopic, const char* iText, void* ipContext) {
  auto* pRecorder = static_cast<ZORHostRecorder*>(ipContext);
  if (pRecorder->_Caught) return;
  try {
    // A null topic gives ": text", and a null text leaves nothing after the colon.
    pRecorder->_Trace.Append(std::string(iTopic ? iTopic : "") + ": " + ZORHostCutText(iText ? iText : ""));
  } catch (...) {
    pRecorder->_Caught = std::current_exception();
  }
}
