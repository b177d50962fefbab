/*
 * Text held in a std::string, with a null C string read as empty. Each constructor, copy and move
 * included, adds one to a shared count and the destructor takes one off; assignments leave it
 * alone, since they make no object. Both operator+ forms copy the left side, then append with
 * operator+=.
 */
#include "ZORString.h"

namespace {
// Set to zero before any constructor runs, so static strings elsewhere can count themselves.
long _LiveCount = 0;
}

ZORString::ZORString() { ++_LiveCount; }
ZORString::ZORString(const char* iText) : _Text(iText ? iText : "") { ++_LiveCount; }
ZORString::ZORString(const std::string& iText) : _Text(iText) { ++_LiveCount; }
ZORString::ZORString(const ZORString& iOther) : _Text(iOther._Text) { ++_LiveCount; }
// The emptied source is still an object, counted until its own destructor runs.
ZORString::ZORString(ZORString&& ioOther) noexcept : _Text(std::move(ioOther._Text)) { ++_LiveCount; }
ZORString::~ZORString() { --_LiveCount; }

ZORString& ZORString::operator=(const ZORString& iOther) = default;
ZORString& ZORString::operator=(ZORString&& ioOther) noexcept = default;

ZORString& ZORString::operator=(const char* iText) {
  _Text = iText ? iText : "";
  return *this;
}

ZORString ZORString::operator+(const char* iText) const {
  ZORString result(*this);
  result += iText;
  return result;
}

ZORString ZORString::operator+(const ZORString& iOther) const {
  ZORString result(*this);
  result += iOther;
  return result;
}

ZORString& ZORString::operator+=(const char* iText) {
  if (iText) _Text += iText;
  return *this;
}

ZORString& ZORString::operator+=(const ZORString& iOther) {
  _Text += iOther._Text;
  return *this;
}

ZORString& ZORString::operator+=(int iNumber) {
  _Text += std::to_string(iNumber);
  return *this;
}

int ZORString::operator==(const char* iText) const { return _Text == (iText ? iText : ""); }

long ZORString::GetLiveCount() { return _LiveCount; }
