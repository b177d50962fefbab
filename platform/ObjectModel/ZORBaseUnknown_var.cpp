/*
 * Implements a handle that owns exactly one hold on a non-null object. Copies take a hold of their
 * own, moves transfer the existing one, and both assignments and the destructor end in Adopt, the
 * one place that releases.
 */
#include "ZORBaseUnknown_var.h"

ZORNullHandleError::ZORNullHandleError() : std::logic_error("null interface handle dereferenced") {}

ZORBaseUnknown_var::ZORBaseUnknown_var(ZORBaseUnknown* ipObject) : _pRef(ipObject) {
  if (_pRef) _pRef->AddRef();
}

ZORBaseUnknown_var::ZORBaseUnknown_var(const ZORBaseUnknown_var& iOther) : _pRef(iOther._pRef) {
  if (_pRef) _pRef->AddRef();
}

ZORBaseUnknown_var::ZORBaseUnknown_var(ZORBaseUnknown_var&& ioOther) noexcept : _pRef(ioOther._pRef) {
  ioOther._pRef = nullptr;
}

ZORBaseUnknown_var& ZORBaseUnknown_var::operator=(const ZORBaseUnknown_var& iOther) {
  // Taken before Adopt releases the old hold: on self-assignment a count of 1 goes to 2 and back
  // to 1, where the reverse order would delete the object.
  if (iOther._pRef) iOther._pRef->AddRef();
  Adopt(iOther._pRef);
  return *this;
}

ZORBaseUnknown_var& ZORBaseUnknown_var::operator=(ZORBaseUnknown_var&& ioOther) noexcept {
  if (this != &ioOther) {
    ZORBaseUnknown* pTaken = ioOther._pRef;
    ioOther._pRef = nullptr;
    Adopt(pTaken);
  }
  return *this;
}

ZORBaseUnknown_var& ZORBaseUnknown_var::operator=(ZORBaseUnknown* ipObject) {
  if (ipObject) ipObject->AddRef();
  Adopt(ipObject);
  return *this;
}

ZORBaseUnknown_var::~ZORBaseUnknown_var() { Adopt(nullptr); }

ZORBaseUnknown* ZORBaseUnknown_var::operator->() const {
  if (!_pRef) ThrowErrorNullVar();
  return _pRef;
}

void ZORBaseUnknown_var::ThrowErrorNullVar() const { throw ZORNullHandleError(); }

void ZORBaseUnknown_var::Adopt(ZORBaseUnknown* ipInterface) {
  ZORBaseUnknown* pOld = _pRef;
  _pRef = ipInterface;
  if (pOld) pOld->Release();
}
