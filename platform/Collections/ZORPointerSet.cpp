// ZORPointerSet: an open-addressing set of pointers.
#include "ZORPointerSet.h"

#include <cstdint>

namespace {
constexpr std::size_t kFirstCapacity = 16;
constexpr unsigned int kFirstShift = 60;  // 64 - log2(kFirstCapacity)
}  // namespace

bool ZORPointerSet::Insert(const void* ipPointer) {
  if (!ipPointer) return false;
  if (!_Slots.empty() && _Slots[FindSlot(ipPointer)]) return false;
  if (2 * (_Count + 1) > _Slots.size()) Grow();
  _Slots[FindSlot(ipPointer)] = ipPointer;
  ++_Count;
  return true;
}

bool ZORPointerSet::Contains(const void* ipPointer) const {
  return ipPointer && !_Slots.empty() && _Slots[FindSlot(ipPointer)];
}

void ZORPointerSet::Clear() {
  std::vector<const void*>().swap(_Slots);
  _Count = 0;
  _Shift = 64;
}

std::size_t ZORPointerSet::FindSlot(const void* ipPointer) const {
  // Fibonacci hashing: the multiplication spreads the pointer's middle bits,
  // which differ between objects, into the top bits taken here.
  const std::uint64_t hash =
      static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(ipPointer)) * UINT64_C(0x9E3779B97F4A7C15);
  const std::size_t mask = _Slots.size() - 1;
  std::size_t slot = static_cast<std::size_t>(hash >> _Shift);
  while (_Slots[slot] && _Slots[slot] != ipPointer) slot = (slot + 1) & mask;
  return slot;
}

void ZORPointerSet::Grow() {
  // The new table is filled aside, so that a failing allocation leaves the
  // set as it was.
  ZORPointerSet grown;
  grown._Slots.assign(_Slots.empty() ? kFirstCapacity : 2 * _Slots.size(), nullptr);
  grown._Shift = _Slots.empty() ? kFirstShift : _Shift - 1;
  for (const void* pPointer : _Slots)
    if (pPointer) grown._Slots[grown.FindSlot(pPointer)] = pPointer;
  grown._Count = _Count;
  _Slots.swap(grown._Slots);
  _Shift = grown._Shift;
}
