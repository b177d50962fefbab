// ZORPointerHash.h
//
// The hash of an address for the framework's tables of pointers (the
// pointer set, the object census): every bit of the address changes about
// half of the bits of the result, so that regular addresses (objects 16 to
// 64 bytes or pages apart) spread over a table as random ones would.
//
//   std::size_t slot = ZORHashPointer(pObject) & (capacity - 1);   // a power-of-two table
//
// It is the finalizer of MurmurHash3; it never dereferences the pointer.
#ifndef ZORPointerHash_H
#define ZORPointerHash_H

#include "ZORCxxStandard.h"

#include <cstddef>
#include <cstdint>

inline std::size_t ZORHashPointer(const void* ipPointer) {
  std::uint64_t bits = reinterpret_cast<std::uintptr_t>(ipPointer);
  bits ^= bits >> 33;
  bits *= 0xff51afd7ed558ccdULL;
  bits ^= bits >> 33;
  bits *= 0xc4ceb9fe1a85ec53ULL;
  bits ^= bits >> 33;
  return static_cast<std::size_t>(bits);
}

#endif
