// The replaced global allocation functions of the test programs, and the
// hook that lets the fault injector fail the allocations of the library and
// the framework. Linked as an object into every test program: a definition
// in the program itself takes the place of the C++ runtime's one (and of the
// sanitizer's) in every library of the process.
#include "ZORTestOperatorNew.h"

#include <link.h>
#include <unwind.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {
enum CodeKind { OtherCode, OurCode, RuntimeCode };

struct CodeRange {
  std::uintptr_t Begin;
  std::uintptr_t End;
  CodeKind Kind;
};

// Files whose code the hook tells apart, by the start of their name (a
// version suffix may follow).
struct NamedCode {
  const char* Prefix;
  CodeKind Kind;
};
constexpr NamedCode kNamedCode[] = {
    {"libZORPLMCompassBaseLight.so", OurCode},
    {"libZORPlatform.so", OurCode},
    {"libstdc++.so", RuntimeCode},
};

constexpr int kMaxRanges = 32;
// Frames looked at above the allocation before it counts as no one's.
constexpr int kMaxFrames = 64;

ZOROperatorNewHook _Hook;
CodeRange _Ranges[kMaxRanges];
int _RangeCount = 0;
// Set while the hook decides, so that an allocation made meanwhile (by the
// unwinder, say) is never put to it.
bool _Deciding = false;

const char* BaseName(const char* iPath) {
  const char* pSlash = std::strrchr(iPath, '/');
  return pSlash ? pSlash + 1 : iPath;
}

int TakeRangesOf(dl_phdr_info* ipInfo, std::size_t, void*) {
  if (!ipInfo->dlpi_name) return 0;
  const char* pName = BaseName(ipInfo->dlpi_name);
  for (const NamedCode& named : kNamedCode) {
    if (std::strncmp(pName, named.Prefix, std::strlen(named.Prefix)) != 0) continue;
    for (int header = 0; header < ipInfo->dlpi_phnum && _RangeCount < kMaxRanges; ++header) {
      const ElfW(Phdr)& segment = ipInfo->dlpi_phdr[header];
      if (segment.p_type != PT_LOAD || !(segment.p_flags & PF_X)) continue;
      std::uintptr_t begin = ipInfo->dlpi_addr + segment.p_vaddr;
      _Ranges[_RangeCount++] = CodeRange{begin, begin + segment.p_memsz, named.Kind};
    }
    break;
  }
  return 0;
}

CodeKind KindOfCodeAt(std::uintptr_t iAddress) {
  for (int range = 0; range < _RangeCount; ++range)
    if (iAddress >= _Ranges[range].Begin && iAddress < _Ranges[range].End) return _Ranges[range].Kind;
  return OtherCode;
}

// A return address may lie just past the end of its function: the call
// before it tells whose code made the call.
CodeKind KindOfCaller(std::uintptr_t iReturnAddress) { return KindOfCodeAt(iReturnAddress - 1); }

struct CallerSearch {
  std::uintptr_t DirectCaller;  // return address of the allocation function
  bool PassedIt = false;
  int Frames = 0;
  CodeKind Found = OtherCode;
};

_Unwind_Reason_Code LookAtFrame(_Unwind_Context* ipContext, void* ipSearch) {
  CallerSearch& search = *static_cast<CallerSearch*>(ipSearch);
  if (++search.Frames > kMaxFrames) return _URC_END_OF_STACK;
  std::uintptr_t address = _Unwind_GetIP(ipContext);
  // The frames of the hook and of the allocation function come first.
  if (!search.PassedIt) {
    search.PassedIt = address == search.DirectCaller;
    return _URC_NO_REASON;
  }
  CodeKind kind = KindOfCaller(address);
  if (kind == RuntimeCode) return _URC_NO_REASON;
  search.Found = kind;
  return _URC_END_OF_STACK;
}

bool IsMadeByOurCode(const void* ipReturnAddress) {
  std::uintptr_t caller = reinterpret_cast<std::uintptr_t>(ipReturnAddress);
  CodeKind kind = KindOfCaller(caller);
  if (kind != RuntimeCode) return kind == OurCode;
  CallerSearch search{caller};
  _Unwind_Backtrace(&LookAtFrame, &search);
  return search.Found == OurCode;
}

enum Form { Single, Array };

// True when the installed hook makes this allocation fail.
bool IsRefused(std::size_t iSize, Form iForm, const void* ipReturnAddress) noexcept {
  if (!_Hook.Filter || _Deciding) return false;
  if (iForm == Single && _Hook.CoveredForms == ZOROperatorNewHook::ArrayForms) return false;
  _Deciding = true;
  bool covered = _Hook.CoveredCallers == ZOROperatorNewHook::EveryCaller || IsMadeByOurCode(ipReturnAddress);
  bool refused = covered && !_Hook.Filter(iSize, _Hook.pContext);
  _Deciding = false;
  return refused;
}

