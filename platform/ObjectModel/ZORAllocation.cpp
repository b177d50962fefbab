#include "ZORAllocation.h"

#include <new>

namespace {
ZORAllocationFilter _Filter = nullptr;
void* _pFilterContext = nullptr;
unsigned long _RequestCount = 0;
}  // namespace

void* ZORFrameworkAllocate(std::size_t iSize) noexcept {
  ++_RequestCount;
  if (_Filter && !_Filter(iSize, _pFilterContext)) return nullptr;
  void* pStorage = ::operator new(iSize, std::nothrow);
  // Keeps the call above a real call rather than a jump: the allocation's
  // caller is then this function, whoever asked the funnel, which is how a
  // replaced operator new (a test's, a host's) tells the framework's
  // allocations apart.
  asm volatile("" : : "r"(pStorage) : "memory");
  return pStorage;
}

void ZORFrameworkFree(void* ipStorage) noexcept { ::operator delete(ipStorage); }

ZORAllocationFilter ZORSetAllocationFilter(ZORAllocationFilter iFilter, void* ipContext, void** opPreviousContext) {
  ZORAllocationFilter previous = _Filter;
  if (opPreviousContext) *opPreviousContext = _pFilterContext;
  _Filter = iFilter;
  _pFilterContext = ipContext;
  return previous;
}

unsigned long ZORGetAllocationRequestCount() { return _RequestCount; }
