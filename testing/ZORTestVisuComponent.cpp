/*
 * Implements a component whose answers are fixed by its flags and whose calls are recorded for a
 * test to examine. Queries pass through one override that logs them, then go either to the
 * separate 2D representation or to the base class, for which AnswersInterface reads the flags. The
 * representations handed out are lent: the component keeps its hold until they are replaced or it
 * is destroyed.
 */
#include "ZORTestVisuComponent.h"

#include <algorithm>

#include "ZORPLMRenderingStyleModify.h"

ZOR_IMPLEMENT_CLASS(ZORTestVisuComponent, ZORBaseObject)

ZORTestVisuComponent::ZORTestVisuComponent(const char* iName, unsigned iAnswers)
    : _Name(iName ? iName : ""), _Answers(iAnswers) {
  if (_Answers & ZORVisuAnswers2DRep) _p2DRep = new ZORPLMCompass2DRep(iName);
}

ZORTestVisuComponent::~ZORTestVisuComponent() {
  if (_p2DRep) _p2DRep->Release();
  if (_pNavigationBagRep) _pNavigationBagRep->Release();
  if (_pRep) _pRep->Release();
}

HRESULT ZORTestVisuComponent::QueryInterface(const IID& iIID, void** oppInterface) {
  // Logged before the probe runs and before any answer is chosen, so refused queries count and a
  // probe that reads the counts finds the current query included.
  _Queries.push_back(iIID);
  if (_QueryProbe) _QueryProbe(iIID);
  if (iIID == IID_ZORIPLMCompass2DRep) {
    if (!oppInterface) return E_INVALIDARG;
    *oppInterface = nullptr;
    if (!_p2DRep) return E_NOINTERFACE;
    return _p2DRep->QueryInterface(iIID, oppInterface);
  }
  return ZORTestVisuComponentBase::QueryInterface(iIID, oppInterface);
}

// With flags 5 (1 + 4), navigation and model events are answered; 5 & 2 is 0, so the constructor
// made no 2D representation and that query ends in E_NOINTERFACE.
bool ZORTestVisuComponent::AnswersInterface(const IID& iIID) const {
  if (iIID == IID_ZORIPLMCompassNav3DCompliant) return (_Answers & ZORVisuAnswersNav3D) != 0;
  if (iIID == IID_ZORIModelEvents) return (_Answers & ZORVisuAnswersModelEvents) != 0;
  return iIID == IID_ZORI3DGeoVisu;
}

ZORRep* ZORTestVisuComponent::BuildRep() { return _pRep; }

ZORRep* ZORTestVisuComponent::GetRep() {
  ++_GetRepCalls;
  return _pRep;
}

HRESULT ZORTestVisuComponent::IsNavigable(int& oNavigable) {
  oNavigable = 1;
  return S_OK;
}

HRESULT ZORTestVisuComponent::GetBagRep(ZOR3DPLMBagRep*& oBagRep) {
  ++_GetBagRepCalls;
  oBagRep = _pNavigationBagRep;
  return _GetBagRepResult;
}

HRESULT ZORTestVisuComponent::SetGhosted(int iGhosted) {
  _Ghosted = iGhosted;
  return S_OK;
}

HRESULT ZORTestVisuComponent::IsGhosted(int& oGhosted) {
  ++_IsGhostedCalls;
  oGhosted = _Ghosted;
  return _IsGhostedResult;
}

HRESULT ZORTestVisuComponent::SendModelNotification(ZORModelNotification& iNotification) {
  ZORTestReceivedNotification received;
  // A notification of another type is still recorded, with the default values such as Kind -1, so
  // the list's size is the number received. The object pointer is copied without taking a hold.
  if (const ZORPLMRenderingStyleModify* pModify = dynamic_cast<const ZORPLMRenderingStyleModify*>(&iNotification)) {
    received.IsStyleModify = true;
    received.pObject = pModify->GetObject();
    received.Kind = pModify->GetKind();
    received.PLMViewMode = pModify->GetPLMViewMode();
    received.StyleIndex = pModify->GetStyleIndex();
  }
  _Notifications.push_back(received);
  return S_OK;
}

// A second call drops the component's hold on the earlier representation, so a caller that still
// needs that one must have its own hold.
ZORRep* ZORTestVisuComponent::MakeRep(bool iBag) {
  ZORRep* pRep = iBag ? new ZOR3DPLMBagRep(_Name.c_str()) : new ZORRep(_Name.c_str());
  if (_pRep) _pRep->Release();
  _pRep = pRep;
  return pRep;
}

ZOR3DPLMBagRep* ZORTestVisuComponent::MakeNavigationBagRep() {
  ZOR3DPLMBagRep* pBagRep = new ZOR3DPLMBagRep(_Name.c_str());
  if (_pNavigationBagRep) _pNavigationBagRep->Release();
  _pNavigationBagRep = pBagRep;
  return pBagRep;
}

int ZORTestVisuComponent::GetQueryCount(const IID& iIID) const {
  return static_cast<int>(std::count(_Queries.begin(), _Queries.end(), iIID));
}
