// ZORAllocation.h
//
// The framework's allocation funnel. Every framework object, list or path
// that is created with the class allocation operators takes its storage from
// ZORFrameworkAllocate, which gives null when it cannot allocate. Callers of
// `new` on framework classes therefore test the result.
//
// A host or a test can install one allocation filter: it is asked before
// every allocation and, when it answers false, the allocation gives null.
// The test support builds its fault injector on this hook.
#ifndef ZORAllocation_H
#define ZORAllocation_H

#include "ZORCxxStandard.h"

#include <cstddef>

#include "ZORPlatformExport.h"

// Answers whether the allocation of iSize bytes may go ahead.
typedef bool (*ZORAllocationFilter)(std::size_t iSize, void* ipContext);

// Storage for one framework allocation, or null.
ExportedByZORPlatform void* ZORFrameworkAllocate(std::size_t iSize) noexcept;
// Gives back storage from ZORFrameworkAllocate; null is ignored.
ExportedByZORPlatform void ZORFrameworkFree(void* ipStorage) noexcept;

// Installs a filter (null removes it) and gives back the previous one.
ExportedByZORPlatform ZORAllocationFilter ZORSetAllocationFilter(ZORAllocationFilter iFilter, void* ipContext,
                                                                  void** opPreviousContext = nullptr);

// Number of framework allocations asked for since the process started,
// whether they succeeded or not.
ExportedByZORPlatform unsigned long ZORGetAllocationRequestCount();

#endif
