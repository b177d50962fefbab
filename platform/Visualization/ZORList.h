// ZORList.h
//
// list<T>: the framework's growable array of T pointers, with free slots
// kept at both ends so that items can be added in front and behind without
// moving the others. The visualization collects representation paths in it.
//
//   list<ZORRepPath> repPaths;             // empty, no storage yet
//   ZORPLMCompSimulationUtilities::BuildRepPathFromSelection(pViewer, pPaths, &repPaths);
//   for (int position = 0; position < repPaths.Size(); ++position) {
//     ZORRepPath* pRepPath = repPaths[position];
//     ...
//   }
//   for (int position = 0; position < repPaths.Size(); ++position) delete repPaths[position];
//
// The list stores pointers only: it never copies, deletes or holds the items,
// and its destruction frees only its own storage. Whoever puts an item in
// says who owns it.
//
// Storage: one block of FreeFront + Size + FreeBack pointer slots, allocated
// as an array; the items occupy the Size slots that begin FreeFront slots
// into the block. A list made with a front reserve keeps that many free
// slots in front of its items through every growth. A new list has no
// block: its items pointer is null until the first growth.
//
// Adding behind: AppendIfAbsent(item) appends item unless it is null or
// already in the list, which it searches from the back; AppendNew(item)
// appends an item that cannot be in the list yet (one just created) without
// that search, unless it is null; GrowIfFull() makes room for one more item
// at the back, doubling the room behind the front reserve (1, 2, 4, 8, ...).
// A failure to allocate a larger block throws std::bad_alloc and leaves the
// list as it was. These operations are not part of the framework layer: the
// code that uses them brings their definitions.
#ifndef ZORList_H
#define ZORList_H

#include "ZORCxxStandard.h"

template <class T>
class list {
 public:
  // A list with iFrontReserve free slots kept in front of its items
  // (0 for a negative value).
  explicit list(int iFrontReserve = 0) : _FreeFront(iFrontReserve > 0 ? iFrontReserve : 0) {}
  // Frees the storage; the items are not touched.
  ~list() {
    if (_Items) delete[](_Items - _FreeFront);
  }
  list(const list&) = delete;
  list& operator=(const list&) = delete;

  int Size() const { return _Size; }
  // The item at a 0-based position, or null outside the list.
  T* operator[](int iPosition) const { return iPosition >= 0 && iPosition < _Size ? _Items[iPosition] : nullptr; }

  int GetFreeFront() const { return _FreeFront; }
  int GetFreeBack() const { return _FreeBack; }

  void AppendIfAbsent(T* iItem);
  void AppendNew(T* iItem);
  void GrowIfFull();

 private:
  int _Size = 0;
  int _FreeFront = 0;
  int _FreeBack = 0;
  T** _Items = nullptr;
};

#endif
