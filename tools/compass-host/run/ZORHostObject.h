// ZORHostObject.h
//
// A product object of the host's scene, as a framework object. It answers
// the interfaces that its scene description gives it:
//
//   ZORI3DGeoVisu                 its representation: a ZORRep, or a
//                                 ZOR3DPLMBagRep that takes PLM styles
//   ZORIPLMCompassNav3DCompliant  its bag representation, ghosted or not
//   ZORIPLMNavRepInstance         a navigation rep instance
//   ZORIImmUITreeNode             a node of the UI tree
//   ZORIPLMCompass2DRep           handed out by its compass 2D representation
//   ZORIModelEvents               style notifications, which it passes on
//                                 to its bag representation
//   ZORINavigateObject            its navigation texts
//
//   ZORHostObject* pPart = ZORHostObject::Create(description);   // one hold, ours; null when out of memory
//   pPart->BuildRep();
//   ...
//   pPart->Release();
//
// The object reads its description from the scene, which must outlive it.
// Its class follows the object's kind (ZORHostProduct, ZORHostAssembly or
// ZORHostPart in ZORHostKindClasses, all kinds of ZORHostObject), so that a sub-path can be cut at
// a class identifier. The object owns its representations (one hold each)
// and gives them up when it is destroyed; nothing it hands out carries a
// hold except what QueryInterface gives.
#ifndef ZORHostObject_H
#define ZORHostObject_H

#include <string>
#include <vector>

#include "scene/model/ZORHostScene.h"
#include "ZORI3DGeoVisu.h"
#include "ZORIImmUITreeNode.h"
#include "ZORIModelEvents.h"
#include "ZORINavigateObject.h"
#include "ZORIPLMCompassNav3DCompliant.h"
#include "ZORIPLMNavRepInstance.h"
#include "ZORImplementation.h"

class ZOR3DPLMBagRep;
class ZORPLMCompass2DRep;
class ZORRep;

class ZORHostObject : public ZORImplementation<ZORBaseObject, ZORI3DGeoVisu, ZORIPLMCompassNav3DCompliant,
                                               ZORIPLMNavRepInstance, ZORIImmUITreeNode, ZORIModelEvents,
                                               ZORINavigateObject> {
  ZOR_DECLARE_CLASS(ZORHostObject)
 public:
  // A new object of the class that the description's kind names, with one
  // hold for the caller, or null when an allocation fails.
  static ZORHostObject* Create(const ZORHostSceneObject& iDescription);

  ~ZORHostObject() override;

  using ZORImplementation::QueryInterface;
  // Answers ZORIPLMCompass2DRep through the object's compass 2D
  // representation; the rest as ZORImplementation does.
  HRESULT QueryInterface(const IID& iIID, void** oppInterface) override;

  // ZORI3DGeoVisu
  ZORRep* BuildRep() override;
  ZORRep* GetRep() override;

  // ZORIPLMCompassNav3DCompliant
  HRESULT IsNavigable(int& oNavigable) override;
  HRESULT GetBagRep(ZOR3DPLMBagRep*& oBagRep) override;
  HRESULT SetGhosted(int iGhosted) override;
  HRESULT IsGhosted(int& oGhosted) override;

  // ZORIModelEvents: a ZORPLMRenderingStyleModify for this object sets its
  // style on the bag representation, as the visualization would.
  HRESULT SendModelNotification(ZORModelNotification& iNotification) override;

  // ZORINavigateObject
  ZORListValZORUnicodeString* GetNavigationTexts() override;

  const std::string& GetName() const { return _Description.Name; }
  const ZORHostSceneObject& GetDescription() const { return _Description; }
  // The bag representation once built, lent; null for other visus.
  ZOR3DPLMBagRep* GetBagRepresentation() const;
  // The compass 2D representation, lent; null when the object has none.
  ZORPLMCompass2DRep* Get2DRep() const { return _p2DRep; }
  int GetNotificationCount() const { return _NotificationCount; }

 protected:
  explicit ZORHostObject(const ZORHostSceneObject& iDescription);
  bool AnswersInterface(const IID& iIID) const override;

 private:
  const ZORHostSceneObject& _Description;
  ZORRep* _pRep = nullptr;
  ZORPLMCompass2DRep* _p2DRep = nullptr;
  int _Ghosted = 0;
  int _NotificationCount = 0;
};

// The classes of the kinds stand in a namespace of their own: their class
// names are what a filter's classId names ("ZORHostProduct"), and the scene
// model's ZORHostProduct (a product and its geometry) is another type of
// the same name, which two definitions in one program would break.
namespace ZORHostKindClasses {

class ZORHostProduct : public ZORHostObject {
  ZOR_DECLARE_CLASS(ZORHostProduct)
 public:
  explicit ZORHostProduct(const ZORHostSceneObject& iDescription) : ZORHostObject(iDescription) {}
};

class ZORHostAssembly : public ZORHostObject {
  ZOR_DECLARE_CLASS(ZORHostAssembly)
 public:
  explicit ZORHostAssembly(const ZORHostSceneObject& iDescription) : ZORHostObject(iDescription) {}
};

class ZORHostPart : public ZORHostObject {
  ZOR_DECLARE_CLASS(ZORHostPart)
 public:
  explicit ZORHostPart(const ZORHostSceneObject& iDescription) : ZORHostObject(iDescription) {}
};

}  // namespace ZORHostKindClasses

// The object behind an interface pointer that a library call handed out, or
// null when it is none of the host's.
ZORHostObject* ZORHostObjectOf(const ZORBaseUnknown* ipInterface);

#endif
