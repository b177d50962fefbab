// ZORTrace.h
//
// The framework's trace channel: diagnostic lines that code sends while a
// debug switch of its own is on. Each line has a topic (who traces: a class
// or subsystem name) and a text.
//
//   ZORTraceLine("ZORPLMCompDumpUtilities", "label 7");
//
// Each line goes to the installed sink. The default sink writes it on
// stderr, the topic first:
//
//   ZORPLMCompDumpUtilities: label 7
//
// A host or a test installs its own sink with ZORSetTraceSink to capture or
// redirect the lines. The texts passed to a sink live only for the duration
// of the sink call. A null topic or text is passed on as an empty text.
#ifndef ZORTrace_H
#define ZORTrace_H

#include "ZORCxxStandard.h"

#include "ZORPlatformExport.h"

typedef void (*ZORTraceSink)(const char* iTopic, const char* iText, void* ipContext);

// Sends one line to the installed sink.
ExportedByZORPlatform void ZORTraceLine(const char* iTopic, const char* iText);

// Installs a sink (null restores the default stderr sink) and gives back the
// previous one with its context.
ExportedByZORPlatform ZORTraceSink ZORSetTraceSink(ZORTraceSink iSink, void* ipContext,
                                                   void** opPreviousContext = nullptr);

// The default sink: "<topic>: <text>" and a new line on stderr.
ExportedByZORPlatform void ZORWriteTraceToStderr(const char* iTopic, const char* iText, void* ipContext);

#endif