void* Obtain(std::size_t iSize, std::size_t iAlignment) noexcept {
  if (iSize == 0) iSize = 1;
  if (iAlignment <= alignof(std::max_align_t)) return std::malloc(iSize);
  void* pStorage = nullptr;
  return posix_memalign(&pStorage, iAlignment, iSize) == 0 ? pStorage : nullptr;
}

// As the standard operator new does: ask the new handler until storage comes
// or there is no handler.
void* ObtainOrThrow(std::size_t iSize, std::size_t iAlignment) {
  for (;;) {
    if (void* pStorage = Obtain(iSize, iAlignment)) return pStorage;
    std::new_handler handler = std::get_new_handler();
    if (!handler) throw std::bad_alloc();
    handler();
  }
}

void* NewOrThrow(std::size_t iSize, Form iForm, std::size_t iAlignment, const void* ipReturnAddress) {
  if (IsRefused(iSize, iForm, ipReturnAddress)) throw std::bad_alloc();
  return ObtainOrThrow(iSize, iAlignment);
}

void* NewOrNull(std::size_t iSize, Form iForm, std::size_t iAlignment, const void* ipReturnAddress) noexcept {
  if (IsRefused(iSize, iForm, ipReturnAddress)) return nullptr;
  try {
    return ObtainOrThrow(iSize, iAlignment);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

std::size_t Alignment(std::align_val_t iAlignment) { return static_cast<std::size_t>(iAlignment); }
}  // namespace

ZOROperatorNewHook ZORSetOperatorNewHook(const ZOROperatorNewHook& iHook) {
  ZOROperatorNewHook previous = _Hook;
  if (iHook.Filter && iHook.CoveredCallers == ZOROperatorNewHook::OurLibraries) {
    // Taken at every installation: a library may have been loaded since.
    _RangeCount = 0;
    dl_iterate_phdr(&TakeRangesOf, nullptr);
  }
  _Hook = iHook.Filter ? iHook : ZOROperatorNewHook();
  return previous;
}

bool ZORIsOurLibraryCode(const void* ipAddress) {
  return KindOfCodeAt(reinterpret_cast<std::uintptr_t>(ipAddress)) == OurCode;
}

// The return address is taken here, in the function that the caller called.
void* operator new(std::size_t iSize) { return NewOrThrow(iSize, Single, 0, __builtin_return_address(0)); }
void* operator new[](std::size_t iSize) { return NewOrThrow(iSize, Array, 0, __builtin_return_address(0)); }
void* operator new(std::size_t iSize, const std::nothrow_t&) noexcept {
  return NewOrNull(iSize, Single, 0, __builtin_return_address(0));
}
void* operator new[](std::size_t iSize, const std::nothrow_t&) noexcept {
  return NewOrNull(iSize, Array, 0, __builtin_return_address(0));
}
void* operator new(std::size_t iSize, std::align_val_t iAlignment) {
  return NewOrThrow(iSize, Single, Alignment(iAlignment), __builtin_return_address(0));
}
void* operator new[](std::size_t iSize, std::align_val_t iAlignment) {
  return NewOrThrow(iSize, Array, Alignment(iAlignment), __builtin_return_address(0));
}
void* operator new(std::size_t iSize, std::align_val_t iAlignment, const std::nothrow_t&) noexcept {
  return NewOrNull(iSize, Single, Alignment(iAlignment), __builtin_return_address(0));
}
void* operator new[](std::size_t iSize, std::align_val_t iAlignment, const std::nothrow_t&) noexcept {
  return NewOrNull(iSize, Array, Alignment(iAlignment), __builtin_return_address(0));
}

void operator delete(void* ipStorage) noexcept { std::free(ipStorage); }
void operator delete[](void* ipStorage) noexcept { std::free(ipStorage); }
void operator delete(void* ipStorage, std::size_t) noexcept { std::free(ipStorage); }
void operator delete[](void* ipStorage, std::size_t) noexcept { std::free(ipStorage); }
void operator delete(void* ipStorage, const std::nothrow_t&) noexcept { std::free(ipStorage); }
void operator delete[](void* ipStorage, const std::nothrow_t&) noexcept { std::free(ipStorage); }
void operator delete(void* ipStorage, std::align_val_t) noexcept { std::free(ipStorage); }
void operator delete[](void* ipStorage, std::align_val_t) noexcept { std::free(ipStorage); }
void operator delete(void* ipStorage, std::size_t, std::align_val_t) noexcept { std::free(ipStorage); }
void operator delete[](void* ipStorage, std::size_t, std::align_val_t) noexcept { std::free(ipStorage); }
void operator delete(void* ipStorage, std::align_val_t, const std::nothrow_t&) noexcept { std::free(ipStorage); }
void operator delete[](void* ipStorage, std::align_val_t, const std::nothrow_t&) noexcept { std::free(ipStorage); }
