// ZORPLMCompass2DRep.h
//
// A compass 2D representation: the flat drawing of a displayed object in the
// compass. It answers ZORIPLMCompass2DRep and remembers the style it was
// given, so that hosts and tests can read it back.
//
//   ZORPLMCompass2DRep* p2DRep = new ZORPLMCompass2DRep("Part1");  // one hold, ours; null when out of memory
//   p2DRep->ApplyRenderingStyle(ZORGraphicAttributeSet(0xFF041400u, 0xFF800096u));
//   p2DRep->HasStyle();                   // true; GetStyle() is the set applied
//   p2DRep->ResetRenderingStyle();        // HasStyle() false, GetResetCount() 1
//   p2DRep->Release();
//
// An object whose compass drawing this is answers ZORIPLMCompass2DRep by
// handing out this representation's interface (with a hold, as every
// QueryInterface does).
//
// Making one copies its name: for a name that needs storage of its own,
// `new` may throw std::bad_alloc, and then leaves nothing behind. Nothing
// else allocates.
#ifndef ZORPLMCompass2DRep_H
#define ZORPLMCompass2DRep_H

#include "ZORCxxStandard.h"

#include <string>

#include "ZORIPLMCompass2DRep.h"
#include "ZORImplementation.h"

class ExportedByZORPlatform ZORPLMCompass2DRep : public ZORImplementation<ZORBaseObject, ZORIPLMCompass2DRep> {
  ZOR_DECLARE_CLASS(ZORPLMCompass2DRep)
 public:
  explicit ZORPLMCompass2DRep(const char* iName = nullptr);
  ~ZORPLMCompass2DRep() override;

  HRESULT ApplyRenderingStyle(const ZORGraphicAttributeSet& iStyle) override;
  HRESULT ResetRenderingStyle() override;

  const char* GetName() const { return _Name.c_str(); }
  // True from an ApplyRenderingStyle to the next ResetRenderingStyle.
  bool HasStyle() const { return _HasStyle; }
  // The last style applied (kept after a reset, for diagnostics).
  const ZORGraphicAttributeSet& GetStyle() const { return _Style; }
  int GetApplyCount() const { return _ApplyCount; }
  int GetResetCount() const { return _ResetCount; }

 private:
  std::string _Name;
  ZORGraphicAttributeSet _Style;
  bool _HasStyle = false;
  int _ApplyCount = 0;
  int _ResetCount = 0;
};

#endif
