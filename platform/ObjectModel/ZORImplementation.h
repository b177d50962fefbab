// ZORImplementation.h
//
// Builds an object that answers several interfaces.
//
//   class ZORMyPart : public ZORImplementation<ZORBaseObject, ZORI3DGeoVisu, ZORIModelEvents> {
//     ZOR_DECLARE_CLASS(ZORMyPart)
//    public:
//     ZORRep* GetRep() override;                        // ZORI3DGeoVisu
//     HRESULT SendModelNotification(...) override;      // ZORIModelEvents
//   };
//
// Each interface brings its own ZORBaseUnknown part, so an interface pointer
// is also a valid ZORBaseUnknown pointer. All of them share the one hold count
// of TBase (a ZORBaseObject or a class derived from it): a hold taken through
// any interface keeps the whole object alive, and GetImpl(0) on any interface
// gives the TBase part.
//
// QueryInterface answers each interface of the list for which
// AnswersInterface() is true (always, unless a class overrides it to make its
// answers depend on its state), then whatever TBase answers.
#ifndef ZORImplementation_H
#define ZORImplementation_H

#include "ZORCxxStandard.h"

#include <utility>

#include "ZORBaseObject.h"

template <class TBase, class... TInterfaces>
class ZORImplementation : public TBase, public TInterfaces... {
 public:
  template <class... TArgs>
  explicit ZORImplementation(TArgs&&... iArgs) : TBase(std::forward<TArgs>(iArgs)...) {}

  HRESULT QueryInterface(const IID& iIID, void** oppInterface) override {
    if (!oppInterface) return E_INVALIDARG;
    *oppInterface = nullptr;
    if (AnswersInterface(iIID)) {
      bool bFound = (AnswerOne<TInterfaces>(iIID, oppInterface) || ...);
      if (bFound) return S_OK;
    }
    return TBase::QueryInterface(iIID, oppInterface);
  }
  ULONG AddRef() override { return TBase::AddRef(); }
  ULONG Release() override { return TBase::Release(); }
  HRESULT GetTypeInfoCount(unsigned int* opCount) override { return TBase::GetTypeInfoCount(opCount); }
  HRESULT GetTypeInfo(unsigned int iIndex, unsigned long iLocale, void** oppTypeInfo) override {
    return TBase::GetTypeInfo(iIndex, iLocale, oppTypeInfo);
  }
  HRESULT GetIDsOfNames(const IID& iIID, char** iNames, unsigned int iCount, unsigned long iLocale,
                        long* opDispIds) override {
    return TBase::GetIDsOfNames(iIID, iNames, iCount, iLocale, opDispIds);
  }
  HRESULT Invoke(long iDispId, const IID& iIID, unsigned long iLocale, unsigned short iFlags, void* ipParams,
                 void* opResult, void* opExceptionInfo, unsigned int* opArgumentError) override {
    return TBase::Invoke(iDispId, iIID, iLocale, iFlags, ipParams, opResult, opExceptionInfo, opArgumentError);
  }
  ZORBaseUnknown* QueryInterface(const char* iInterfaceName) override {
    return static_cast<TBase*>(this)->ZORBaseUnknown::QueryInterface(iInterfaceName);
  }
  const ZORMetaObject* GetMetaObject() const override { return TBase::GetMetaObject(); }
  const char* IsA() const override { return TBase::IsA(); }
  int IsAKindOf(const char* iClassName) const override { return TBase::IsAKindOf(iClassName); }
  ZORBaseUnknown* GetImpl(int iFlag = 0) const override { return TBase::GetImpl(iFlag); }
  void SetImpl(ZORBaseUnknown* ipImplementation) override { TBase::SetImpl(ipImplementation); }
  int IsNull() const override { return TBase::IsNull(); }
  int IsEqual(const ZORBaseUnknown* ipOther) const override { return TBase::IsEqual(ipOther); }
  void ChangeComponentState(int iFromState, int iToState, const void* ipReserved) override {
    TBase::ChangeComponentState(iFromState, iToState, ipReserved);
  }

  using TBase::operator new;
  using TBase::operator delete;
  using TBase::ClassName;
  using TBase::ClassIID;
  using TBase::MetaObject;

 protected:
  // Override to answer an interface of the list only in some states.
  virtual bool AnswersInterface(const IID& iIID) const {
    (void)iIID;
    return true;
  }

 private:
  template <class TInterface>
  bool AnswerOne(const IID& iIID, void** oppInterface) {
    if (iIID != TInterface::ClassIID()) return false;
    TInterface* pInterface = this;
    pInterface->AddRef();
    *oppInterface = static_cast<ZORBaseUnknown*>(pInterface);
    return true;
  }
};

#endif
