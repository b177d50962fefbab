// Paths of objects. The chain is an array of held elements, top first; it
// lives in the path itself up to kInlineDepth elements and in storage from
// the allocation funnel beyond, so that no operation needs to throw.
#include "ZORPathElement.h"

#include <cstring>

#include "ZORAllocation.h"

ZOR_IMPLEMENT_CLASS(ZORPathElement, ZORBaseObject)

namespace {
ZORBaseUnknown* Hold(const ZORBaseUnknown* ipElement) {
  ZORBaseUnknown* pElement = const_cast<ZORBaseUnknown*>(ipElement);
  pElement->AddRef();
  return pElement;
}
}  // namespace

ZORPathElement::ZORPathElement(const ZORBaseUnknown* ipElement) {
  if (ipElement) _pElements[_Size++] = Hold(ipElement);
}

ZORPathElement::~ZORPathElement() {
  for (int depth = 0; depth < _Size; ++depth) _pElements[depth]->Release();
  if (_pElements != _InlineElements) ZORFrameworkFree(_pElements);
}

bool ZORPathElement::Reserve(int iSize) {
  if (iSize <= _Capacity) return true;
  int capacity = _Capacity * 2 > iSize ? _Capacity * 2 : iSize;
  auto* pElements = static_cast<ZORBaseUnknown**>(
      ZORFrameworkAllocate(static_cast<std::size_t>(capacity) * sizeof(ZORBaseUnknown*)));
  if (!pElements) return false;
  std::memcpy(pElements, _pElements, static_cast<std::size_t>(_Size) * sizeof(ZORBaseUnknown*));
  if (_pElements != _InlineElements) ZORFrameworkFree(_pElements);
  _pElements = pElements;
  _Capacity = capacity;
  return true;
}

ZORBaseUnknown* ZORPathElement::GetElement(int iDepth) const {
  if (iDepth < 0 || iDepth >= _Size) return nullptr;
  return _pElements[iDepth];
}

void ZORPathElement::InitToTopElement() {
  ++_CursorCalls.InitToTopElement;
  _Cursor = 0;
}

ZORBaseUnknown* ZORPathElement::NextChildElement() {
  ++_CursorCalls.NextChildElement;
  if (_Cursor < 0) _Cursor = 0;
  if (_Cursor >= _Size) {
    _Cursor = _Size;
    return nullptr;
  }
  return _pElements[_Cursor++];
}

void ZORPathElement::InitToLeafElement() {
  ++_CursorCalls.InitToLeafElement;
  _Cursor = _Size - 1;
}

ZORBaseUnknown* ZORPathElement::NextFatherElement() {
  ++_CursorCalls.NextFatherElement;
  if (_Cursor > _Size) _Cursor = _Size;
  if (_Cursor <= 0) {
    _Cursor = -1;
    return nullptr;
  }
  return _pElements[--_Cursor];
}

ZORPathElement* ZORPathElement::Clone() const {
  ZORPathElement* pClone = new ZORPathElement();
  if (!pClone) return nullptr;
  if (!pClone->Reserve(_Size)) {
    pClone->Release();
    return nullptr;
  }
  for (int depth = 0; depth < _Size; ++depth) pClone->_pElements[depth] = Hold(_pElements[depth]);
  pClone->_Size = _Size;
  pClone->_Cursor = _Cursor;
  return pClone;
}

ZORPathElement* ZORPathElement::GetSubPath(const char* const iClassId) const {
  if (!iClassId) return nullptr;
  int lowest = -1;
  for (int depth = 0; depth < _Size; ++depth)
    if (_pElements[depth]->IsAKindOf(iClassId)) lowest = depth;
  if (lowest < 0) return nullptr;
  ZORPathElement* pSubPath = new ZORPathElement();
  if (!pSubPath) return nullptr;
  if (!pSubPath->Reserve(lowest + 1)) {
    pSubPath->Release();
    return nullptr;
  }
  for (int depth = 0; depth <= lowest; ++depth) pSubPath->_pElements[depth] = Hold(_pElements[depth]);
  pSubPath->_Size = lowest + 1;
  return pSubPath;
}

HRESULT ZORPathElement::AddChildElement(const ZORBaseUnknown* ipElement) {
  if (!ipElement) return E_INVALIDARG;
  if (!Reserve(_Size + 1)) return E_OUTOFMEMORY;
  _pElements[_Size++] = Hold(ipElement);
  return S_OK;
}

HRESULT ZORPathElement::AddFatherElement(const ZORBaseUnknown* ipElement, const ZORBaseUnknown* ipChild) {
  if (!ipElement) return E_INVALIDARG;
  int insertAt = 0;
  if (ipChild) {
    insertAt = -1;
    for (int depth = 0; depth < _Size; ++depth)
      if (_pElements[depth] == ipChild) {
        insertAt = depth;
        break;
      }
    if (insertAt < 0) return E_FAIL;
  }
  if (!Reserve(_Size + 1)) return E_OUTOFMEMORY;
  std::memmove(_pElements + insertAt + 1, _pElements + insertAt,
               static_cast<std::size_t>(_Size - insertAt) * sizeof(ZORBaseUnknown*));
  _pElements[insertAt] = Hold(ipElement);
  ++_Size;
  if (_Cursor >= insertAt) ++_Cursor;
  return S_OK;
}

ZORBaseUnknown* ZORPathElement::FindElement(const IID& iIID) {
  for (int depth = _Size - 1; depth >= 0; --depth) {
    void* pFound = nullptr;
    _pElements[depth]->QueryInterface(iIID, &pFound);
    if (pFound) return static_cast<ZORBaseUnknown*>(pFound);
  }
  return nullptr;
}

bool ZORPathElement::HasSameElements(const ZORPathElement& iOther) const {
  if (_Size != iOther._Size) return false;
  for (int depth = 0; depth < _Size; ++depth)
    if (_pElements[depth] != iOther._pElements[depth]) return false;
  return true;
}
