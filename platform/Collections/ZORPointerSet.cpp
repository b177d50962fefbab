// ZORPointerSet: an open-addressing set of pointers, mixed addresses and
// triangular probes over a power-of-two table.
#include "ZORPointerSet.h"

#include <algorithm>

#include "ZORPointerHash.h"

namespace {
constexpr std::size_t kFirstCapacity = 16;

// Whether iCount members fit in iCapacity slots: at most three quarters full.
bool Fits(std::size_t iCount, std::size_t iCapacity) { return 4 * iCount <= 3 * iCapacity; }
}  // namespace

bool ZORPointerSet::Insert(const void* ipPointer) {
  if (!ipPointer) return false;
  if (_Slots.empty()) Rehash(1);
  std::size_t slot = FindSlot(ipPointer);
  if (_Slots[slot]) return false;
  if (!Fits(_Count + 1, _Slots.size())) {
    Rehash(_Count + 1);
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

std::size_t ZORPointerSet::FindSlot(const void* ipPointer, std::size_t* opProbeLength) const {
  const std::size_t mask = _Slots.size() - 1;
  std::size_t slot = ZORHashPointer(ipPointer) & mask;
  std::size_t step = 0;
  // The table is never full, so the walk meets an empty slot.
  while (_Slots[slot] && _Slots[slot] != ipPointer) slot = (slot + ++step) & mask;
  if (opProbeLength) *opProbeLength = step + 1;
  return slot;
}

std::size_t ZORPointerSet::CountProbes(const void* ipPointer) const {
  if (!ipPointer || _Slots.empty()) return 0;
  std::size_t length = 0;
  FindSlot(ipPointer, &length);
  return length;
}

void ZORPointerSet::Reserve(std::size_t iCount) {
  if (_Slots.empty() ? iCount > 0 : !Fits(iCount, _Slots.size())) Rehash(iCount);
}

void ZORPointerSet::Rehash(std::size_t iCount) {
  std::size_t capacity = _Slots.empty() ? kFirstCapacity : _Slots.size();
  while (!Fits(iCount, capacity)) capacity *= 2;
  // The new table is filled aside, so that a failing allocation leaves the
  // set as it was.
  ZORPointerSet grown;
  grown._Slots.assign(capacity, nullptr);
  for (const void* pPointer : _Slots)
    if (pPointer) grown._Slots[grown.FindSlot(pPointer)] = pPointer;
  _Slots.swap(grown._Slots);
}
