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
// Out of memory. No operation of a path throws. A path keeps its first
// elements within its own storage (kInlineDepth of them) and takes room for
// deeper chains from the framework's allocation funnel. When storage cannot
// be had: `new` gives null; Clone and GetSubPath give null and leave nothing
// behind; AddChildElement and AddFatherElement answer E_OUTOFMEMORY and
// leave the path as it was, taking no hold. A path takes its hold on an
// element only once the room that keeps it exists.
#ifndef ZORPathElement_H
#define ZORPathElement_H

#include "ZORCxxStandard.h"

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
  static constexpr int kInlineDepth = 8;

  // A path of the one object ipElement (an empty path when it is null).
  explicit ZORPathElement(const ZORBaseUnknown* ipElement = nullptr);
  ~ZORPathElement() override;

  int GetSize() const { return _Size; }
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
  int GetCursorPosition() const { return _Cursor; }
  const ZORPathCursorCalls& GetCursorCalls() const { return _CursorCalls; }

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
  // Makes room for iSize elements; false, with the path unchanged, when the
  // storage cannot be had.
  bool Reserve(int iSize);

  ZORBaseUnknown** _pElements = _InlineElements;
  int _Size = 0;
  int _Capacity = kInlineDepth;
  int _Cursor = 0;
  ZORPathCursorCalls _CursorCalls;
  ZORBaseUnknown* _InlineElements[kInlineDepth];
};

#endif
