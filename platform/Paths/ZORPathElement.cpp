// Paths of objects. The chain is an array of held elements, top first; it
// lives in the path itself up to kInlineDepth elements, and beyond in a
// block from the allocation funnel with free slots at both ends, so that no
// operation needs to throw and adding at either end is amortised constant.
#include "ZORPathElement.h"

#include <cstring>

#include "ZORAllocation.h"
#include "ZORPathCursorCount.h"

ZOR_IMPLEMENT_CLASS(ZORPathElement, ZORBaseObject)

namespace {
ZORBaseUnknown* Hold(const ZORBaseUnknown* ipElement) {
  ZORBaseUnknown* pElement = const_cast<ZORBaseUnknown*>(ipElement);
  pElement->AddRef();
  return pElement;
}

// Copies pointers only, with no AddRef or Release: the holds pass to the new slots. The two ranges
// must not overlap.
void CopyElements(ZORBaseUnknown** opTo, ZORBaseUnknown* const* ipFrom, int iCount) {
  if (iCount > 0) std::memcpy(opTo, ipFrom, static_cast<std::size_t>(iCount) * sizeof(ZORBaseUnknown*));
}

const ZORPathCursorCalls kNoCalls;
}  // namespace

ZORPathElement::ZORPathElement(const ZORBaseUnknown* ipElement) {
  if (ipElement) _Storage.Inline[_InlineSize++] = Hold(ipElement);
}

ZORPathElement::~ZORPathElement() {
  ZORBaseUnknown** pElements = Elements();
  for (int depth = 0, size = GetSize(); depth < size; ++depth) pElements[depth]->Release();
  if (!IsInline()) ZORFrameworkFree(_Storage.Block.pSlots);
}

void ZORPathElement::SetCursor(int iCursor) {
  if (IsInline())
    _InlineCursor = static_cast<std::int8_t>(iCursor);
  else
    _Storage.Block.Cursor = iCursor;
}

void ZORPathElement::SetSize(int iSize) {
  if (IsInline())
    _InlineSize = static_cast<std::int8_t>(iSize);
  else
    _Storage.Block.Size = iSize;
}

// Size, elements and cursor are read from the old storage before it is overwritten: Inline and
// Block share one union, and _InlineSize decides which of them the accessors use. Nothing changes
// until the allocation has succeeded.
bool ZORPathElement::MoveToBlock(int iFront, int iBack) {
  const int size = GetSize();
  const int capacity = iFront + size + iBack;
  auto* pSlots = static_cast<ZORBaseUnknown**>(
      ZORFrameworkAllocate(static_cast<std::size_t>(capacity) * sizeof(ZORBaseUnknown*)));
  if (!pSlots) return false;
  CopyElements(pSlots + iFront, Elements(), size);
  const int cursor = GetCursorPosition();
  if (!IsInline()) ZORFrameworkFree(_Storage.Block.pSlots);
  _InlineSize = kInBlock;
  _InlineCursor = 0;
  _Storage.Block = ZORBlockChain{pSlots, iFront, size, capacity, cursor};
  return true;
}

bool ZORPathElement::MakeRoom(int iFront, int iBack) {
  const int size = GetSize();
  if (IsInline()) {
    // With iFront of 1 the old top stays in slot 0 as well as slot 1, and the size is unchanged:
    // the caller must overwrite slot 0 and raise the size.
    if (iFront + size + iBack <= kInlineDepth) {
      // Room above the top: the inline elements move down.
      if (iFront > 0)
        std::memmove(_Storage.Inline + iFront, _Storage.Inline, static_cast<std::size_t>(size) * sizeof(ZORBaseUnknown*));
      return true;
    }
    // A new leaf on three inline elements asks for 0 slots in front and 1 + 3 / 2 = 2 behind, a
    // block of 5.
    return MoveToBlock(iFront > 0 ? iFront + size / 2 : 0, iBack > 0 ? iBack + size / 2 : 0);
  }
  const ZORBlockChain& block = _Storage.Block;
  const int front = block.Front;
  const int back = block.Capacity - block.Front - block.Size;
  if (iFront <= front && iBack <= back) return true;
  // The side that ran out gets half the chain's size more than it needs, so
  // that the block grows by half each time; the other side keeps what it
  // had, so that a chain that only grows at one end keeps no room idle at
  // the other.
  const int more = size / 2 + 1;
  // With 5 elements filling 5 slots and a new leaf to add, more is 3 and the back becomes 4, so
  // the new block has 9 slots.
  return MoveToBlock(iFront <= front ? front : iFront + more, iBack <= back ? back : iBack + more);
}

