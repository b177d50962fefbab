// ZORInterface.h
//
// Declaring framework interfaces.
//
//   extern ExportedByZORPlatform const IID IID_ZORIMyInterface;
//   class ExportedByZORPlatform ZORIMyInterface : public ZORBaseUnknown {
//     ZOR_DECLARE_INTERFACE(ZORIMyInterface)
//    public:
//     virtual HRESULT DoIt() = 0;        // first own operation
//   };
//   typedef ZORInterface_var<ZORIMyInterface> ZORIMyInterface_var;
//
// The interface's own operations follow those of ZORBaseUnknown in the order
// they are declared.
#ifndef ZORInterface_H
#define ZORInterface_H

#include "ZORCxxStandard.h"

#include "ZORBaseUnknown.h"
#include "ZORBaseUnknown_var.h"

#define ZOR_DECLARE_INTERFACE(iInterface)                          \
 public:                                                           \
  static const IID& ClassIID() { return IID_##iInterface; }       \
  static const char* ClassName() { return #iInterface; }          \
                                                                   \
 protected:                                                        \
  iInterface() = default;                                          \
  ~iInterface() override = default;                                \
                                                                   \
 private:

#endif
