// ZORHostRecorder.h
//
// Catches what the library says besides its results: the calls of the
// assertion reporters and the lines sent to the trace channel. While a
// recorder lives, both go to it instead of stderr.
//
//   ZORHostRecorder recorder;                 // sinks installed
//   HRESULT rc = ZORPLMCompShadingUtilities::SetPLMViewMode(7, pViewer);
//   recorder.CheckCaught();                   // a fault while catching, thrown here
//   std::vector<ZORHostAssertion> reports = recorder.TakeReports();   // the one report
//   recorder.GetTrace().ForEach(...);         // the trace lines, lent
//   recorder.ForgetTrace();
//   // the destructor puts the previous sinks back
//
// A trace line is "topic: text", the text cut to ZORHostKeptCharacters
// characters with the count of what was left out, so that one line of a
// megabyte of navigation texts keeps a readable start. The lines go into a
// ZORHostSpool as they come, not into memory: a dump of many long paths
// costs the recorder no more than one line. What goes wrong while a line or
// a report is caught (memory, the spool's file) is kept, never thrown
// through the library, and thrown by CheckCaught once the call is back.
#ifndef ZORHostRecorder_H
#define ZORHostRecorder_H

#include <exception>
#include <string>
#include <vector>

#include "ZORAssertionReporters.h"
#include "ZORTrace.h"
#include "common/ZORHostSpool.h"
#include "run/ZORHostItems.h"
#include "run/ZORHostResults.h"

class ZORHostRecorder {
 public:
  ZORHostRecorder();
  ~ZORHostRecorder();
  ZORHostRecorder(const ZORHostRecorder&) = delete;
  ZORHostRecorder& operator=(const ZORHostRecorder&) = delete;

  // Throws what went wrong while something was caught, once.
  void CheckCaught();

  // The reports caught since the last Take, in order; the recorder forgets
  // them.
  std::vector<ZORHostAssertion> TakeReports();
  // The trace lines caught since the last ForgetTrace, in order, lent until
  // then.
  ZORHostItems<std::string> GetTrace();
  void ForgetTrace() { _Trace.Clear(); }

 private:
  static void CatchReport(const ZORAssertionReport& iReport, void* ipContext);
  static void CatchTrace(const char* iTopic, const char* iText, void* ipContext);

  std::vector<ZORHostAssertion> _Reports;
  ZORHostSpool _Trace;
  std::exception_ptr _Caught;
  ZORAssertionSink _PreviousAssertionSink = nullptr;
  void* _pPreviousAssertionContext = nullptr;
  ZORTraceSink _PreviousTraceSink = nullptr;
  void* _pPreviousTraceContext = nullptr;
};

#endif
