/*
 * Keeps text as UTF-8 bytes, which it does not validate, and converts between that text and int.
 * Appending works on whole byte strings; only the length tells characters from bytes. Both number
 * conversions check the format first and change nothing when they refuse it.
 */
#include "ZORUnicodeString.h"

#include <climits>
#include <cstring>

#include "ZORString.h"

namespace {
bool IsDecimalFormat(const char* iFormat) { return iFormat && std::strcmp(iFormat, "%d") == 0; }

bool IsBlank(char iChar) {
  return iChar == ' ' || iChar == '\t' || iChar == '\n' || iChar == '\v' || iChar == '\f' || iChar == '\r';
}
}  // namespace

ZORUnicodeString::ZORUnicodeString(const char* iUtf8Text) : _Utf8(iUtf8Text ? iUtf8Text : "") {}

ZORUnicodeString::ZORUnicodeString(const ZORString& iText) : _Utf8(iText.GetStdString()) {}

ZORUnicodeString& ZORUnicodeString::operator=(const char* iUtf8Text) {
  _Utf8 = iUtf8Text ? iUtf8Text : "";
  return *this;
}

int ZORUnicodeString::GetLengthInChar() const {
  int count = 0;
  // Continuation bytes look like 10xxxxxx and are skipped: the two bytes C3 A9 form one character,
  // counted at C3.
  for (unsigned char byte : _Utf8)
    if ((byte & 0xC0) != 0x80) ++count;
  return count;
}

ZORUnicodeString& ZORUnicodeString::Append(const ZORUnicodeString& iOther) {
  _Utf8 += iOther._Utf8;
  return *this;
}

ZORUnicodeString ZORUnicodeString::operator+(const ZORUnicodeString& iOther) const {
  ZORUnicodeString result(*this);
  result.Append(iOther);
  return result;
}

int ZORUnicodeString::BuildFromNum(int iNumber, const char* iFormat) {
  if (!IsDecimalFormat(iFormat)) return 0;
  _Utf8 = std::to_string(iNumber);
  return 1;
}

int ZORUnicodeString::ConvertToNum(int* opNumber, const char* iFormat) const {
  if (!opNumber || !IsDecimalFormat(iFormat)) return 0;
  const char* pChar = _Utf8.c_str();
  while (IsBlank(*pChar)) ++pChar;
  bool negative = false;
  if (*pChar == '+' || *pChar == '-') negative = (*pChar++ == '-');
  if (*pChar < '0' || *pChar > '9') return 0;
  // Accumulate as a negative magnitude so that INT_MIN fits.
  long long magnitude = 0;
  for (; *pChar >= '0' && *pChar <= '9'; ++pChar) {
    magnitude = magnitude * 10 - (*pChar - '0');
    // Tested at each digit, so a long run of digits stops here well before long long could
    // overflow.
    if (magnitude < static_cast<long long>(INT_MIN)) return 0;
  }
  long long value = negative ? magnitude : -magnitude;
  // Only a positive number can still be too large: "2147483648" passes the loop as -2147483648 and
  // is refused here, while "-2147483648" is stored.
  if (value > INT_MAX) return 0;
  *opNumber = static_cast<int>(value);
  return 1;
}
