// The highlighted set: additions and removals announced in batches, and the
// history of the calls, which never stops a call for lack of memory.
#include "ZORHSO.h"

#include <new>

ZOR_IMPLEMENT_CLASS(ZORHSO, ZORXSO)

ZORHSO::ZORHSO() = default;
ZORHSO::~ZORHSO() = default;

void ZORHSO::Record(CallKind iKind, const ZORBaseUnknown* ipElement) noexcept {
  try {
    _History.push_back(Call{iKind, ipElement});
  } catch (const std::bad_alloc&) {
    ++_LostCallCount;
  }
}

HRESULT ZORHSO::AddElement(ZORBaseUnknown* ipElement) {
  Record(AddElementCall, ipElement);
  if (!ipElement) return E_INVALIDARG;
  try {
    if (!InsertMember(ipElement)) return S_FALSE;
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
  ++_OpenAdditions;
  return S_OK;
}

HRESULT ZORHSO::EndAddElements() {
  Record(EndAddElementsCall, nullptr);
  _OpenAdditions = 0;
  return S_OK;
}

HRESULT ZORHSO::EndRemoveElements() {
  Record(EndRemoveElementsCall, nullptr);
  _OpenRemovals = 0;
  return S_OK;
}

HRESULT ZORHSO::RemoveAllElements() {
  Record(RemoveAllElementsCall, nullptr);
  _OpenRemovals += GetSize();
  ClearMembers();
  return S_OK;
}
