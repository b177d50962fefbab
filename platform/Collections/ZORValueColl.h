// ZORValueColl.h
//
// Storage of the framework's 1-based lists of values (strings, handles).
// Entries are held by value: a list of handles holds each entry's object.
//
// RemovePositions removes any set of positions in one pass, where a
// RemovePosition per position would move the later values each time
// (ZORRawColl.h shows its use).
//
// Out of memory. Append and copying have no way to answer a failure: they
// throw std::bad_alloc and leave the list as it was (a list of handles then
// holds what it held). Nothing else allocates.
#ifndef ZORValueColl_H
#define ZORValueColl_H

#include "ZORCxxStandard.h"

#include <cstddef>
#include <stdexcept>
#include <utility>
#include <vector>

#include "ZORAllocation.h"
#include "ZORCollec.h"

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
    _Values.push_back(iValue);
    return Size();
  }

  // Removes one position (its value is destroyed); later values move forward.
  int RemovePosition(int iPosition) {
    if (iPosition < 1 || iPosition > Size()) return 0;
    _Values.erase(_Values.begin() + (iPosition - 1));
    return 1;
  }

  // Removes every position p whose flag iRemoved[p - 1] is true, in one
  // pass; the kept values keep their order, and positions beyond the flags
  // are kept. The removed values are destroyed first, from the last
  // position to the first, in the order in which RemovePosition calls from
  // the last position to the first would destroy them: on a list of
  // handles, that is the order in which their holds are given up. Moving a
  // kept value takes and gives up no hold. Answers the number of positions
  // removed.
  int RemovePositions(const std::vector<bool>& iRemoved) {
    const std::size_t nbFlags = iRemoved.size() < _Values.size() ? iRemoved.size() : _Values.size();
    for (std::size_t index = nbFlags; index-- > 0;)
      if (iRemoved[index]) _Values[index] = TValue();
    std::size_t kept = 0;
    for (std::size_t index = 0; index < _Values.size(); ++index) {
      if (index < nbFlags && iRemoved[index]) continue;
      if (kept != index) _Values[kept] = std::move(_Values[index]);
      ++kept;
    }
    const int nbRemoved = static_cast<int>(_Values.size() - kept);
    _Values.erase(_Values.begin() + static_cast<std::ptrdiff_t>(kept), _Values.end());
    return nbRemoved;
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
  std::size_t Index(int iPosition) const {
    if (iPosition < 1 || iPosition > Size()) throw std::out_of_range("framework list position out of range");
    return static_cast<std::size_t>(iPosition - 1);
  }
};

#endif
