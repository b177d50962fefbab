/*
 * Routes each trace line to one process-wide sink, or to stderr while none is installed.
 */
#include "ZORTrace.h"

#include <cstdio>

namespace {
ZORTraceSink _Sink = nullptr;
void* _pSinkContext = nullptr;
}  // namespace

void ZORTraceLine(const char* iTopic, const char* iText) {
  const char* topic = iTopic ? iTopic : "";
  const char* text = iText ? iText : "";
  if (_Sink)
    _Sink(topic, text, _pSinkContext);
  else
    ZORWriteTraceToStderr(topic, text, nullptr);
}

ZORTraceSink ZORSetTraceSink(ZORTraceSink iSink, void* ipContext, void** opPreviousContext) {
  ZORTraceSink previous = _Sink;
  // Read before the overwrite below, so that handing this context and the returned sink back
  // restores the earlier state.
  if (opPreviousContext) *opPreviousContext = _pSinkContext;
  _Sink = iSink;
  _pSinkContext = ipContext;
  return previous;
}

void ZORWriteTraceToStderr(const char* iTopic, const char* iText, void*) {
  std::fprintf(stderr, "%s: %s\n", iTopic ? iTopic : "", iText ? iText : "");
}
