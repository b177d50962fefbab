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
// array of slots (open addressing), a power of two of them, at most three
// quarters full and doubled when needed; Insert throws std::bad_alloc when
// it cannot grow and then leaves the set as it was.
//
// Where a pointer goes. Every bit of the address goes through a 64-bit
// mixer before it picks the pointer's first slot, so that pointers with a
// regular spacing (objects made one after the other, 16 to 64 bytes or pages
// apart, in any order a used heap gives them) spread over the whole table
// as a random choice would. From there a lookup visits the slots 1, 2, 3 ...
// steps further than the one before (first + 1, first + 3, first + 6 ...):
// that sequence reaches every slot of a power-of-two table, and pointers
// whose first slots are neighbours do not share one run of full slots, as
// they would if each went on to the next slot.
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

  // The slots that a lookup of ipPointer visits, member or not: 1 when it
  // is in its first slot or that slot is empty, 0 for null or an empty
  // set. Inserting a pointer that is not a member visits as many. For tests
  // and diagnostics of the spread.
  std::size_t CountProbes(const void* ipPointer) const;

 private:
  // The slot of ipPointer, or the empty slot where it would go; the table
  // is not empty. With opProbeLength, the number of slots visited.
  std::size_t FindSlot(const void* ipPointer, std::size_t* opProbeLength = nullptr) const;
  // Moves the members to a table of the first power of two of slots that
  // holds iCount members.
  void Rehash(std::size_t iCount);

  std::vector<const void*> _Slots;
  std::size_t _Count = 0;
};

#endif
