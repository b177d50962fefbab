/*
 * Supplies the default behaviour that framework objects inherit. Questions about a class go
 * through the virtual GetMetaObject to a chain of static metaobjects, so a derived class changes
 * the answers by overriding that one method. Storage goes through the allocation funnel, while
 * hold counting and the query by identifier are left to derived classes.
 */
#include "ZORBaseUnknown.h"

#include "ZORAllocation.h"

const IID IID_ZORBaseUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

const ZORMetaObject& ZORBaseUnknown::MetaObject() {
  // Built on the first call, so a derived class's metaobject can ask for its base's during static
  // initialization in any order. The null base ends the chain.
  static const ZORMetaObject _Meta("ZORBaseUnknown", nullptr);
  return _Meta;
}

bool ZORMetaObject::IsKindOf(const char* iName) const {
  if (!iName) return false;
  // Asked for "ZORBaseUnknown", the metaobject of ZORBaseObject fails the first comparison and
  // matches at its base.
  for (const ZORMetaObject* pMeta = this; pMeta; pMeta = pMeta->_pBase)
    if (std::strcmp(pMeta->_Name, iName) == 0) return true;
  return false;
}

HRESULT ZORBaseUnknown::GetTypeInfoCount(unsigned int* opCount) {
  if (opCount) *opCount = 0;
  return E_NOTIMPL;
}

HRESULT ZORBaseUnknown::GetTypeInfo(unsigned int, unsigned long, void** oppTypeInfo) {
  if (oppTypeInfo) *oppTypeInfo = nullptr;
  return E_NOTIMPL;
}

HRESULT ZORBaseUnknown::GetIDsOfNames(const IID&, char**, unsigned int, unsigned long, long*) { return E_NOTIMPL; }

HRESULT ZORBaseUnknown::Invoke(long, const IID&, unsigned long, unsigned short, void*, void*, void*, unsigned int*) {
  return E_NOTIMPL;
}

ZORBaseUnknown* ZORBaseUnknown::QueryInterface(const char*) { return nullptr; }

ZORBaseUnknown::~ZORBaseUnknown() = default;

const ZORMetaObject* ZORBaseUnknown::GetMetaObject() const { return &MetaObject(); }

const char* ZORBaseUnknown::IsA() const { return GetMetaObject()->GetName(); }

int ZORBaseUnknown::IsAKindOf(const char* iClassName) const { return GetMetaObject()->IsKindOf(iClassName) ? 1 : 0; }

ZORBaseUnknown* ZORBaseUnknown::GetImpl(int) const { return const_cast<ZORBaseUnknown*>(this); }

void ZORBaseUnknown::SetImpl(ZORBaseUnknown*) {}

int ZORBaseUnknown::IsNull() const { return 0; }

int ZORBaseUnknown::IsEqual(const ZORBaseUnknown* ipOther) const {
  // Compares implementing objects because two interfaces of one object can have different
  // addresses. A null ipOther gives 0.
  return ipOther && ipOther->GetImpl(0) == GetImpl(0) ? 1 : 0;
}

void ZORBaseUnknown::ChangeComponentState(int, int, const void*) {}

void* ZORBaseUnknown::operator new(std::size_t iSize) noexcept { return ZORFrameworkAllocate(iSize); }

void ZORBaseUnknown::operator delete(void* ipStorage) noexcept { ZORFrameworkFree(ipStorage); }

const char* ZORResultName(HRESULT iResult) {
  switch (iResult) {
    case S_OK: return "S_OK";
    case S_FALSE: return "S_FALSE";
    case E_NOTIMPL: return "E_NOTIMPL";
    case E_NOINTERFACE: return "E_NOINTERFACE";
    case E_FAIL: return "E_FAIL";
    case E_OUTOFMEMORY: return "E_OUTOFMEMORY";
    case E_INVALIDARG: return "E_INVALIDARG";
    default: return "HRESULT";
  }
}
