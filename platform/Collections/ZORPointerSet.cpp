// ZORPointerSet: an open-addressing set of pointers.
#include "ZORPointerSet.h"

#include <algorithm>
#include <cstdint>

namespace {
constexpr std::size_t kFirstCapacity = 17;

bool IsPrime(std::size_t iNumber) {
  if (iNumber < 2) return false;
  for (std::size_t divisor = 2; divisor * divisor <= iNumber; ++divisor)
    if (0 == iNumber % divisor) return false;
  return true;
}
}  // namespace

bool ZORPointerSet::Insert(const void* ipPointer) {
  if (!ipPointer) return false;
  if (_Slots.empty()) Grow();
  std::size_t slot = FindSlot(ipPointer);
  if (_Slots[slot]) return false;
  if (2 * (_Count + 1) > _Slots.size()) {
    Grow();
    slot = FindSlot(ipPointer);
  }
  _Slots[slot] = ipPointer;
  ++_Count;
  return true;
}

bool ZORPointerSet::Contains(const void* ipPointer) const {
  return ipPointer && !_Slots.empty() && _Slots[FindSlot(ipPointer)];
}

void ZORPointerSet::Clear() {
  std::vector<const void*>().swap(_Slots);
  _Count = 0;
}

void ZORPointerSet::RemoveAll(ZORCollec::MemoryHandling iHandling) {
  if (ZORCollec::ReleaseAllocation == iHandling) {
    Clear();
    return;
  }
  std::fill(_Slots.begin(), _Slots.end(), nullptr);
  _Count = 0;
}

std::size_t ZORPointerSet::FindSlot(const void* ipPointer) const {
  // The address in units of 16 bytes, the allocation grain, modulo a prime:
  // objects made one after the other fall into neighbouring slots, which
  // keeps the lookups of a walk over them in few cache lines, and no spacing
  // of objects by a power of two makes them collide.
  std::size_t slot = (reinterpret_cast<std::uintptr_t>(ipPointer) >> 4) % _Slots.size();
  while (_Slots[slot] && _Slots[slot] != ipPointer)
    if (++slot == _Slots.size()) slot = 0;
  return slot;
}

void ZORPointerSet::Reserve(std::size_t iCount) {
  // At most half full once the iCount members are in.
  if (2 * iCount > _Slots.size()) Rehash(2 * iCount + 1);
}

void ZORPointerSet::Grow() { Rehash(_Slots.empty() ? kFirstCapacity : 2 * _Slots.size() + 1); }

void ZORPointerSet::Rehash(std::size_t iMinCapacity) {
  // The new table is filled aside, so that a failing allocation leaves the
  // set as it was.
  std::size_t capacity = iMinCapacity;
  while (!IsPrime(capacity)) ++capacity;
  ZORPointerSet grown;
  grown._Slots.assign(capacity, nullptr);
  for (const void* pPointer : _Slots)
    if (pPointer) grown._Slots[grown.FindSlot(pPointer)] = pPointer;
  _Slots.swap(grown._Slots);
}
