// ZORRemovedPositions.h
//
// The positions to remove from one or more parallel 1-based lists in one
// pass (RemovePositions of ZORRawColl.h and ZORValueColl.h), as a sorted
// list of the positions themselves: a removal that marks nothing does
// nothing, and one that marks few starts at the first of them.
//
//   ZORRemovedPositions removed(pList->Size());      // room for every mark: marking cannot fail
//   for (int position = pList->Size(); position >= 1; --position)
//     if (Goes(position)) removed.Mark(position);    // from the last to the first, or the other way
//   pList->RemovePositions(removed);                 // the others close up, in order
//
// Positions are marked in one direction, each once: from the last position
// to the first, as a walk that gives up holds in that order meets them, or
// from the first to the last. A mark against that direction, or the same
// position twice, throws std::invalid_argument and marks nothing. The
// constructor reserves room for its count of marks (std::bad_alloc when it
// cannot), so that marking up to that many allocates nothing; beyond it,
// Mark may throw std::bad_alloc, marking nothing.
#ifndef ZORRemovedPositions_H
#define ZORRemovedPositions_H

#include "ZORCxxStandard.h"

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <utility>
#include <vector>

class ZORRemovedPositions {
 public:
  explicit ZORRemovedPositions(int iMostMarks = 0) {
    if (iMostMarks > 0) _Positions.reserve(static_cast<std::size_t>(iMostMarks));
  }

  void Mark(int iPosition) {
    if (!_Positions.empty()) {
      const int last = _Positions.back();
      const bool decreasing = _Positions.size() > 1 ? _Positions.front() > last : iPosition < last;
      if (iPosition == last || (iPosition < last) != decreasing)
        throw std::invalid_argument("removed positions must be marked in one direction, each once");
    }
    _Positions.push_back(iPosition);
  }

  bool IsEmpty() const { return _Positions.empty(); }
  int Count() const { return static_cast<int>(_Positions.size()); }
  // The i-th smallest position, 0 <= i < Count().
  int Ascending(int iIndex) const {
    const std::size_t index = static_cast<std::size_t>(iIndex);
    return IsDecreasing() ? _Positions[_Positions.size() - 1 - index] : _Positions[index];
  }
  // Forgets the marks, keeping the room.
  void Clear() { _Positions.clear(); }

 private:
  bool IsDecreasing() const { return _Positions.size() > 1 && _Positions.front() > _Positions.back(); }

  std::vector<int> _Positions;
};

namespace ZORRemovedPositionsInternal {
// Closes ioEntries (a list's 1-based positions over a vector) up over the
// marked positions that lie within it: each run of kept entries between two
// marks moves forward once, from the first mark on, and the tail is
// dropped. What stands at a removed position is overwritten or dropped.
// Answers the number of positions removed.
template <class TEntry>
int CloseUp(std::vector<TEntry>& ioEntries, const ZORRemovedPositions& iRemoved) {
  const int size = static_cast<int>(ioEntries.size());
  int first = 0;
  int end = iRemoved.Count();
  while (first < end && iRemoved.Ascending(first) < 1) ++first;
  while (end > first && iRemoved.Ascending(end - 1) > size) --end;
  if (first == end) return 0;
  const auto begin = ioEntries.begin();
  auto write = begin + (iRemoved.Ascending(first) - 1);
  for (int mark = first; mark < end; ++mark) {
    // The kept entries after this mark, up to the next one.
    const auto keptFrom = begin + iRemoved.Ascending(mark);
    const auto keptTo = mark + 1 < end ? begin + (iRemoved.Ascending(mark + 1) - 1) : ioEntries.end();
    write = std::move(keptFrom, keptTo, write);
  }
  ioEntries.erase(write, ioEntries.end());
  return end - first;
}
}  // namespace ZORRemovedPositionsInternal

#endif