bool ZORPathElement::ReserveExactly(int iSize) {
  // The size stays 0 until the caller has filled the slots and calls SetSize.
  return iSize <= kInlineDepth || MoveToBlock(0, iSize);
}

void ZORPathElement::CountCursorCall(unsigned long ZORPathCursorCalls::*iCall) const {
  ZORPathCursorCount* pCount = ZORPathCursorCount::_pWatching;
  if (pCount && pCount->_pPath == this) ++(pCount->_Calls.*iCall);
}

const ZORPathCursorCalls& ZORPathElement::GetCursorCalls() const {
  ZORPathCursorCount* pCount = ZORPathCursorCount::_pWatching;
  return pCount && pCount->_pPath == this ? pCount->_Calls : kNoCalls;
}

ZORBaseUnknown* ZORPathElement::GetElement(int iDepth) const {
  if (iDepth < 0 || iDepth >= GetSize()) return nullptr;
  return Elements()[iDepth];
}

void ZORPathElement::InitToTopElement() {
  CountCursorCall(&ZORPathCursorCalls::InitToTopElement);
  SetCursor(0);
}

ZORBaseUnknown* ZORPathElement::NextChildElement() {
  CountCursorCall(&ZORPathCursorCalls::NextChildElement);
  const int size = GetSize();
  int cursor = GetCursorPosition();
  // After a father walk has passed the top the cursor is -1; a child walk from there begins at the
  // top element.
  if (cursor < 0) cursor = 0;
  if (cursor >= size) {
    SetCursor(size);
    return nullptr;
  }
  SetCursor(cursor + 1);
  return Elements()[cursor];
}

void ZORPathElement::InitToLeafElement() {
  CountCursorCall(&ZORPathCursorCalls::InitToLeafElement);
  SetCursor(GetSize() - 1);
}

ZORBaseUnknown* ZORPathElement::NextFatherElement() {
  CountCursorCall(&ZORPathCursorCalls::NextFatherElement);
  int cursor = GetCursorPosition();
  // After a child walk has passed the leaf the cursor is Size(), so a father walk from there gives
  // the leaf first.
  if (cursor > GetSize()) cursor = GetSize();
  if (cursor <= 0) {
    SetCursor(-1);
    return nullptr;
  }
  // The step comes before the read: in a chain of three, a cursor of 2 gives depth 1, then depth
  // 0, then null.
  SetCursor(--cursor);
  return Elements()[cursor];
}

ZORPathElement* ZORPathElement::Clone() const {
  ZORPathElement* pClone = new ZORPathElement();
  if (!pClone) return nullptr;
  const int size = GetSize();
  if (!pClone->ReserveExactly(size)) {
    // The clone's size is still 0, so its destructor releases no element.
    pClone->Release();
    return nullptr;
  }
  ZORBaseUnknown* const* pElements = Elements();
  ZORBaseUnknown** pCloneElements = pClone->Elements();
  for (int depth = 0; depth < size; ++depth) pCloneElements[depth] = Hold(pElements[depth]);
  pClone->SetSize(size);
  pClone->SetCursor(GetCursorPosition());
  return pClone;
}

