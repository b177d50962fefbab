// ZORINavigateObject.h
//
// Navigation of an object in the product tree: the texts under which the
// object is shown (its name, its instance name, its revision, ...).
//
//   ZORINavigateObject_var spNavigateObject(pElement);
//   if (NULL_var != spNavigateObject) {
//     ZORListValZORUnicodeString* pTexts = spNavigateObject->GetNavigationTexts();
//     if (pTexts) { ...; delete pTexts; }   // the caller owns the list
//   }
#ifndef ZORINavigateObject_H
#define ZORINavigateObject_H

#include "ZORCxxStandard.h"

#include "ZORInterface.h"

class ZORListValZORUnicodeString;

extern ExportedByZORPlatform const IID IID_ZORINavigateObject;

class ExportedByZORPlatform ZORINavigateObject : public ZORBaseUnknown {
  ZOR_DECLARE_INTERFACE(ZORINavigateObject)
 public:
  // A new list of the object's navigation texts, in display order, that the
  // caller deletes with delete; null when the object has none to give or the
  // list cannot be allocated.
  virtual ZORListValZORUnicodeString* GetNavigationTexts() = 0;
};

typedef ZORInterface_var<ZORINavigateObject> ZORINavigateObject_var;

#endif
