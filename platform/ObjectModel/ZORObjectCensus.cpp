// The object census: a count of the live objects, and, while listing is on,
// a table of the 512-byte blocks of memory that hold listed objects, each
// with a bit for every 8-byte place in it (an object, which starts with its
// table pointer, takes at least one place and starts on one).
//
// Objects made one after another mostly share a block, so that listing a
// million of them touches a cache line for several, and the table holds a
// few bytes an object. The blocks are found by their mixed address (linear
// probing, at most three quarters full), so that regular addresses cannot
// form long runs. A block whose last object leaves keeps its entry, for the
// next object made there, until the table is rebuilt: then only blocks that
// hold objects are kept, and the table doubles only if they need it.
#include "ZORObjectCensus.h"

#include <bit>
#include <cstdint>
#include <cstdlib>

#include "ZORBaseObject.h"
#include "ZORPointerHash.h"

namespace {
constexpr std::size_t kFirstCapacity = 256;
constexpr unsigned kBlockShift = 9;  // 512-byte blocks
constexpr unsigned kPlaceShift = 3;  // 8-byte places: 64 to a block
static_assert(alignof(ZORBaseObject) >= (std::size_t(1) << kPlaceShift));

struct ZORCensusBlock {
  // The block's address >> kBlockShift, plus one: zero is an empty slot.
  std::uintptr_t Key;
  std::uint64_t Places;
};

std::size_t _LiveCount = 0;
bool _Listing = false;
ZORCensusBlock* _pSlots = nullptr;  // null while listing is off or nothing was listed yet
std::size_t _Capacity = 0;
std::size_t _Used = 0;  // slots with a block, emptied or not
std::size_t _Unlisted = 0;

std::uintptr_t KeyOf(const ZORBaseObject* ipObject) {
  return (reinterpret_cast<std::uintptr_t>(ipObject) >> kBlockShift) + 1;
}

std::uint64_t PlaceOf(const ZORBaseObject* ipObject) {
  return std::uint64_t(1) << ((reinterpret_cast<std::uintptr_t>(ipObject) >> kPlaceShift) & 63);
}

// The slot of iKey: its own, or the empty slot where it would go.
std::size_t FindSlot(const ZORCensusBlock* ipSlots, std::size_t iCapacity, std::uintptr_t iKey) {
  const std::size_t mask = iCapacity - 1;
  std::size_t slot = ZORHashPointer(reinterpret_cast<const void*>(iKey)) & mask;
  while (ipSlots[slot].Key && ipSlots[slot].Key != iKey) slot = (slot + 1) & mask;
  return slot;
}

bool Fits(std::size_t iUsed, std::size_t iCapacity) { return 4 * iUsed <= 3 * iCapacity; }

// Room for one more block; false when it cannot be had.
bool MakeRoom() {
  if (_Capacity && Fits(_Used + 1, _Capacity)) return true;
  std::size_t holding = 0;
  for (std::size_t slot = 0; slot < _Capacity; ++slot) holding += _pSlots[slot].Places != 0;
  // Emptied blocks go; the table doubles only when the blocks that hold
  // objects would fill more than half of it.
  std::size_t capacity = _Capacity ? _Capacity : kFirstCapacity;
  while (!Fits(2 * (holding + 1), capacity)) capacity *= 2;
  auto* pSlots = static_cast<ZORCensusBlock*>(std::calloc(capacity, sizeof(ZORCensusBlock)));
  if (!pSlots) return false;
  for (std::size_t slot = 0; slot < _Capacity; ++slot)
    if (_pSlots[slot].Places) pSlots[FindSlot(pSlots, capacity, _pSlots[slot].Key)] = _pSlots[slot];
  std::free(_pSlots);
  _pSlots = pSlots;
  _Capacity = capacity;
  _Used = holding;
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
  _Used = 0;
  _Unlisted = 0;
}

bool ZORObjectCensus::IsListing() { return _Listing; }

std::size_t ZORObjectCensus::GetUnlistedCount() { return _Unlisted; }

void ZORObjectCensus::ForEach(const std::function<void(const ZORBaseObject&)>& iVisitor) {
  for (std::size_t slot = 0; slot < _Capacity; ++slot) {
    const std::uintptr_t block = (_pSlots[slot].Key - 1) << kBlockShift;
    for (std::uint64_t places = _pSlots[slot].Places; places; places &= places - 1) {
      const unsigned place = static_cast<unsigned>(std::countr_zero(places));
      iVisitor(*reinterpret_cast<const ZORBaseObject*>(block + (std::uintptr_t(place) << kPlaceShift)));
    }
  }
}

void ZORObjectCensus::Enter(const ZORBaseObject& iObject) noexcept {
  ++_LiveCount;
  if (!_Listing) return;
  const std::uintptr_t key = KeyOf(&iObject);
  if (_pSlots) {
    ZORCensusBlock& block = _pSlots[FindSlot(_pSlots, _Capacity, key)];
    if (block.Key) {
      block.Places |= PlaceOf(&iObject);
      return;
    }
  }
  if (!MakeRoom()) {
    ++_Unlisted;
    return;
  }
  ZORCensusBlock& block = _pSlots[FindSlot(_pSlots, _Capacity, key)];
  block.Key = key;
  block.Places = PlaceOf(&iObject);
  ++_Used;
}

void ZORObjectCensus::Leave(const ZORBaseObject& iObject) noexcept {
  --_LiveCount;
  if (!_pSlots) return;
  // An object made before listing started, or left out, has no place set.
  ZORCensusBlock& block = _pSlots[FindSlot(_pSlots, _Capacity, KeyOf(&iObject))];
  if (block.Key) block.Places &= ~PlaceOf(&iObject);
}
