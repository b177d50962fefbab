// ZORBaseObject.h
//
// Implementation root of reference-counted framework objects.
//
// A new object carries one hold, for its maker. AddRef takes one more,
// Release gives one up and deletes the object when none is left. Every live
// object is entered in the object census (ZORObjectCensus.h) from its
// construction to its destruction, so that hosts and tests can list what is
// still alive.
//
//   ZORPathElement* pPath = new ZORPathElement(pRoot);  // one hold, ours
//   if (pPath) { ...; pPath->Release(); }               // deleted here
#ifndef ZORBaseObject_H
#define ZORBaseObject_H

#include "ZORCxxStandard.h"

#include "ZORBaseUnknown.h"

class ExportedByZORPlatform ZORBaseObject : public ZORBaseUnknown {
  ZOR_DECLARE_CLASS(ZORBaseObject)
 public:
  ZORBaseObject();
  ~ZORBaseObject() override;
  ZORBaseObject(const ZORBaseObject&) = delete;
  ZORBaseObject& operator=(const ZORBaseObject&) = delete;

  using ZORBaseUnknown::QueryInterface;
  // Answers IID_ZORBaseUnknown only.
  HRESULT QueryInterface(const IID& iIID, void** oppInterface) override;
  ULONG AddRef() override;
  ULONG Release() override;

  // Current number of holds on the object.
  ULONG GetHoldCount() const { return _HoldCount; }

  // Census links, maintained by the constructor and the destructor.
  ZORBaseObject* GetNextInCensus() const { return _pCensusNext; }

 private:
  friend class ZORObjectCensus;
  ULONG _HoldCount = 1;
  ZORBaseObject* _pCensusPrevious = nullptr;
  ZORBaseObject* _pCensusNext = nullptr;
};

// The implementing object behind any interface pointer, or null.
ExportedByZORPlatform ZORBaseObject* ZORGetBaseObject(const ZORBaseUnknown* ipInterface);

#endif
