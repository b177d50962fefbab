// ZORPathElement.h
//
// A path of objects: a chain from a top (root) element down to a leaf, with
// a cursor. The path holds each of its elements (one AddRef each, given up
// when the path is destroyed); a new path carries one hold for its maker.
//
//   ZORPathElement* pPath = new ZORPathElement(pRoot);   // null when out of memory
//   pPath->AddChildElement(pAssembly);                   // root / assembly
//   pPath->AddChildElement(pPart);                       // root / assembly / part
//
//   pPath->InitToTopElement();
//   while (ZORBaseUnknown* pElement = pPath->NextChildElement()) ...  // root, assembly, part
//   pPath->InitToLeafElement();
//   while (ZORBaseUnknown* pElement = pPath->NextFatherElement()) ... // assembly, root
//
// Cursor. The cursor is a position in the chain: 0 is the top element and
// Size()-1 the leaf. InitToTopElement puts it on the top element;
// NextChildElement gives the element under the cursor and moves one step
// down (null once it has passed the leaf). InitToLeafElement puts it on the
// leaf; NextFatherElement moves one step up and gives the element there, so
// the father walk begins at the leaf's father and ends with the top element
// (null after that). Elements are lent: the walk gives no hold.
//
// Other semantics of this framework:
// - AddFatherElement(E, null) puts E above the current top element;
//   AddFatherElement(E, C) puts E directly above the element C.
// - GetSubPath(iClassId) is the chain from the top element down to the
//   lowest element whose class is iClassId or derives from it (IsAKindOf).
// - FindElement(iIID) asks the elements from the leaf up to the top and
//   answers the first that has the interface.
// - Clone() is a new path with the same elements, in the same order, with
//   the same cursor; it is independent of the original.
// Paths that these operations create carry one hold for the caller.
//
// Storage. A path keeps up to kInlineDepth elements within the object (a
// path of three elements is 40 bytes). A deeper chain lives in a block from
// the framework's allocation funnel with room kept at either end: each
// growth makes the block half as large again on the side that ran out, so
// that building a chain of d elements by AddChildElement, or by
// AddFatherElement above the top (as a father walk fed into a new path
// does), costs O(d) in all. Clone and GetSubPath make a block of the exact
// size.
//
// Out of memory. No operation of a path throws. When storage cannot be had:
// `new` gives null; Clone and GetSubPath give null and leave nothing behind;
// AddChildElement and AddFatherElement answer E_OUTOFMEMORY and leave the
// path as it was, taking no hold. A path takes its hold on an element only
// once the room that keeps it exists.
//
// The cursor calls that a path receives are counted only while a
// ZORPathCursorCount (ZORPathCursorCount.h) watches it.
#ifndef ZORPathElement_H
#define ZORPathElement_H

#include "ZORCxxStandard.h"

#include <cstdint>

#include "ZORBaseObject.h"

// Number of calls of each cursor operation that a path received, for
// diagnostics and tests of code that walks paths.
struct ZORPathCursorCalls {
  unsigned long InitToTopElement = 0;
  unsigned long NextChildElement = 0;
  unsigned long InitToLeafElement = 0;
  unsigned long NextFatherElement = 0;
};

class ExportedByZORPlatform ZORPathElement : public ZORBaseObject {
  ZOR_DECLARE_CLASS(ZORPathElement)
 public:
  // Elements that a path keeps without storage of its own.
  static constexpr int kInlineDepth = 3;

  // A path of the one object ipElement (an empty path when it is null).
  explicit ZORPathElement(const ZORBaseUnknown* ipElement = nullptr);
  ~ZORPathElement() override;

  int GetSize() const { return IsInline() ? _InlineSize : _Storage.Block.Size; }
  // The element at a 0-based depth (0 is the top), without a hold; null
  // outside the path.
  ZORBaseUnknown* GetElement(int iDepth) const;
  ZORBaseUnknown* GetTopElement() const { return GetElement(0); }
  ZORBaseUnknown* GetLeafElement() const { return GetElement(GetSize() - 1); }

  void InitToTopElement();
  ZORBaseUnknown* NextChildElement();
  void InitToLeafElement();
  ZORBaseUnknown* NextFatherElement();
  // The cursor's position: 0 after InitToTopElement, Size()-1 after
  // InitToLeafElement, Size() once the child walk has passed the leaf, -1
  // once the father walk has passed the top.
  int GetCursorPosition() const { return IsInline() ? _InlineCursor : _Storage.Block.Cursor; }
  // The calls counted while a ZORPathCursorCount watches this path (all 0
  // when none does).
  const ZORPathCursorCalls& GetCursorCalls() const;

  ZORPathElement* Clone() const;
  ZORPathElement* GetSubPath(const char* const iClassId) const;

  // Adds ipElement as the new leaf. E_INVALIDARG for a null element,
  // E_OUTOFMEMORY when the path cannot grow.
  HRESULT AddChildElement(const ZORBaseUnknown* ipElement);
  // Adds ipElement above ipChild, or above the top element when ipChild is
  // null. E_INVALIDARG for a null element, E_FAIL when ipChild is not in the
  // path, E_OUTOFMEMORY when the path cannot grow. The cursor stays on the
  // element it was on.
  HRESULT AddFatherElement(const ZORBaseUnknown* ipElement, const ZORBaseUnknown* ipChild);

  // The element nearest the leaf that has the interface, as that interface
  // with one hold for the caller, or null.
  ZORBaseUnknown* FindElement(const IID& iIID);

  // Same elements in the same order (pointer identity).
  bool HasSameElements(const ZORPathElement& iOther) const;

 private:
  friend class ZORPathCursorCount;

  // _InlineSize of a path whose chain lives in a block.
  static constexpr std::int8_t kInBlock = -1;

  // A chain in a block: Front free slots, then the Size elements, then
  // Capacity - Front - Size free slots.
  struct ZORBlockChain {
    ZORBaseUnknown** pSlots;
    int Front;
    int Size;
    int Capacity;
    int Cursor;
  };

  bool IsInline() const { return _InlineSize != kInBlock; }
  ZORBaseUnknown* const* Elements() const {
    return IsInline() ? _Storage.Inline : _Storage.Block.pSlots + _Storage.Block.Front;
  }
  ZORBaseUnknown** Elements() { return IsInline() ? _Storage.Inline : _Storage.Block.pSlots + _Storage.Block.Front; }
  void SetCursor(int iCursor);
  void SetSize(int iSize);
  // Makes room for iFront more elements above the top and iBack more below
  // the leaf, keeping at least the room there is; false, with the path
  // unchanged, when the storage cannot be had.
  bool MakeRoom(int iFront, int iBack);
  // Makes an empty path ready for iSize elements without room to spare (a
  // copy rarely grows); false when the storage cannot be had.
  bool ReserveExactly(int iSize);
  // Moves the chain to a block of iFront free slots, the elements and iBack
  // free slots; false, with the path unchanged, when it cannot be had.
  bool MoveToBlock(int iFront, int iBack);
  // Counts one cursor call when this path is watched.
  void CountCursorCall(unsigned long ZORPathCursorCalls::*iCall) const;

  // In the tail of ZORBaseObject: the chain's size and the cursor while
  // the chain is inline.
  std::int8_t _InlineSize = 0;
  std::int8_t _InlineCursor = 0;
  union ZORChainStorage {
    ZORBaseUnknown* Inline[kInlineDepth];
    ZORBlockChain Block;
  } _Storage;
};

#endif
