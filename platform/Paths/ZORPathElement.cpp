#include "ZORPathElement.h"

ZOR_IMPLEMENT_CLASS(ZORPathElement, ZORBaseObject)

namespace {
ZORBaseUnknown* Hold(const ZORBaseUnknown* ipElement) {
  ZORBaseUnknown* pElement = const_cast<ZORBaseUnknown*>(ipElement);
  pElement->AddRef();
  return pElement;
}
}  // namespace

ZORPathElement::ZORPathElement(const ZORBaseUnknown* ipElement) {
  if (ipElement) _Elements.push_back(Hold(ipElement));
}

ZORPathElement::~ZORPathElement() {
  for (ZORBaseUnknown* pElement : _Elements) pElement->Release();
}

ZORBaseUnknown* ZORPathElement::GetElement(int iDepth) const {
  if (iDepth < 0 || iDepth >= GetSize()) return nullptr;
  return _Elements[static_cast<std::size_t>(iDepth)];
}

void ZORPathElement::InitToTopElement() {
  ++_CursorCalls.InitToTopElement;
  _Cursor = 0;
}

ZORBaseUnknown* ZORPathElement::NextChildElement() {
  ++_CursorCalls.NextChildElement;
  if (_Cursor < 0) _Cursor = 0;
  if (_Cursor >= GetSize()) {
    _Cursor = GetSize();
    return nullptr;
  }
  return _Elements[static_cast<std::size_t>(_Cursor++)];
}

void ZORPathElement::InitToLeafElement() {
  ++_CursorCalls.InitToLeafElement;
  _Cursor = GetSize() - 1;
}

ZORBaseUnknown* ZORPathElement::NextFatherElement() {
  ++_CursorCalls.NextFatherElement;
  if (_Cursor > GetSize()) _Cursor = GetSize();
  if (_Cursor <= 0) {
    _Cursor = -1;
    return nullptr;
  }
  return _Elements[static_cast<std::size_t>(--_Cursor)];
}

ZORPathElement* ZORPathElement::Clone() const {
  ZORPathElement* pClone = new ZORPathElement();
  if (!pClone) return nullptr;
  pClone->_Elements.reserve(_Elements.size());
  for (ZORBaseUnknown* pElement : _Elements) pClone->_Elements.push_back(Hold(pElement));
  pClone->_Cursor = _Cursor;
  return pClone;
}

ZORPathElement* ZORPathElement::GetSubPath(const char* const iClassId) const {
  if (!iClassId) return nullptr;
  int lowest = -1;
  for (int depth = 0; depth < GetSize(); ++depth)
    if (_Elements[static_cast<std::size_t>(depth)]->IsAKindOf(iClassId)) lowest = depth;
  if (lowest < 0) return nullptr;
  ZORPathElement* pSubPath = new ZORPathElement();
  if (!pSubPath) return nullptr;
  for (int depth = 0; depth <= lowest; ++depth)
    pSubPath->_Elements.push_back(Hold(_Elements[static_cast<std::size_t>(depth)]));
  return pSubPath;
}

HRESULT ZORPathElement::AddChildElement(const ZORBaseUnknown* ipElement) {
  if (!ipElement) return E_INVALIDARG;
  _Elements.push_back(Hold(ipElement));
  return S_OK;
}

HRESULT ZORPathElement::AddFatherElement(const ZORBaseUnknown* ipElement, const ZORBaseUnknown* ipChild) {
  if (!ipElement) return E_INVALIDARG;
  int insertAt = 0;
  if (ipChild) {
    insertAt = -1;
    for (int depth = 0; depth < GetSize(); ++depth)
      if (_Elements[static_cast<std::size_t>(depth)] == ipChild) {
        insertAt = depth;
        break;
      }
    if (insertAt < 0) return E_FAIL;
  }
  _Elements.insert(_Elements.begin() + insertAt, Hold(ipElement));
  if (_Cursor >= insertAt) ++_Cursor;
  return S_OK;
}

ZORBaseUnknown* ZORPathElement::FindElement(const IID& iIID) {
  for (auto it = _Elements.rbegin(); it != _Elements.rend(); ++it) {
    void* pFound = nullptr;
    (*it)->QueryInterface(iIID, &pFound);
    if (pFound) return static_cast<ZORBaseUnknown*>(pFound);
  }
  return nullptr;
}
