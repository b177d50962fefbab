// ZORTypes.h
//
// Basic types of the framework object model: result codes and interface
// identifiers.
//
//   HRESULT rc = spVisu->SomeCall();
//   if (FAILED(rc)) ...
//
// Codes are 32-bit signed; a negative code is a failure. The framework and
// everything built on it return the codes below.
#ifndef ZORTypes_H
#define ZORTypes_H

#include "ZORCxxStandard.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "ZORPlatformExport.h"

typedef int32_t HRESULT;
typedef unsigned long ULONG;

constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;
constexpr HRESULT E_NOTIMPL = static_cast<HRESULT>(0x80004001u);
constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002u);
constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
constexpr HRESULT E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000Eu);
constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057u);

#define SUCCEEDED(iResult) (static_cast<HRESULT>(iResult) >= 0)
#define FAILED(iResult) (static_cast<HRESULT>(iResult) < 0)

// Interface identifier: 128 bits, compared byte for byte.
struct IID {
  uint32_t Data1;
  uint16_t Data2;
  uint16_t Data3;
  uint8_t Data4[8];
};

inline bool operator==(const IID& iLeft, const IID& iRight) {
  return std::memcmp(&iLeft, &iRight, sizeof(IID)) == 0;
}
inline bool operator!=(const IID& iLeft, const IID& iRight) { return !(iLeft == iRight); }

// Name of a result code for messages and reports ("S_OK", "E_FAIL", ...);
// codes without a name give "HRESULT".
ExportedByZORPlatform const char* ZORResultName(HRESULT iResult);

#endif
