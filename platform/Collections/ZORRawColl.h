// ZORRawColl.h
//
// The storage of the framework's 1-based lists, as a class template over the
// entry type. ZORRawCollPV is the untyped list of pointers; the typed pointer
// lists (ZORListPtrZORBaseUnknown, ...) are the same list over a typed
// pointer, and ZORRawCollint over int.
//
//   ZORListPtrZORBaseUnknown* pList = new ZORListPtrZORBaseUnknown(0);
//   if (pList) { pList->Append(pObject); ... delete pList; }
//
// Pointer lists store pointers only: Append, RemovePosition, RemovePositions,
// RemoveAll and destruction take and give up no hold. Lists allocated with
// `new` take their storage from the framework's allocation funnel, so `new`
// can give null.
//
// Out of memory. Append, Size(n) of the int list, Reserve and copying have no
// way to answer a failure: they throw std::bad_alloc and leave the list as it
// was. After Reserve(n), appending up to n entries in all allocates nothing.
// The room that the constructor reserves is a hint: a list whose room
// cannot be had starts without it, and `new` still gives the list. Nothing
// else allocates.
//
// Growth. A list that runs out of room grows by half, so that no more than a
// third of its room stands empty.
//
// Thinning a list: RemovePosition moves every later entry, so removing k
// positions one by one costs k times the list. RemovePositions removes any
// set of positions in one pass, from the first of them
// (ZORRemovedPositions.h):
//
//   ZORRemovedPositions removed(pList->Size());   // room for a mark per position
//   removed.Mark(position);                       // for each position to go
//   pList->RemovePositions(removed);              // the others close up, in order
#ifndef ZORRawColl_H
#define ZORRawColl_H

#include "ZORCxxStandard.h"

#include <cstddef>
#include <functional>
#include <new>
#include <stdexcept>
#include <vector>

#include "ZORAllocation.h"
#include "ZORCollec.h"
#include "ZORRemovedPositions.h"

template <class TEntry>
class ZORRawColl {
 public:
  // iInitialCapacity reserves room for that many entries, when it can be
  // had; the list is empty.
  explicit ZORRawColl(int iInitialCapacity = 0) {
    if (iInitialCapacity <= 0) return;
    try {
      _Entries.reserve(static_cast<std::size_t>(iInitialCapacity));
    } catch (const std::bad_alloc&) {
    }
  }
  virtual ~ZORRawColl() = default;
  ZORRawColl(const ZORRawColl&) = default;
  ZORRawColl& operator=(const ZORRawColl&) = default;
  ZORRawColl(ZORRawColl&&) noexcept = default;
  ZORRawColl& operator=(ZORRawColl&&) noexcept = default;

  int Size() const { return static_cast<int>(_Entries.size()); }

  TEntry& operator[](int iPosition) { return _Entries.at(Index(iPosition)); }
  const TEntry& operator[](int iPosition) const { return _Entries.at(Index(iPosition)); }

  // Adds at the end; answers the new size.
  int Append(const TEntry& iEntry) {
    if (_Entries.size() == _Entries.capacity()) {
      // The list grows by half; an entry of its own is found again after
      // the move.
      const std::size_t own = IndexOf(&iEntry);
      _Entries.reserve(_Entries.size() + _Entries.size() / 2 + 1);
      if (own < _Entries.size()) {
        _Entries.push_back(_Entries[own]);
        return Size();
      }
    }
    _Entries.push_back(iEntry);
    return Size();
  }

  // Removes one position; later entries move forward by one. Answers 1, or
  // 0 when the position is outside the list.
  int RemovePosition(int iPosition) {
    if (iPosition < 1 || iPosition > Size()) return 0;
    _Entries.erase(_Entries.begin() + (iPosition - 1));
    return 1;
  }

  // Removes the marked positions in one pass from the first of them; the
  // kept entries keep their order, and marks beyond the list are ignored.
  // The list is then what a RemovePosition of each marked position would
  // leave. Nothing is done when nothing is marked. Answers the number of
  // positions removed.
  int RemovePositions(const ZORRemovedPositions& iRemoved) {
    return ZORRemovedPositionsInternal::CloseUp(_Entries, iRemoved);
  }

  void RemoveAll(ZORCollec::MemoryHandling iHandling = ZORCollec::KeepAllocation) {
    if (iHandling == ZORCollec::ReleaseAllocation)
      std::vector<TEntry>().swap(_Entries);  // gives the storage back
    else
      _Entries.clear();
  }

  // Position of the first entry equal to iEntry at or after iFrom, or 0.
  int Locate(const TEntry& iEntry, int iFrom = 1) const {
    for (int position = iFrom < 1 ? 1 : iFrom; position <= Size(); ++position)
      if (_Entries[static_cast<std::size_t>(position - 1)] == iEntry) return position;
    return 0;
  }

  // Room reserved for entries, for tests of the memory-handling values.
  int Capacity() const { return static_cast<int>(_Entries.capacity()); }
  // Makes room for iCount entries in all, so that appending up to that many
  // allocates nothing (RemoveAll with KeepAllocation keeps the room).
  void Reserve(int iCount) {
    if (iCount > 0) _Entries.reserve(static_cast<std::size_t>(iCount));
  }

  static void* operator new(std::size_t iSize) noexcept { return ZORFrameworkAllocate(iSize); }
  static void operator delete(void* ipStorage) noexcept { ZORFrameworkFree(ipStorage); }

 protected:
  std::vector<TEntry> _Entries;

 private:
  // The index of the entry at ipEntry when it is one of the list's, or the size.
  std::size_t IndexOf(const TEntry* ipEntry) const {
    const std::less<const TEntry*> before;
    const TEntry* pFirst = _Entries.data();
    if (before(ipEntry, pFirst) || !before(ipEntry, pFirst + _Entries.size())) return _Entries.size();
    return static_cast<std::size_t>(ipEntry - pFirst);
  }
  std::size_t Index(int iPosition) const {
    if (iPosition < 1 || iPosition > Size()) throw std::out_of_range("framework list position out of range");
    return static_cast<std::size_t>(iPosition - 1);
  }
};

typedef ZORRawColl<void*> ZORRawCollPV;

#endif
