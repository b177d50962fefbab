// ZORBaseUnknown.h
//
// Root of every framework object and interface.
//
// An interface is a class derived from ZORBaseUnknown that adds pure virtual
// operations after the ones below; a pointer to an interface is also a
// pointer to a ZORBaseUnknown. Objects are reference counted: AddRef takes one
// hold, Release gives one up, and the object is deleted when the last hold
// goes. Reference counting itself lives in ZORBaseObject, the implementation
// root (ZORBaseObject.h); objects that answer several interfaces are built
// with ZORImplementation (ZORImplementation.h).
//
// Framework objects are allocated with the class allocation operator below,
// which gives null when the allocation fails (the new-expression then yields
// null and runs no constructor). Every such allocation goes through the
// framework's allocation funnel (ZORAllocation.h).
#ifndef ZORBaseUnknown_H
#define ZORBaseUnknown_H

#include "ZORCxxStandard.h"

#include <new>

#include "ZORMetaObject.h"
#include "ZORTypes.h"

extern ExportedByZORPlatform const IID IID_ZORBaseUnknown;

class ExportedByZORPlatform ZORBaseUnknown {
 public:
  static const IID& ClassIID() { return IID_ZORBaseUnknown; }
  static const char* ClassName() { return "ZORBaseUnknown"; }
  static const ZORMetaObject& MetaObject();

  // Stores a pointer to the interface, with one hold for the caller, in
  // *oppInterface; leaves it null and answers E_NOINTERFACE when the object
  // does not answer the interface.
  virtual HRESULT QueryInterface(const IID& iIID, void** oppInterface) = 0;
  virtual ULONG AddRef() = 0;
  virtual ULONG Release() = 0;

  // Automation entry points: the framework layer has no type library, so
  // these answer E_NOTIMPL.
  virtual HRESULT GetTypeInfoCount(unsigned int* opCount);
  virtual HRESULT GetTypeInfo(unsigned int iIndex, unsigned long iLocale, void** oppTypeInfo);
  virtual HRESULT GetIDsOfNames(const IID& iIID, char** iNames, unsigned int iCount, unsigned long iLocale,
                                long* opDispIds);
  virtual HRESULT Invoke(long iDispId, const IID& iIID, unsigned long iLocale, unsigned short iFlags, void* ipParams,
                         void* opResult, void* opExceptionInfo, unsigned int* opArgumentError);

  // The interface named iInterfaceName, with one hold for the caller, or
  // null. Interfaces are known by identifier only here, so this gives null.
  virtual ZORBaseUnknown* QueryInterface(const char* iInterfaceName);

  virtual ~ZORBaseUnknown();

  virtual const ZORMetaObject* GetMetaObject() const;
  // Class name of the object; the caller does not free it.
  virtual const char* IsA() const;
  // Non-zero when the object's class is iClassName or derives from it.
  virtual int IsAKindOf(const char* iClassName) const;
  // GetImpl(0): the object that implements this interface.
  virtual ZORBaseUnknown* GetImpl(int iFlag = 0) const;
  virtual void SetImpl(ZORBaseUnknown* ipImplementation);
  virtual int IsNull() const;
  // Non-zero when both pointers lead to the same implementing object.
  virtual int IsEqual(const ZORBaseUnknown* ipOther) const;
  virtual void ChangeComponentState(int iFromState, int iToState, const void* ipReserved);

  // Class allocation operators: new gives null when the framework's
  // allocation fails.
  static void* operator new(std::size_t iSize) noexcept;
  static void operator delete(void* ipStorage) noexcept;

 protected:
  ZORBaseUnknown() = default;
  ZORBaseUnknown(const ZORBaseUnknown&) = default;
  ZORBaseUnknown& operator=(const ZORBaseUnknown&) = default;
};

#endif
