// ZORTestFaultCases.h
//
// An operation checked under every allocation fault, against its fault-free
// run: the pattern of the framework's out-of-memory tests.
//
//   ZORFaultCase test;
//   test.Name = "SetCustomizationName";
//   test.Prepare = [&] { pBI = new ZORPLMBIServiceObject(); };      // a fresh state for each run
//   test.Run = [&] { return pBI->SetCustomizationName(kLongName); };
//   test.Describe = [&] { return Describe(*pBI); };                  // what the operation may change
//   test.CleanUp = [&] { pBI->Release(); };
//   int faulted = ZORCheckFaultCase(mode, test);
//
// The case is run once without faults, where it must answer test.Answer
// (S_OK by default); then, through ZORForEachAllocationFault
// in the given mode, with allocation 1, 2, ... failing. A run that meets a
// fault must answer test.FailureAnswer (E_OUTOFMEMORY by default; an
// operation with no way to answer a failure throws std::bad_alloc, which
// counts as the answer ZORThrewBadAlloc) and leave Describe() as it was
// before the run; a run that meets none must answer and describe as the
// fault-free run did. Every run, cleaned up, must leave no framework object
// alive and every singleton balanced. Prepare, Describe and CleanUp run with
// no fault armed. Answers the number of runs that met a fault.
#ifndef ZORTestFaultCases_H
#define ZORTestFaultCases_H

#include <functional>
#include <string>

#include "ZORTestAllocationFaults.h"
#include "ZORTypes.h"

// The answer of a run that threw std::bad_alloc; no framework operation
// answers it.
inline constexpr HRESULT ZORThrewBadAlloc = static_cast<HRESULT>(0x8BADA110u);

// Answers what iRun answers, or ZORThrewBadAlloc when std::bad_alloc comes
// through.
HRESULT ZORRunCatchingBadAlloc(const std::function<HRESULT()>& iRun);

struct ZORFaultCase {
  const char* Name = "";
  // The operation; one without a result answers S_OK.
  std::function<HRESULT()> Run;
  // What the operation may change, as a text.
  std::function<std::string()> Describe;
  std::function<void()> Prepare;  // optional
  std::function<void()> CleanUp;  // optional
  HRESULT Answer = S_OK;  // of the fault-free run
  HRESULT FailureAnswer = E_OUTOFMEMORY;
};

int ZORCheckFaultCase(const ZORAllocationFaultMode& iMode, const ZORFaultCase& iCase);

#endif
