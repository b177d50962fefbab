// ZORHostNameIndex.h
//
// Finds the position of a name among many, by hash, in a table of eight
// bytes a slot that borrows the names themselves: for a scene's million
// objects it takes a fraction of a map of names, and a lookup reads one
// slot and the one name it points to, mostly.
//
//   ZORHostNameIndex index;
//   auto nameAt = [&](std::size_t iPosition) -> std::string_view { return objects[iPosition].Name; };
//   index.Build(objects.size(), nameAt);
//   long position = index.Find("Bolt", nameAt);   // -1 when no object has that name
//
//   index.Reserve(objects.size());                 // or one name at a time:
//   long earlier = index.Insert(position, nameAt); // the position that had the name first, or -1
//
// Of names given more than once, the first position is kept. The names must
// stay as they were while the index is used: it keeps only their hash and
// position.
#ifndef ZORHostNameIndex_H
#define ZORHostNameIndex_H

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

class ZORHostNameIndex {
 public:
  // Empties the index and makes room for iCount names.
  void Reserve(std::size_t iCount) {
    std::size_t size = 16;
    while (size < 2 * iCount) size *= 2;
    _Slots.assign(size, 0);
    _Mask = size - 1;
  }

  // Adds the name at iPosition, one of the iCount names given to Reserve;
  // answers the position that had that name before, or -1.
  template <typename NameAt>
  long Insert(std::size_t iPosition, const NameAt& iNameAt) {
    std::string_view name = iNameAt(iPosition);
    std::uint64_t hash = Hash(name);
    std::uint64_t tag = Tag(Entry(hash, 0));
    for (std::size_t slot = hash & _Mask;; slot = (slot + 1) & _Mask) {
      std::uint64_t entry = _Slots[slot];
      if (entry == 0) {
        _Slots[slot] = Entry(hash, iPosition);
        return -1;
      }
      if (Tag(entry) == tag && iNameAt(PositionOf(entry)) == name) return static_cast<long>(PositionOf(entry));
    }
  }

  template <typename NameAt>
  void Build(std::size_t iCount, const NameAt& iNameAt) {
    Reserve(iCount);
    for (std::size_t position = 0; position < iCount; ++position) Insert(position, iNameAt);
  }

  template <typename NameAt>
  long Find(std::string_view iName, const NameAt& iNameAt) const {
    if (_Slots.empty()) return -1;
    std::uint64_t hash = Hash(iName);
    std::uint64_t tag = Tag(Entry(hash, 0));
    for (std::size_t slot = hash & _Mask;; slot = (slot + 1) & _Mask) {
      std::uint64_t entry = _Slots[slot];
      if (entry == 0) return -1;
      if (Tag(entry) == tag && iNameAt(PositionOf(entry)) == iName) return static_cast<long>(PositionOf(entry));
    }
  }

 private:
  // A slot: the upper half of the name's hash, and its position plus one
  // (0: an empty slot).
  static std::uint64_t Hash(std::string_view iName) { return std::hash<std::string_view>()(iName); }
  static std::uint64_t Entry(std::uint64_t iHash, std::size_t iPosition) {
    return (iHash & 0xFFFFFFFF00000000ULL) | (static_cast<std::uint64_t>(iPosition) + 1);
  }
  static std::uint64_t Tag(std::uint64_t iEntry) { return iEntry >> 32; }
  static std::size_t PositionOf(std::uint64_t iEntry) { return static_cast<std::size_t>(iEntry & 0xFFFFFFFFULL) - 1; }

  std::vector<std::uint64_t> _Slots;
  std::size_t _Mask = 0;
};

#endif
