// ZORPLMCompListGrowth.h (internal to the library)
//
// The library's code of the framework template list<T> (ZORList.h): append
// unless present, append of a new item, and growth at the back. Included by
// the sources that add to such a list; the definitions are instantiated
// there and, like all of the library's code outside its four classes, are
// not exported.
//
//   list<ZORRepPath> repPaths(2);             // two front slots kept
//   repPaths.AppendIfAbsent(pRepPath);        // block of 2 + 1 slots
//   repPaths.AppendIfAbsent(pRepPath);        // already there: nothing
//   repPaths.AppendNew(new (NULL, NULL, 0) ZORRepPath(NULL));  // no search
//
// AppendIfAbsent compares the item with every item of the list, so filling a
// list of n items with it costs n * n / 2 comparisons; an item that the
// caller has just created cannot be in the list, and AppendNew puts it
// there in constant time (amortised over the doublings of GrowIfFull).
//
// Growth allocates the new block before it changes the list: when the
// allocation throws, the list keeps its items, its block and its counts.
#ifndef ZORPLMCompListGrowth_H
#define ZORPLMCompListGrowth_H

#include <cstddef>

#include "ZORList.h"

template <class T>
void list<T>::AppendIfAbsent(T* iItem) {
  if (NULL == iItem) return;
  for (int position = _Size - 1; position >= 0; --position)
    if (_Items[position] == iItem) return;
  AppendNew(iItem);
}

template <class T>
void list<T>::AppendNew(T* iItem) {
  if (NULL == iItem) return;
  GrowIfFull();
  _Items[_Size] = iItem;
  --_FreeBack;
  ++_Size;
}

template <class T>
void list<T>::GrowIfFull() {
  if (0 != _FreeBack) return;
  int increase = (0 == _Size) ? 1 : _Size;
  std::size_t slotCount =
      static_cast<std::size_t>(_FreeFront) + static_cast<std::size_t>(_Size) + static_cast<std::size_t>(increase);
  T** pBlock = new T*[slotCount]();
  T** pItems = pBlock + _FreeFront;
  for (int position = 0; position < _Size; ++position) pItems[position] = _Items[position];
  // The first growth has no block to give back.
  if (NULL != _Items)
    delete[](_Items - _FreeFront);
  _Items = pItems;
  _FreeBack = increase;
}

#endif
