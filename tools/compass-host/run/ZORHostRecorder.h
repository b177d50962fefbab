// ZORHostRecorder.h
//
// Catches what the library says besides its results: the calls of the
// assertion reporters and the lines sent to the trace channel. While a
// recorder lives, both go to it instead of stderr.
//
//   ZORHostRecorder recorder;                 // sinks installed
//   HRESULT rc = ZORPLMCompShadingUtilities::SetPLMViewMode(7, pViewer);
//   std::vector<ZORHostAssertion> reports = recorder.TakeReports();   // the one report
//   // the destructor puts the previous sinks back
#ifndef ZORHostRecorder_H
#define ZORHostRecorder_H

#include <string>
#include <vector>

#include "ZORAssertionReporters.h"
#include "run/ZORHostResults.h"
#include "ZORTrace.h"

class ZORHostRecorder {
 public:
  ZORHostRecorder();
  ~ZORHostRecorder();
  ZORHostRecorder(const ZORHostRecorder&) = delete;
  ZORHostRecorder& operator=(const ZORHostRecorder&) = delete;

  // What was caught since the last Take, in order; the recorder forgets it.
  std::vector<ZORHostAssertion> TakeReports();
  std::vector<std::string> TakeTrace();

 private:
  static void CatchReport(const ZORAssertionReport& iReport, void* ipContext);
  static void CatchTrace(const char* iTopic, const char* iText, void* ipContext);

  std::vector<ZORHostAssertion> _Reports;
  std::vector<std::string> _Trace;
  ZORAssertionSink _PreviousAssertionSink = nullptr;
  void* _pPreviousAssertionContext = nullptr;
  ZORTraceSink _PreviousTraceSink = nullptr;
  void* _pPreviousTraceContext = nullptr;
};

#endif