ZORPathElement* ZORPathElement::GetSubPath(const char* const iClassId) const {
  if (!iClassId) return nullptr;
  ZORBaseUnknown* const* pElements = Elements();
  int lowest = -1;
  // The loop does not stop at a match, since a later one is lower: matches at depths 0 and 2 give
  // a sub-path of three elements.
  for (int depth = 0, size = GetSize(); depth < size; ++depth)
    if (pElements[depth]->IsAKindOf(iClassId)) lowest = depth;
  if (lowest < 0) return nullptr;
  ZORPathElement* pSubPath = new ZORPathElement();
  if (!pSubPath) return nullptr;
  if (!pSubPath->ReserveExactly(lowest + 1)) {
    pSubPath->Release();
    return nullptr;
  }
  ZORBaseUnknown** pSubElements = pSubPath->Elements();
  for (int depth = 0; depth <= lowest; ++depth) pSubElements[depth] = Hold(pElements[depth]);
  pSubPath->SetSize(lowest + 1);
  return pSubPath;
}

HRESULT ZORPathElement::AddChildElement(const ZORBaseUnknown* ipElement) {
  if (!ipElement) return E_INVALIDARG;
  if (!MakeRoom(0, 1)) return E_OUTOFMEMORY;
  const int size = GetSize();
  // Elements() is asked for after MakeRoom, which may have moved the chain. A cursor at the old
  // Size() now rests on the new leaf, so a child walk that had ended goes on with it.
  Elements()[size] = Hold(ipElement);
  SetSize(size + 1);
  return S_OK;
}

HRESULT ZORPathElement::AddFatherElement(const ZORBaseUnknown* ipElement, const ZORBaseUnknown* ipChild) {
  if (!ipElement) return E_INVALIDARG;
  const int size = GetSize();
  int insertAt = 0;
  if (ipChild) {
    ZORBaseUnknown* const* pElements = Elements();
    insertAt = -1;
    // The search runs from the top, so an element that occurs twice is matched at its higher
    // place.
    for (int depth = 0; depth < size; ++depth)
      if (pElements[depth] == ipChild) {
        insertAt = depth;
        break;
      }
    if (insertAt < 0) return E_FAIL;
  }
  // Above the top the chain takes the room in front of it; anywhere else
  // the elements below move down by one.
  if (0 == insertAt) {
    if (!MakeRoom(1, 0)) return E_OUTOFMEMORY;
    // Inline, MakeRoom has already moved the elements down; in a block they stay where they are
    // and the chain takes the free slot before them.
    if (IsInline()) {
      _Storage.Inline[0] = Hold(ipElement);
    } else {
      --_Storage.Block.Front;
      Elements()[0] = Hold(ipElement);
    }
  } else {
    if (!MakeRoom(0, 1)) return E_OUTOFMEMORY;
    ZORBaseUnknown** pElements = Elements();
    // The ranges overlap, hence memmove. Inserting at depth 1 of three elements moves two pointers
    // to depths 2 and 3.
    std::memmove(pElements + insertAt + 1, pElements + insertAt,
                 static_cast<std::size_t>(size - insertAt) * sizeof(ZORBaseUnknown*));
    pElements[insertAt] = Hold(ipElement);
  }
  SetSize(size + 1);
  const int cursor = GetCursorPosition();
  // A cursor of -1 stays as it is, and one at the old Size() becomes the new Size().
  if (cursor >= insertAt) SetCursor(cursor + 1);
  return S_OK;
}

ZORBaseUnknown* ZORPathElement::FindElement(const IID& iIID) {
  ZORBaseUnknown** pElements = Elements();
  for (int depth = GetSize() - 1; depth >= 0; --depth) {
    void* pFound = nullptr;
    // The pointer decides, not the result code. The hold that comes with the interface passes to
    // the caller, so none is added here.
    pElements[depth]->QueryInterface(iIID, &pFound);
    if (pFound) return static_cast<ZORBaseUnknown*>(pFound);
  }
  return nullptr;
}

bool ZORPathElement::HasSameElements(const ZORPathElement& iOther) const {
  const int size = GetSize();
  if (size != iOther.GetSize()) return false;
  ZORBaseUnknown* const* pElements = Elements();
  ZORBaseUnknown* const* pOtherElements = iOther.Elements();
  for (int depth = 0; depth < size; ++depth)
    if (pElements[depth] != pOtherElements[depth]) return false;
  return true;
}
