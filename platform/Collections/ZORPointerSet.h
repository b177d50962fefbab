// ZORPointerSet.h
//
// A set of pointers for the framework's own indexes (which objects a set of
// objects holds, for instance): membership in constant time, with no
// allocation per member.
//
//   ZORPointerSet members;
//   members.Insert(pObject);     // true: it was not there
//   members.Contains(pObject);   // true
//   found.Reserve(n);            // n insertions to come: one allocation now, none then
//   members.Clear();             // gives the storage back
//   members.RemoveAll(ZORCollec::KeepAllocation);   // or keeps it, for members to come back
//
// The set compares pointers only and owns nothing: it takes no hold and
// never dereferences a pointer. Null is never a member. Storage is one
// array of slots (open addressing, linear probing, a prime number of slots),
// at most half full and doubled when needed; Insert throws std::bad_alloc
// when it cannot grow and then leaves the set as it was.
#ifndef ZORPointerSet_H
#define ZORPointerSet_H

#include "ZORCxxStandard.h"

#include <cstddef>
#include <vector>

#include "ZORCollec.h"
#include "ZORPlatformExport.h"

class ExportedByZORPlatform ZORPointerSet {
 public:
  // Adds ipPointer; false, and nothing changes, when it is a member already
  // or null.
  bool Insert(const void* ipPointer);
  bool Contains(const void* ipPointer) const;
  std::size_t Size() const { return _Count; }
  // Makes room for iCount members, so that inserting up to that many
  // allocates nothing more; throws std::bad_alloc, leaving the set as it
  // was, when it cannot.
  void Reserve(std::size_t iCount);
  // Empties the set and gives its storage back.
  void Clear();
  // Empties the set; with ZORCollec::KeepAllocation it keeps its storage, so
  // that as many members as it had go in again without an allocation, and
  // with ZORCollec::ReleaseAllocation it gives it back, as Clear does.
  void RemoveAll(ZORCollec::MemoryHandling iHandling);

 private:
  // The slot of ipPointer, or the empty slot where it would go; the table
  // is not empty.
  std::size_t FindSlot(const void* ipPointer) const;
  void Grow();
  // Moves the members to a table of the first prime number of slots from
  // iMinCapacity on.
  void Rehash(std::size_t iMinCapacity);

  std::vector<const void*> _Slots;
  std::size_t _Count = 0;
};

#endif
