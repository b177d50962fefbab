// ZORPLMCompDumpUtilities.h
//
// Diagnostics: the debug flag, read from PLMCOMPASS_DEBUG when the library is
// loaded (on exactly when the variable holds an odd decimal number), and the
// dump of a labelled path, which composes one text per element of the path
// from the element's navigation texts and sends it to the framework's trace
// channel while the flag is on.
#ifndef ZORPLMCompDumpUtilities_H
#define ZORPLMCompDumpUtilities_H

#include "ZORCxxStandard.h"

#include "ZORPLMCompassBaseLight.h"

class ZORBaseUnknown;
class ZORPathElement;
class ZORUnicodeString;

class ExportedByZORPLMCompassBaseLight ZORPLMCompDumpUtilities {
  friend class ZORPLMCompDumpUtilitiesTestAccess;

 public:
  // With the debug flag on: the label and the navigation texts of each
  // element of ipPath (which may be null). Leaves the path's cursor after its
  // leaf. Does nothing with the flag off.
  static void DumpPathElementOfLabel(int iLabel, ZORPathElement* ipPath);

 private:
  // Appends the class name of ipObject to ioString; nothing for null.
  static void AddElementString(ZORUnicodeString& ioString, ZORBaseUnknown* ipObject);
  // 1 when PLMCOMPASS_DEBUG holds an odd decimal number now, else 0.
  static int GetDebug1();

  // Set once at load from GetDebug1().
  static int _Debug1;
};

#endif
