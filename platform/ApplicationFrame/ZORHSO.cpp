#include "ZORHSO.h"

ZOR_IMPLEMENT_CLASS(ZORHSO, ZORXSO)

ZORHSO::ZORHSO() = default;
ZORHSO::~ZORHSO() = default;

HRESULT ZORHSO::AddElement(ZORBaseUnknown* ipElement) {
  _History.push_back(Call{AddElementCall, ipElement});
  if (!ipElement) return E_INVALIDARG;
  if (!InsertMember(ipElement)) return S_FALSE;
  ++_OpenAdditions;
  return S_OK;
}

HRESULT ZORHSO::EndAddElements() {
  _History.push_back(Call{EndAddElementsCall, nullptr});
  _OpenAdditions = 0;
  return S_OK;
}

HRESULT ZORHSO::EndRemoveElements() {
  _History.push_back(Call{EndRemoveElementsCall, nullptr});
  _OpenRemovals = 0;
  return S_OK;
}

HRESULT ZORHSO::RemoveAllElements() {
  _History.push_back(Call{RemoveAllElementsCall, nullptr});
  _OpenRemovals += GetSize();
  ClearMembers();
  return S_OK;
}
