/*
 * Each reporter adds its own name to the caller's texts and passes them to Dispatch, which calls
 * the installed sink, or the stderr writer while none is set. The sink and its context are shared
 * by the three reporters and replaced together.
 */
#include "ZORAssertionReporters.h"

#include <cstdio>

namespace {
ZORAssertionSink _Sink = nullptr;
void* _pSinkContext = nullptr;

void Dispatch(const char* iReporter, const char* iExpression, const char* iFile, int iLine, const char* iMessage) {
  ZORAssertionReport report{iReporter, iExpression, iFile, iLine, iMessage};
  if (_Sink)
    _Sink(report, _pSinkContext);
  else
    ZORWriteAssertionToStderr(report, nullptr);
}
}  // namespace

void Check_Pointer_Failed__(const char* iExpression, const char* iFile, int iLine, const char* iMessage) {
  Dispatch("Check_Pointer_Failed__", iExpression, iFile, iLine, iMessage);
}

void Check_TRUE_Failed__(const char* iExpression, const char* iFile, int iLine, const char* iMessage) {
  Dispatch("Check_TRUE_Failed__", iExpression, iFile, iLine, iMessage);
}

void Check_Handler_Failed__(const char* iExpression, const char* iFile, int iLine, const char* iMessage) {
  Dispatch("Check_Handler_Failed__", iExpression, iFile, iLine, iMessage);
}

// A null return means the default was in use; passing the returned sink and context back restores
// the earlier state.
ZORAssertionSink ZORSetAssertionSink(ZORAssertionSink iSink, void* ipContext, void** opPreviousContext) {
  ZORAssertionSink previous = _Sink;
  if (opPreviousContext) *opPreviousContext = _pSinkContext;
  _Sink = iSink;
  _pSinkContext = ipContext;
  return previous;
}

void ZORWriteAssertionToStderr(const ZORAssertionReport& iReport, void*) {
  // Null texts are replaced because %s needs a string. The message "n=7" ends the line with
  // "(a.cpp:42): n=7"; a null one drops the colon too.
  std::fprintf(stderr, "%s: %s (%s:%d)%s%s\n", iReport.Reporter, iReport.Expression ? iReport.Expression : "",
               iReport.File ? iReport.File : "?", iReport.Line, iReport.Message ? ": " : "",
               iReport.Message ? iReport.Message : "");
}
