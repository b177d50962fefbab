#include "ZORXSO.h"

#include <new>

ZOR_IMPLEMENT_CLASS(ZORXSO, ZORBaseObject)

ZORXSO::ZORXSO() = default;

ZORXSO::~ZORXSO() { ClearMembers(); }

void ZORXSO::InitElementList() { _Cursor = 0; }

ZORBaseUnknown* ZORXSO::NextElement() {
  if (_Cursor < 0 || _Cursor >= GetSize()) {
    _Cursor = GetSize();
    return nullptr;
  }
  return _Members[static_cast<std::size_t>(_Cursor++)];
}

ZORBaseUnknown* ZORXSO::GetMember(int iPosition) const {
  if (iPosition < 0 || iPosition >= GetSize()) return nullptr;
  return _Members[static_cast<std::size_t>(iPosition)];
}

int ZORXSO::Contains(const ZORBaseUnknown* ipObject) const {
  if (!ipObject) return 0;
  return _Implementations.Contains(ipObject->GetImpl(0)) ? 1 : 0;
}

HRESULT ZORXSO::MakeRoom(int iNbMoreMembers) {
  if (iNbMoreMembers < 0) return E_INVALIDARG;
  const std::size_t nbMembers = _Members.size() + static_cast<std::size_t>(iNbMoreMembers);
  try {
    if (nbMembers > _Members.capacity()) _Members.reserve(nbMembers);
    _Implementations.Reserve(nbMembers);
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;  // more room for the members alone changes none of them
  }
  return S_OK;
}

bool ZORXSO::InsertMember(ZORBaseUnknown* ipObject) {
  if (!ipObject) return false;
  // Room for one more member first, so that nothing can fail once the
  // index has it: the members and their index stay in step.
  // The members grow by half, so that no more than a third of the room
  // stands empty.
  if (_Members.size() == _Members.capacity()) _Members.reserve(_Members.size() + _Members.size() / 2 + 1);
  if (!_Implementations.Insert(ipObject->GetImpl(0))) return false;
  _Members.push_back(ipObject);
  ipObject->AddRef();
  return true;
}

void ZORXSO::ClearMembers() {
  // Emptied before the holds go: a member destroyed by its last Release may
  // look at the set again. The room comes back to the set afterwards, unless
  // such a member filled the set anew meanwhile.
  std::vector<ZORBaseUnknown*> members;
  members.swap(_Members);
  _Implementations.RemoveAll(ZORCollec::KeepAllocation);
  _Cursor = 0;
  for (ZORBaseUnknown* pMember : members) pMember->Release();
  members.clear();
  if (_Members.empty()) _Members.swap(members);
}
