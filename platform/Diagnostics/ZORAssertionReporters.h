// ZORAssertionReporters.h
//
// The framework's assertion reporters. Code that checks an argument, an
// allocation or an answer of the framework calls one of them when the check
// fails, then goes on as its own rules say (usually: return a code):
//
//   if (!pPath) {
//     Check_Pointer_Failed__("pPath", __FILE_NAME__, __LINE__, nullptr);
//     return E_INVALIDARG;
//   }
//
//   Check_Pointer_Failed__  a pointer that is null
//   Check_TRUE_Failed__     a condition that is false
//   Check_Handler_Failed__  an interface handle that is null after a cast
//
// Each report goes to the installed sink. The default sink writes one line
// on stderr:
//
//   Check_TRUE_Failed__: NULL==oMaterial (ZORPLMCompShadingUtilities.cpp:120)
//   Check_TRUE_Failed__: iPLMViewMode>=0 ... (file.cpp:42): iPLMViewMode=7
//
// A host or a test installs its own sink with ZORSetAssertionSink. The texts
// of a report live only for the duration of the sink call.
#ifndef ZORAssertionReporters_H
#define ZORAssertionReporters_H

#include "ZORCxxStandard.h"

#include "ZORPlatformExport.h"

struct ZORAssertionReport {
  const char* Reporter;    // "Check_Pointer_Failed__", ...
  const char* Expression;  // the failed expression, as the caller spells it
  const char* File;        // the caller's source file
  int Line;                // the caller's line
  const char* Message;     // null when the caller gives none
};

typedef void (*ZORAssertionSink)(const ZORAssertionReport& iReport, void* ipContext);

ExportedByZORPlatform void Check_Pointer_Failed__(const char* iExpression, const char* iFile, int iLine,
                                                  const char* iMessage);
ExportedByZORPlatform void Check_TRUE_Failed__(const char* iExpression, const char* iFile, int iLine,
                                               const char* iMessage);
ExportedByZORPlatform void Check_Handler_Failed__(const char* iExpression, const char* iFile, int iLine,
                                                  const char* iMessage);

// Installs a sink (null restores the default stderr sink) and gives back the
// previous one with its context.
ExportedByZORPlatform ZORAssertionSink ZORSetAssertionSink(ZORAssertionSink iSink, void* ipContext,
                                                           void** opPreviousContext = nullptr);

// The default sink: one line on stderr.
ExportedByZORPlatform void ZORWriteAssertionToStderr(const ZORAssertionReport& iReport, void* ipContext);

#endif
