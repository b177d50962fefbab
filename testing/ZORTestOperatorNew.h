// ZORTestOperatorNew.h
//
// The global operator new of the test programs, with a hook for fault
// injection.
//
// Every test program replaces the global allocation and deallocation
// functions (all forms: plain, array, nothrow, aligned, and the matching
// deletes) with the ones of ZORTestOperatorNew.cpp. They take their storage
// from malloc (posix_memalign for over-aligned requests) and behave as the
// standard ones do, new handler included. While a hook is installed, each
// allocation that it covers is first put to the hook's filter; when the
// filter answers false, the allocation fails as if memory had run out: the
// throwing forms throw std::bad_alloc, the nothrow forms give null.
//
//   ZOROperatorNewHook hook{&MyFilter, &myState, ZOROperatorNewHook::OurLibraries};
//   ZOROperatorNewHook previous = ZORSetOperatorNewHook(hook);
//   ... allocations of the library and the framework ask MyFilter ...
//   ZORSetOperatorNewHook(previous);
//
// Which allocations a hook covers, by their caller:
// - OurLibraries: those made by the library's and the framework's code. An
//   allocation is theirs when the innermost caller that is not the C++
//   runtime (libstdc++) lies in libZORPLMCompassBaseLight.so or
//   libZORPlatform.so: a std::string that libstdc++ grows on behalf of the
//   framework counts; an allocation of the test program, a test double
//   called from the library included, does not. The code ranges of the
//   libraries are taken (dl_iterate_phdr) when the hook is installed; the
//   caller is found from the return address, and through a short backtrace
//   only when that lies in libstdc++.
// - EveryCaller: every allocation of the process, for tests of framework
//   code that is compiled into the test program (header templates). Keep
//   such a hook armed only around the calls under test: gtest allocates
//   too.
// and by their form: every form, or the array forms only (new[]).
//
// The fault injector (ZORTestAllocationFaults.h) is built on this hook; tests
// use the injector. With no hook installed, an allocation costs one test more
// than malloc. The hook is for the test programs' one thread: it takes no
// lock.
#ifndef ZORTestOperatorNew_H
#define ZORTestOperatorNew_H

#include <cstddef>

// Answers whether the allocation of iSize bytes may go ahead.
typedef bool (*ZOROperatorNewFilter)(std::size_t iSize, void* ipContext);

struct ZOROperatorNewHook {
  enum Callers { OurLibraries, EveryCaller };
  enum Forms { EveryForm, ArrayForms };

  ZOROperatorNewFilter Filter = nullptr;  // null: no hook
  void* pContext = nullptr;
  Callers CoveredCallers = OurLibraries;
  Forms CoveredForms = EveryForm;
};

// Installs iHook (a null filter removes the hook) and gives back the hook
// installed before.
ZOROperatorNewHook ZORSetOperatorNewHook(const ZOROperatorNewHook& iHook);

// True when the code at iAddress belongs to the library or the framework
// layer, as the hook of the OurLibraries kind tells it (for tests of the
// test support). The code ranges are those taken at the last installation.
bool ZORIsOurLibraryCode(const void* ipAddress);

#endif
