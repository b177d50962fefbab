// ZORPLMCompDumpUtilitiesTestAccess.h
//
// The tests' way to the private members of ZORPLMCompDumpUtilities (a
// friend of the class).
//
//   int& debug = ZORPLMCompDumpUtilitiesTestAccess::Debug1();   // the flag set at load
//   ZORPLMCompDumpUtilitiesTestAccess::AddElementString(text, pObject);
//   ZORDebugFlag on(1);                                            // put back at the end of the scope
#ifndef ZORPLMCompDumpUtilitiesTestAccess_H
#define ZORPLMCompDumpUtilitiesTestAccess_H

#include "ZORPLMCompDumpUtilities.h"

class ZORPLMCompDumpUtilitiesTestAccess {
 public:
  static int& Debug1() { return ZORPLMCompDumpUtilities::_Debug1; }
  static int GetDebug1() { return ZORPLMCompDumpUtilities::GetDebug1(); }
  static void AddElementString(ZORUnicodeString& ioString, ZORBaseUnknown* ipObject) {
    ZORPLMCompDumpUtilities::AddElementString(ioString, ipObject);
  }
};

// The debug flag set for one test and put back afterwards.
class ZORDebugFlag {
 public:
  explicit ZORDebugFlag(int iValue) : _Saved(ZORPLMCompDumpUtilitiesTestAccess::Debug1()) {
    ZORPLMCompDumpUtilitiesTestAccess::Debug1() = iValue;
  }
  ~ZORDebugFlag() { ZORPLMCompDumpUtilitiesTestAccess::Debug1() = _Saved; }
  ZORDebugFlag(const ZORDebugFlag&) = delete;
  ZORDebugFlag& operator=(const ZORDebugFlag&) = delete;

 private:
  int _Saved;
};

#endif
