// ZORMetaObject.h
//
// Class identity of framework objects: a class name and the metaobject of the
// base class. IsA() answers the name, IsAKindOf() walks the chain.
//
// A framework class declares itself with ZOR_DECLARE_CLASS in its body and
// ZOR_IMPLEMENT_CLASS in its source file:
//
//   class ZORRep : public ZORBaseObject {
//     ZOR_DECLARE_CLASS(ZORRep)
//     ...
//   };
//   ZOR_IMPLEMENT_CLASS(ZORRep, ZORBaseObject)
#ifndef ZORMetaObject_H
#define ZORMetaObject_H

#include "ZORCxxStandard.h"

#include "ZORPlatformExport.h"

class ExportedByZORPlatform ZORMetaObject {
 public:
  constexpr ZORMetaObject(const char* iName, const ZORMetaObject* ipBase) : _Name(iName), _pBase(ipBase) {}
  const char* GetName() const { return _Name; }
  const ZORMetaObject* GetBase() const { return _pBase; }
  // True when this class is iName or derives from it.
  bool IsKindOf(const char* iName) const;

 private:
  const char* _Name;
  const ZORMetaObject* _pBase;
};

#define ZOR_DECLARE_CLASS(iClass)                               \
 public:                                                        \
  static const char* ClassName() { return #iClass; }            \
  static const ZORMetaObject& MetaObject();                     \
  const ZORMetaObject* GetMetaObject() const override { return &iClass::MetaObject(); } \
                                                                \
 private:

#define ZOR_IMPLEMENT_CLASS(iClass, iBase)                      \
  const ZORMetaObject& iClass::MetaObject() {                   \
    static const ZORMetaObject _Meta(#iClass, &iBase::MetaObject()); \
    return _Meta;                                               \
  }

#endif
