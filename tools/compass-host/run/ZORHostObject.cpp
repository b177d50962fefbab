// The host's product objects as framework objects (see ZORHostObject.h).
#include "run/ZORHostObject.h"

#include "ZOR3DPLMBagRep.h"
#include "ZORIPLMCompass2DRep.h"
#include "ZORListValZORUnicodeString.h"
#include "ZORPLMCompass2DRep.h"
#include "ZORPLMRenderingStyleModify.h"
#include "ZORRep.h"

ZOR_IMPLEMENT_CLASS(ZORHostObject, ZORBaseObject)
namespace ZORHostKindClasses {
ZOR_IMPLEMENT_CLASS(ZORHostProduct, ZORHostObject)
ZOR_IMPLEMENT_CLASS(ZORHostAssembly, ZORHostObject)
ZOR_IMPLEMENT_CLASS(ZORHostPart, ZORHostObject)
}  // namespace ZORHostKindClasses

// A part is made after the switch rather than inside it, so a kind value outside the three still
// gives an object.
ZORHostObject* ZORHostObject::Create(const ZORHostSceneObject& iDescription) {
  switch (iDescription.Kind) {
    case ZORHostObjectKind::Product:
      return new ZORHostKindClasses::ZORHostProduct(iDescription);
    case ZORHostObjectKind::Assembly:
      return new ZORHostKindClasses::ZORHostAssembly(iDescription);
    case ZORHostObjectKind::Part:
      break;
  }
  return new ZORHostKindClasses::ZORHostPart(iDescription);
}

ZORHostObject::ZORHostObject(const ZORHostSceneObject& iDescription)
    : _Description(iDescription), _Ghosted(iDescription.Ghosted ? 1 : 0) {
  // Without its 2D representation (out of memory) the object simply does
  // not answer ZORIPLMCompass2DRep.
  if (_Description.Compass2DRep) _p2DRep = new ZORPLMCompass2DRep((_Description.Name + " (2D)").c_str());
}

// Gives back the object's own references with Release instead of deleting, because other holders
// may still have references to the representations.
ZORHostObject::~ZORHostObject() {
  if (_p2DRep) _p2DRep->Release();
  if (_pRep) _pRep->Release();
}

// The 2D representation is a separate object that answers for its own interface, so this request
// is caught before the general lookup. The output is nulled first, so a caller refused with
// E_NOINTERFACE is not left with an old pointer.
HRESULT ZORHostObject::QueryInterface(const IID& iIID, void** oppInterface) {
  if (oppInterface && iIID == IID_ZORIPLMCompass2DRep) {
    *oppInterface = nullptr;
    if (!_p2DRep) return E_NOINTERFACE;
    return _p2DRep->QueryInterface(iIID, oppInterface);
  }
  return ZORImplementation::QueryInterface(iIID, oppInterface);
}

// The answers follow the scene's description, not the current state: an object described with a
// visualization answers IID_ZORI3DGeoVisu even before BuildRep has made its representation.
bool ZORHostObject::AnswersInterface(const IID& iIID) const {
  if (iIID == IID_ZORI3DGeoVisu) return _Description.Visu != ZORHostVisuKind::None;
  if (iIID == IID_ZORIPLMCompassNav3DCompliant) return _Description.Compass3D;
  if (iIID == IID_ZORIPLMNavRepInstance) return _Description.NavRepInstance;
  if (iIID == IID_ZORIImmUITreeNode) return _Description.UITreeNode;
  if (iIID == IID_ZORIModelEvents) return _Description.ModelEvents;
  if (iIID == IID_ZORINavigateObject) return _Description.HasNavigation;
  return false;
}

// Makes the representation on the first call and returns the same one afterwards. An object
// without visualization gets null each time.
ZORRep* ZORHostObject::BuildRep() {
  if (!_pRep) {
    if (_Description.Visu == ZORHostVisuKind::BagRep)
      _pRep = new ZOR3DPLMBagRep(_Description.Name.c_str());
    else if (_Description.Visu == ZORHostVisuKind::Rep)
      _pRep = new ZORRep(_Description.Name.c_str());
  }
  return _pRep;
}

// Does not build: null until BuildRep has made the representation.
ZORRep* ZORHostObject::GetRep() { return _pRep; }

// The static cast rests on BuildRep making a ZOR3DPLMBagRep for exactly this kind; the two tests
// must change together.
ZOR3DPLMBagRep* ZORHostObject::GetBagRepresentation() const {
  if (_Description.Visu != ZORHostVisuKind::BagRep || !_pRep) return nullptr;
  return static_cast<ZOR3DPLMBagRep*>(_pRep);
}

HRESULT ZORHostObject::IsNavigable(int& oNavigable) {
  oNavigable = _Ghosted ? 0 : 1;
  return S_OK;
}

// Succeeds even without a bag representation, so callers must test the pointer and not the result.
HRESULT ZORHostObject::GetBagRep(ZOR3DPLMBagRep*& oBagRep) {
  oBagRep = GetBagRepresentation();
  return S_OK;
}

HRESULT ZORHostObject::SetGhosted(int iGhosted) {
  _Ghosted = iGhosted;
  return S_OK;
}

HRESULT ZORHostObject::IsGhosted(int& oGhosted) {
  oGhosted = _Ghosted;
  return S_OK;
}

// The count goes up before any test, so it includes notifications that are not applied. S_FALSE is
// a success code: a caller must compare with S_OK to know that a style was set.
HRESULT ZORHostObject::SendModelNotification(ZORModelNotification& iNotification) {
  ++_NotificationCount;
  auto* pStyleChange = dynamic_cast<ZORPLMRenderingStyleModify*>(&iNotification);
  if (!pStyleChange || pStyleChange->GetKind() != PLMRSStyleChanged) return S_FALSE;
  // A notification about another object is not ours to apply.
  if (!pStyleChange->GetObject() || !IsEqual(pStyleChange->GetObject())) return S_FALSE;
  ZOR3DPLMBagRep* pBagRep = GetBagRepresentation();
  if (!pBagRep) return S_FALSE;
  pBagRep->SetPLMRenderingStyle(pStyleChange->GetPLMViewMode(), pStyleChange->GetStyleIndex());
  return S_OK;
}

// Makes a new list at each call and keeps no pointer to it, so it is the caller's to free. An
// object without texts gives an empty list, not null.
ZORListValZORUnicodeString* ZORHostObject::GetNavigationTexts() {
  ZORListValZORUnicodeString* pTexts = new ZORListValZORUnicodeString();
  if (!pTexts) return nullptr;
  for (const std::string& text : _Description.NavigationTexts) pTexts->Append(ZORUnicodeString(text.c_str()));
  return pTexts;
}

// The cast is checked at run time, so an interface of an object that is not the host's gives null.
ZORHostObject* ZORHostObjectOf(const ZORBaseUnknown* ipInterface) {
  if (!ipInterface) return nullptr;
  return dynamic_cast<ZORHostObject*>(ZORGetBaseObject(ipInterface));
}
