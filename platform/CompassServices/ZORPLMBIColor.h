// ZORPLMBIColor.h
//
// A customised BI colour: the colour that the BI customization gives to the
// objects of one category, its real colour key, and the style index under
// which the colour stands in each PLM view mode once the compass has built
// its rendering styles.
//
//   ZORPLMBIColor* pColor = new ZORPLMBIColor("BI_Released", 255, 128, 0, 10);  // null when out of memory
//   pCustomization->AddBIColor(0, pColor);   // the customization takes its own hold
//   pColor->Release();                       // ours
//   ...
//   int red, green, blue, transparency;
//   pColor->GetRGBAColorToUse(red, green, blue, transparency);
//   pColor->SetMaterialIndex(0, 3);          // style 3 of view mode 0
//
// A BI colour is a framework object with one hold for its maker. Colours
// belong to the customization manager that lists them; whoever reads them
// from its list borrows them.
//
// A host or a test can make GetRGBAColorToUse or SetMaterialIndex answer a
// failure (SetRGBAColorResult, SetMaterialIndexResult): a failing call then
// writes nothing and records nothing.
//
// Making a colour copies its key: for a key that needs storage of its own,
// `new` may throw std::bad_alloc, and then leaves nothing behind.
#ifndef ZORPLMBIColor_H
#define ZORPLMBIColor_H

#include "ZORCxxStandard.h"

#include "ZORBaseObject.h"
#include "ZORString.h"
#include "ZORVisPLMViewModes.h"

class ExportedByZORPlatform ZORPLMBIColor : public ZORBaseObject {
  ZOR_DECLARE_CLASS(ZORPLMBIColor)
 public:
  // Components on the scale 0 to 255; they are kept as given.
  ZORPLMBIColor(const ZORString& iRealColorKey, int iRed, int iGreen, int iBlue, int iTransparency);
  ~ZORPLMBIColor() override;

  // The colour to use, into the four ints, and S_OK; or the failure set with
  // SetRGBAColorResult, leaving the ints as they were.
  virtual HRESULT GetRGBAColorToUse(int& oRed, int& oGreen, int& oBlue, int& oTransparency);
  // Records iStyleIndex as the colour's style index in the view mode: S_OK;
  // E_INVALIDARG for a view mode out of range; or the failure set with
  // SetMaterialIndexResult (nothing recorded).
  virtual HRESULT SetMaterialIndex(unsigned int iPLMViewMode, int iStyleIndex);
  // The real colour key into oKey; S_OK, or E_OUTOFMEMORY with oKey as it
  // was.
  virtual HRESULT GetRealColorKey(ZORString& oKey);

  void SetRGBAColor(int iRed, int iGreen, int iBlue, int iTransparency);
  // S_OK (the default) or a failure for the next GetRGBAColorToUse calls.
  void SetRGBAColorResult(HRESULT iResult) { _RGBAColorResult = iResult; }
  void SetMaterialIndexResult(HRESULT iResult) { _MaterialIndexResult = iResult; }

  // The style index recorded for the view mode, or -1 when none was (also
  // for a view mode out of range).
  int GetMaterialIndex(unsigned int iPLMViewMode) const;
  const ZORString& GetKey() const { return _RealColorKey; }

 private:
  ZORString _RealColorKey;
  int _Components[4];
  int _MaterialIndexes[ZORVISPLMMAXVIEWMODE];
  HRESULT _RGBAColorResult = S_OK;
  HRESULT _MaterialIndexResult = S_OK;
};

#endif
