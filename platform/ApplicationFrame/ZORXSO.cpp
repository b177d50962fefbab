#include "ZORXSO.h"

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
  return _Implementations.count(ipObject->GetImpl(0)) != 0 ? 1 : 0;
}

bool ZORXSO::InsertMember(ZORBaseUnknown* ipObject) {
  if (!ipObject) return false;
  auto inserted = _Implementations.insert(ipObject->GetImpl(0));
  if (!inserted.second) return false;
  try {
    _Members.push_back(ipObject);
  } catch (...) {
    _Implementations.erase(inserted.first);  // the index names members only
    throw;
  }
  ipObject->AddRef();
  return true;
}

void ZORXSO::ClearMembers() {
  // Emptied before the holds go: a member destroyed by its last Release may
  // look at the set again.
  std::vector<ZORBaseUnknown*> members;
  members.swap(_Members);
  std::unordered_set<const ZORBaseUnknown*>().swap(_Implementations);
  _Cursor = 0;
  for (ZORBaseUnknown* pMember : members) pMember->Release();
}
