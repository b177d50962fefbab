// ZORBaseUnknown_var.h
//
// Interface handles: a local that holds one interface of an object, or null.
//
//   ZORI3DGeoVisu_var spVisu(pObject);   // holds the interface if pObject has it
//   if (NULL_var != spVisu) pRep = spVisu->GetRep();
//   spVisu = pOther;                     // gives up the old interface first
//                                        // destruction gives up the last one
//
// ZORBaseUnknown_var holds any framework object as it is given (one AddRef).
// ZORInterface_var<I> casts: it asks the object for I with QueryInterface and
// keeps what it is given, or null. Dereferencing a null handle calls
// ThrowErrorNullVar, which throws ZORNullHandleError: callers test a handle
// before they use it.
#ifndef ZORBaseUnknown_var_H
#define ZORBaseUnknown_var_H

#include "ZORCxxStandard.h"

#include <stdexcept>

#include "ZORBaseUnknown.h"

// Thrown when a null handle is dereferenced.
class ExportedByZORPlatform ZORNullHandleError : public std::logic_error {
 public:
  ZORNullHandleError();
};

class ExportedByZORPlatform ZORBaseUnknown_var {
 public:
  ZORBaseUnknown_var() = default;
  // Holds ipObject as it is (no interface query).
  ZORBaseUnknown_var(ZORBaseUnknown* ipObject);
  ZORBaseUnknown_var(const ZORBaseUnknown_var& iOther);
  ZORBaseUnknown_var(ZORBaseUnknown_var&& ioOther) noexcept;
  ZORBaseUnknown_var& operator=(const ZORBaseUnknown_var& iOther);
  ZORBaseUnknown_var& operator=(ZORBaseUnknown_var&& ioOther) noexcept;
  ZORBaseUnknown_var& operator=(ZORBaseUnknown* ipObject);
  // Not virtual: a handle is one pointer, and no handle is destroyed
  // through a pointer to a handle of another type.
  ~ZORBaseUnknown_var();

  ZORBaseUnknown* operator->() const;
  operator ZORBaseUnknown*() const { return _pRef; }
  int operator!() const { return _pRef == nullptr; }
  ZORBaseUnknown* GetRef() const { return _pRef; }

  [[noreturn]] void ThrowErrorNullVar() const;

 protected:
  // Gives up the held interface and holds ipInterface, which already
  // carries the hold that the handle keeps.
  void Adopt(ZORBaseUnknown* ipInterface);

  ZORBaseUnknown* _pRef = nullptr;
};

// The null handle, for comparisons: if (NULL_var != spVisu) ...
struct ZORNullVar {};
inline constexpr ZORNullVar NULL_var{};
inline bool operator==(const ZORBaseUnknown_var& iHandle, ZORNullVar) { return !iHandle; }
inline bool operator!=(const ZORBaseUnknown_var& iHandle, ZORNullVar) { return !!iHandle; }
inline bool operator==(ZORNullVar, const ZORBaseUnknown_var& iHandle) { return !iHandle; }
inline bool operator!=(ZORNullVar, const ZORBaseUnknown_var& iHandle) { return !!iHandle; }

template <class TInterface>
class ZORInterface_var : public ZORBaseUnknown_var {
 public:
  ZORInterface_var() = default;
  ZORInterface_var(const ZORBaseUnknown* ipObject) { CastTo(ipObject); }
  ZORInterface_var(const ZORBaseUnknown_var& iHandle) { CastTo(iHandle.GetRef()); }
  ZORInterface_var(const ZORInterface_var& iOther) : ZORBaseUnknown_var(iOther) {}
  ZORInterface_var& operator=(const ZORInterface_var& iOther) {
    ZORBaseUnknown_var::operator=(iOther);
    return *this;
  }
  ZORInterface_var& operator=(const ZORBaseUnknown* ipObject) {
    CastTo(ipObject);
    return *this;
  }
  ZORInterface_var& operator=(const ZORBaseUnknown_var& iHandle) {
    CastTo(iHandle.GetRef());
    return *this;
  }

  // Gives up what the handle held, then holds the TInterface of ipObject, or
  // stays null when ipObject is null or does not answer TInterface.
  void CastTo(const ZORBaseUnknown* ipObject) {
    ZORBaseUnknown* pInterface = nullptr;
    if (ipObject) {
      void* pFound = nullptr;
      const_cast<ZORBaseUnknown*>(ipObject)->QueryInterface(TInterface::ClassIID(), &pFound);
      pInterface = static_cast<ZORBaseUnknown*>(pFound);
    }
    Adopt(pInterface);
  }

  TInterface* operator->() const {
    if (!_pRef) ThrowErrorNullVar();
    return static_cast<TInterface*>(_pRef);
  }
  operator TInterface*() const { return static_cast<TInterface*>(_pRef); }
};

#endif
