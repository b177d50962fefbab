// ZORString.h
//
// 8-bit text held by value.
//
//   ZORString name("VALWorkshop");
//   ZORString context = name + "_PLMCompassOpennessContext";
//   if (name != other) ...
//   const char* pText = name;   // valid while `name` lives and is unchanged
//
// A null text gives an empty string. Comparisons are byte for byte.
#ifndef ZORString_H
#define ZORString_H

#include "ZORCxxStandard.h"

#include <string>

#include "ZORPlatformExport.h"

class ExportedByZORPlatform ZORString {
 public:
  ZORString();
  ZORString(const char* iText);
  ZORString(const std::string& iText);
  ZORString(const ZORString& iOther);
  ZORString(ZORString&& ioOther) noexcept;
  ~ZORString();
  ZORString& operator=(const ZORString& iOther);
  ZORString& operator=(ZORString&& ioOther) noexcept;
  ZORString& operator=(const char* iText);

  int GetLengthInChar() const { return static_cast<int>(_Text.size()); }
  const char* CastToCharPtr() const { return _Text.c_str(); }
  operator const char*() const { return _Text.c_str(); }
  const std::string& GetStdString() const { return _Text; }

  ZORString operator+(const char* iText) const;
  ZORString operator+(const ZORString& iOther) const;
  ZORString& operator+=(const char* iText);
  ZORString& operator+=(const ZORString& iOther);
  // Appends the number in decimal.
  ZORString& operator+=(int iNumber);

  int operator==(const ZORString& iOther) const { return _Text == iOther._Text; }
  int operator!=(const ZORString& iOther) const { return _Text != iOther._Text; }
  int operator==(const char* iText) const;
  int operator!=(const char* iText) const { return !(*this == iText); }

  // Number of ZORString objects alive in the process; lets a loader check
  // that a library's static strings are destroyed exactly once at unload.
  static long GetLiveCount();

 private:
  std::string _Text;
};

#endif
