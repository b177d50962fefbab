// ZORUnicodeString.h
//
// Unicode text held by value, stored as UTF-8.
//
//   ZORUnicodeString label;
//   label.BuildFromNum(42, "%d");           // "42"
//   int value = 0;
//   ZORUnicodeString("-17").ConvertToNum(&value, "%d");   // value == -17
//
// Number conversions know the format "%d" only. ConvertToNum reads like
// "%d" does: blanks first, then an optional sign and at least one digit; what
// follows the digits is ignored. A text that holds no such number, or one
// that does not fit into an int, leaves the int unchanged and answers 0.
#ifndef ZORUnicodeString_H
#define ZORUnicodeString_H

#include "ZORCxxStandard.h"

#include <string>

#include "ZORPlatformExport.h"

class ZORString;

class ExportedByZORPlatform ZORUnicodeString {
 public:
  ZORUnicodeString() = default;
  ZORUnicodeString(const char* iUtf8Text);
  explicit ZORUnicodeString(const ZORString& iText);
  ZORUnicodeString& operator=(const char* iUtf8Text);

  // Number of characters (code points).
  int GetLengthInChar() const;
  const char* ConvertToChar() const { return _Utf8.c_str(); }
  const std::string& GetUtf8() const { return _Utf8; }

  ZORUnicodeString& Append(const ZORUnicodeString& iOther);
  ZORUnicodeString operator+(const ZORUnicodeString& iOther) const;

  // Sets the text to iNumber in decimal; answers 1, or 0 (text unchanged)
  // for a format other than "%d".
  int BuildFromNum(int iNumber, const char* iFormat = "%d");
  // Stores the number that the text holds into *opNumber and answers 1, or
  // leaves it unchanged and answers 0.
  int ConvertToNum(int* opNumber, const char* iFormat = "%d") const;

  int operator==(const ZORUnicodeString& iOther) const { return _Utf8 == iOther._Utf8; }
  int operator!=(const ZORUnicodeString& iOther) const { return _Utf8 != iOther._Utf8; }

 private:
  std::string _Utf8;
};

#endif
