/*
 * Ties an object's lifetime to its hold count, from the census entry in the constructor to the
 * deletion in Release.
 */
#include "ZORBaseObject.h"

#include "ZORObjectCensus.h"

ZOR_IMPLEMENT_CLASS(ZORBaseObject, ZORBaseUnknown)

ZORBaseObject::ZORBaseObject() { ZORObjectCensus::Enter(*this); }

ZORBaseObject::~ZORBaseObject() { ZORObjectCensus::Leave(*this); }

HRESULT ZORBaseObject::QueryInterface(const IID& iIID, void** oppInterface) {
  if (!oppInterface) return E_INVALIDARG;
  *oppInterface = nullptr;
  if (iIID != IID_ZORBaseUnknown) return E_NOINTERFACE;
  AddRef();
  *oppInterface = static_cast<ZORBaseUnknown*>(this);
  return S_OK;
}

ULONG ZORBaseObject::AddRef() { return ++_HoldCount; }

ULONG ZORBaseObject::Release() {
  // Kept in a local because _HoldCount no longer exists once the object is deleted.
  const ULONG remaining = --_HoldCount;
  if (remaining == 0) delete this;
  return remaining;
}

ZORBaseObject* ZORGetBaseObject(const ZORBaseUnknown* ipInterface) {
  if (!ipInterface) return nullptr;
  // Gives null when the implementing object does not derive from ZORBaseObject.
  return dynamic_cast<ZORBaseObject*>(ipInterface->GetImpl(0));
}
