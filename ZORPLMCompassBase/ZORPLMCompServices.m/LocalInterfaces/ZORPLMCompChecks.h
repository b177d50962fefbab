// ZORPLMCompChecks.h (internal to the library)
//
// Reporting of failed checks. Each macro calls one framework reporter with
// the expression text of the check, this source file's name and line, and
// the message (null unless given). The caller then answers the check's code:
//
//   if (NULL == pPath) {
//     ZOR_REPORT_POINTER("pPath");
//     return E_INVALIDARG;
//   }
#ifndef ZORPLMCompChecks_H
#define ZORPLMCompChecks_H

#include "ZORAssertionReporters.h"

#define ZOR_REPORT_POINTER(iExpression) Check_Pointer_Failed__(iExpression, __FILE_NAME__, __LINE__, nullptr)
#define ZOR_REPORT_TRUE(iExpression) Check_TRUE_Failed__(iExpression, __FILE_NAME__, __LINE__, nullptr)
#define ZOR_REPORT_TRUE_MESSAGE(iExpression, iMessage) \
  Check_TRUE_Failed__(iExpression, __FILE_NAME__, __LINE__, iMessage)
#define ZOR_REPORT_HANDLER(iExpression) Check_Handler_Failed__(iExpression, __FILE_NAME__, __LINE__, nullptr)

#endif
