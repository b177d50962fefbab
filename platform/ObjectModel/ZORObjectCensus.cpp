// The object census: a count of the live objects, and, while listing is on,
// an open-addressing table of their addresses (mixed as the pointer set
// mixes them, linear probing, at most three quarters full, a removal
// shifting the later members of its run back so that no slot is ever marked
// as removed).
#include "ZORObjectCensus.h"

#include <cstdlib>

#include "ZORBaseObject.h"
#include "ZORPointerHash.h"

namespace {
constexpr std::size_t kFirstCapacity = 1024;

std::size_t _LiveCount = 0;
bool _Listing = false;
const ZORBaseObject** _pSlots = nullptr;  // null while listing is off or nothing was listed yet
std::size_t _Capacity = 0;
std::size_t _Listed = 0;
std::size_t _Unlisted = 0;

std::size_t HomeSlot(const ZORBaseObject* ipObject, std::size_t iCapacity) {
  return ZORHashPointer(ipObject) & (iCapacity - 1);
}

void Place(const ZORBaseObject** iopSlots, std::size_t iCapacity, const ZORBaseObject* ipObject) {
  std::size_t slot = HomeSlot(ipObject, iCapacity);
  while (iopSlots[slot]) slot = (slot + 1) & (iCapacity - 1);
  iopSlots[slot] = ipObject;
}

// Room for one more listed object; false when it cannot be had.
bool MakeRoom() {
  if (4 * (_Listed + 1) <= 3 * _Capacity) return true;
  const std::size_t capacity = _Capacity ? 2 * _Capacity : kFirstCapacity;
  auto* pSlots = static_cast<const ZORBaseObject**>(std::calloc(capacity, sizeof(const ZORBaseObject*)));
  if (!pSlots) return false;
  for (std::size_t slot = 0; slot < _Capacity; ++slot)
    if (_pSlots[slot]) Place(pSlots, capacity, _pSlots[slot]);
  std::free(_pSlots);
  _pSlots = pSlots;
  _Capacity = capacity;
  return true;
}
}  // namespace

std::size_t ZORObjectCensus::GetLiveCount() { return _LiveCount; }

void ZORObjectCensus::StartListing() { _Listing = true; }

void ZORObjectCensus::StopListing() {
  _Listing = false;
  std::free(_pSlots);
  _pSlots = nullptr;
  _Capacity = 0;
  _Listed = 0;
  _Unlisted = 0;
}

bool ZORObjectCensus::IsListing() { return _Listing; }

std::size_t ZORObjectCensus::GetUnlistedCount() { return _Unlisted; }

void ZORObjectCensus::ForEach(const std::function<void(const ZORBaseObject&)>& iVisitor) {
  for (std::size_t slot = 0; slot < _Capacity; ++slot)
    if (_pSlots[slot]) iVisitor(*_pSlots[slot]);
}

void ZORObjectCensus::Enter(const ZORBaseObject& iObject) noexcept {
  ++_LiveCount;
  if (!_Listing) return;
  if (!MakeRoom()) {
    ++_Unlisted;
    return;
  }
  Place(_pSlots, _Capacity, &iObject);
  ++_Listed;
}

void ZORObjectCensus::Leave(const ZORBaseObject& iObject) noexcept {
  --_LiveCount;
  if (!_pSlots) return;
  const std::size_t mask = _Capacity - 1;
  std::size_t slot = HomeSlot(&iObject, _Capacity);
  while (_pSlots[slot] != &iObject) {
    if (!_pSlots[slot]) return;  // made before listing started, or not listed
    slot = (slot + 1) & mask;
  }
  // Each later member of the run that may not stay behind the emptied slot
  // (its home slot does not lie between the two) moves into it.
  std::size_t empty = slot;
  for (std::size_t next = (slot + 1) & mask; _pSlots[next]; next = (next + 1) & mask) {
    const std::size_t home = HomeSlot(_pSlots[next], _Capacity);
    const bool homeBetween = empty <= next ? (empty < home && home <= next) : (empty < home || home <= next);
    if (homeBetween) continue;
    _pSlots[empty] = _pSlots[next];
    empty = next;
  }
  _pSlots[empty] = nullptr;
  --_Listed;
}
