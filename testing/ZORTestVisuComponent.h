// ZORTestVisuComponent.h
//
// A displayed object for tests of the shading operations: a visu component
// that answers ZORI3DGeoVisu and, as its answer flags choose, the compass 3D
// navigation, a compass 2D representation and the model events.
//
//   ZORTestVisuComponent* pPart = new ZORTestVisuComponent("Part", ZORVisuAnswersAll);
//   ZOR3DPLMBagRep* pBagRep = pPart->MakeNavigationBagRep();    // what GetBagRep gives
//   visuComponents.Append(pPart->AsVisu());                      // the ZORI3DGeoVisu pointer
//   ... call an operation ...
//   pBagRep->GetPLMRenderingStyle(2, index);                     // style set directly
//   pPart->GetNotifications();                                   // or sent as notifications
//   pPart->Get2DRep()->GetStyle();                               // the 2D style applied
//   pPart->Release();
//
// Answers.
// - ZORI3DGeoVisu, always: GetRep and BuildRep give the representation made
//   with MakeRep, or null.
// - ZORIPLMCompassNav3DCompliant (ZORVisuAnswersNav3D): GetBagRep always
//   writes the navigation bag representation (null unless made) and answers
//   the result set for it, S_OK at first; a failing result still writes the
//   representation, so that a caller that does not test the result is seen
//   using it. IsGhosted likewise always writes the flag (SetGhosted) and
//   answers its result.
// - ZORIPLMCompass2DRep (ZORVisuAnswers2DRep): handed out by a
//   ZORPLMCompass2DRep that the component made and holds (Get2DRep), so the
//   holds of that handle land on the 2D representation, not on the component.
// - ZORIModelEvents (ZORVisuAnswersModelEvents): every notification received
//   is recorded.
//
// Every query made on the component is counted per interface, and a probe
// can run at each query, for instance to look at the holds of another
// component at the moment this one is first touched.
//
// Ownership. A new component carries one hold, for its maker. It holds what
// it made (representations, 2D representation) and gives them up when it
// goes. It answers several interfaces, so its pointer converts ambiguously to
// ZORBaseUnknown*: AsUnknown() is the object, AsVisu() the ZORI3DGeoVisu
// pointer that visu component lists hold.
#ifndef ZORTestVisuComponent_H
#define ZORTestVisuComponent_H

#include <functional>
#include <string>
#include <vector>

#include "ZOR3DPLMBagRep.h"
#include "ZORI3DGeoVisu.h"
#include "ZORIModelEvents.h"
#include "ZORIPLMCompassNav3DCompliant.h"
#include "ZORImplementation.h"
#include "ZORPLMCompass2DRep.h"

// Answer flags of a test visu component, to be or-ed. ZORI3DGeoVisu is
// always answered.
enum ZORTestVisuAnswers : unsigned {
  ZORVisuAnswersGeoVisuOnly = 0,
  ZORVisuAnswersNav3D = 1,
  ZORVisuAnswers2DRep = 2,
  ZORVisuAnswersModelEvents = 4,
  ZORVisuAnswersAll = 7,
};

// A notification as the component received it.
struct ZORTestReceivedNotification {
  bool IsStyleModify = false;  // a ZORPLMRenderingStyleModify; the fields below are its values
  ZORBaseUnknown* pObject = nullptr;
  int Kind = -1;
  unsigned int PLMViewMode = 0;
  unsigned int StyleIndex = 0;
};

typedef ZORImplementation<ZORBaseObject, ZORI3DGeoVisu, ZORIPLMCompassNav3DCompliant, ZORIModelEvents>
    ZORTestVisuComponentBase;

class ZORTestVisuComponent : public ZORTestVisuComponentBase {
  ZOR_DECLARE_CLASS(ZORTestVisuComponent)
 public:
  ZORTestVisuComponent(const char* iName, unsigned iAnswers);
  ~ZORTestVisuComponent() override;

  using ZORTestVisuComponentBase::QueryInterface;
  HRESULT QueryInterface(const IID& iIID, void** oppInterface) override;

  // ZORI3DGeoVisu
  ZORRep* BuildRep() override;
  ZORRep* GetRep() override;
  // ZORIPLMCompassNav3DCompliant
  HRESULT IsNavigable(int& oNavigable) override;
  HRESULT GetBagRep(ZOR3DPLMBagRep*& oBagRep) override;
  HRESULT SetGhosted(int iGhosted) override;
  HRESULT IsGhosted(int& oGhosted) override;
  // ZORIModelEvents
  HRESULT SendModelNotification(ZORModelNotification& iNotification) override;

  ZORBaseUnknown* AsUnknown() { return static_cast<ZORBaseObject*>(this); }
  ZORBaseUnknown* AsVisu() { return static_cast<ZORI3DGeoVisu*>(this); }
  const char* GetName() const { return _Name.c_str(); }

  // What GetRep gives: a new plain representation, or a new bag
  // representation with iBag; lent, the component holds it. Null when the
  // framework allocation fails.
  ZORRep* MakeRep(bool iBag);
  // What GetBagRep writes: a new bag representation, lent, the component
  // holds it; null when the allocation fails.
  ZOR3DPLMBagRep* MakeNavigationBagRep();
  // The result of GetBagRep.
  void SetGetBagRepResult(HRESULT iResult) { _GetBagRepResult = iResult; }
  // The result of IsGhosted (the flag is set with SetGhosted).
  void SetIsGhostedResult(HRESULT iResult) { _IsGhostedResult = iResult; }

  // The compass 2D representation, or null without ZORVisuAnswers2DRep.
  ZORPLMCompass2DRep* Get2DRep() const { return _p2DRep; }
  ZORRep* GetOwnRep() const { return _pRep; }
  ZOR3DPLMBagRep* GetNavigationBagRep() const { return _pNavigationBagRep; }

  int GetRepCallCount() const { return _GetRepCalls; }
  int GetBagRepCallCount() const { return _GetBagRepCalls; }
  int GetIsGhostedCallCount() const { return _IsGhostedCalls; }
  const std::vector<ZORTestReceivedNotification>& GetNotifications() const { return _Notifications; }
  // Queries for iIID since the component was made.
  int GetQueryCount(const IID& iIID) const;
  int GetQueryCount() const { return static_cast<int>(_Queries.size()); }

  // Runs at the start of every query (null: none).
  void SetQueryProbe(std::function<void(const IID&)> iProbe) { _QueryProbe = std::move(iProbe); }

 protected:
  bool AnswersInterface(const IID& iIID) const override;

 private:
  std::string _Name;
  unsigned _Answers;
  ZORRep* _pRep = nullptr;
  ZOR3DPLMBagRep* _pNavigationBagRep = nullptr;
  ZORPLMCompass2DRep* _p2DRep = nullptr;
  HRESULT _GetBagRepResult = S_OK;
  HRESULT _IsGhostedResult = S_OK;
  int _Ghosted = 0;
  int _GetRepCalls = 0;
  int _GetBagRepCalls = 0;
  int _IsGhostedCalls = 0;
  std::vector<ZORTestReceivedNotification> _Notifications;
  std::vector<IID> _Queries;
  std::function<void(const IID&)> _QueryProbe;
};

#endif
