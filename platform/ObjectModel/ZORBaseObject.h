// ZORBaseObject.h
//
// Implementation root of reference-counted framework objects.
//
// A new object carries one hold, for its maker. AddRef takes one more,
// Release gives one up and deletes the object when none is left. Every live
// object is counted by the object census (ZORObjectCensus.h) from its
// construction to its destruction, and listed there while listing is on, so
// that hosts and tests can tell what is still alive.
//
// An object is 16 bytes: its table of virtual functions and a 32-bit hold
// count. A derived class's first small members go into the 4 bytes after
// the count (a path keeps its size and cursor there).
//
//   ZORPathElement* pPath = new ZORPathElement(pRoot);  // one hold, ours
//   if (pPath) { ...; pPath->Release(); }               // deleted here
#ifndef ZORBaseObject_H
#define ZORBaseObject_H

#include "ZORCxxStandard.h"

#include <cstdint>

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

 private:
  std::uint32_t _HoldCount = 1;
};

// The implementing object behind any interface pointer, or null.
ExportedByZORPlatform ZORBaseObject* ZORGetBaseObject(const ZORBaseUnknown* ipInterface);

#endif
