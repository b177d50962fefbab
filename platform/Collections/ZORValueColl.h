// ZORValueColl.h
//
// Storage of the framework's 1-based lists of values (strings, handles).
// Entries are held by value: a list of handles holds each entry's object.
//
// RemovePositions removes any set of positions in one pass, where a
// RemovePosition per position would move the later values each time
// (ZORRawColl.h shows its use). A list that runs out of room grows by half.
//
// Out of memory. Append and copying have no way to answer a failure: they
// throw std::bad_alloc and leave the list as it was (a list of handles then
// holds what it held). Nothing else allocates.
#ifndef ZORValueColl_H
#define ZORValueColl_H

#include "ZORCxxStandard.h"

#include <cstddef>
#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "ZORAllocation.h"
#include "ZORCollec.h"
#include "ZORRemovedPositions.h"

template <class TValue>
class ZORValueColl {
 public:
  ZORValueColl() = default;
  virtual ~ZORValueColl() = default;
  ZORValueColl(const ZORValueColl&) = default;
  // Copies aside, then takes the copy: a copy that fails leaves the list.
  ZORValueColl& operator=(const ZORValueColl& iOther) {
    std::vector<TValue> copy(iOther._Values);
    _Values.swap(copy);
    return *this;
  }
  ZORValueColl(ZORValueColl&&) noexcept = default;
  ZORValueColl& operator=(ZORValueColl&&) noexcept = default;

  int Size() const { return static_cast<int>(_Values.size()); }

  TValue& operator[](int iPosition) { return _Values.at(Index(iPosition)); }
  const TValue& operator[](int iPosition) const { return _Values.at(Index(iPosition)); }

  int Append(const TValue& iValue) {
    if (_Values.size() == _Values.capacity()) {
      // The list grows by half; an entry of its own is found again after
      // the move.
      const std::size_t own = IndexOf(&iValue);
      _Values.reserve(_Values.size() + _Values.size() / 2 + 1);
      if (own < _Values.size()) {
        _Values.push_back(_Values[own]);
        return Size();
      }
    }
    _Values.push_back(iValue);
    return Size();
  }

  // Removes one position (its value is destroyed); later values move forward.
  int RemovePosition(int iPosition) {
    if (iPosition < 1 || iPosition > Size()) return 0;
    _Values.erase(_Values.begin() + (iPosition - 1));
    return 1;
  }

  // Removes the marked positions in one pass from the first of them; the
  // kept values keep their order, and marks beyond the list are ignored.
  // Nothing is done when nothing is marked. With DestroyRemovedValues the
  // removed values are destroyed first, from the last marked position to the
  // first, in the order in which RemovePosition calls from the last position
  // to the first would destroy them: on a list of handles, that is the order
  // in which their holds are given up. With RemovedValuesEmptied the caller
  // has emptied them already (a null handle, say) and only the kept values
  // move; a removed value that still holds something is destroyed as the
  // close-up overwrites it. Moving a kept value takes and gives up no hold.
  // Answers the number of positions removed.
  int RemovePositions(const ZORRemovedPositions& iRemoved,
                      ZORCollec::RemovedValues iRemovedValues = ZORCollec::DestroyRemovedValues) {
    if (iRemovedValues == ZORCollec::DestroyRemovedValues)
      for (int mark = iRemoved.Count() - 1; mark >= 0; --mark) {
        const int position = iRemoved.Ascending(mark);
        if (position >= 1 && position <= Size()) _Values[static_cast<std::size_t>(position - 1)] = TValue();
      }
    return ZORRemovedPositionsInternal::CloseUp(_Values, iRemoved);
  }

  void RemoveAll(ZORCollec::MemoryHandling iHandling = ZORCollec::KeepAllocation) {
    if (iHandling == ZORCollec::ReleaseAllocation)
      std::vector<TValue>().swap(_Values);  // gives the storage back
    else
      _Values.clear();
  }

  // Position of the first value equal to iValue at or after iFrom, or 0.
  int Locate(const TValue& iValue, int iFrom = 1) const {
    for (int position = iFrom < 1 ? 1 : iFrom; position <= Size(); ++position)
      if (_Values[static_cast<std::size_t>(position - 1)] == iValue) return position;
    return 0;
  }

  static void* operator new(std::size_t iSize) noexcept { return ZORFrameworkAllocate(iSize); }
  static void operator delete(void* ipStorage) noexcept { ZORFrameworkFree(ipStorage); }

 protected:
  std::vector<TValue> _Values;

 private:
  // The index of the entry at ipEntry when it is one of the list's, or the size.
  std::size_t IndexOf(const TValue* ipEntry) const {
    const std::less<const TValue*> before;
    const TValue* pFirst = _Values.data();
    if (before(ipEntry, pFirst) || !before(ipEntry, pFirst + _Values.size())) return _Values.size();
    return static_cast<std::size_t>(ipEntry - pFirst);
  }
  std::size_t Index(int iPosition) const {
    if (iPosition < 1 || iPosition > Size()) throw std::out_of_range("framework list position out of range");
    return static_cast<std::size_t>(iPosition - 1);
  }
};

#endif
