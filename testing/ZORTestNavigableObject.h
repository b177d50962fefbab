// ZORTestNavigableObject.h
//
// A product object for tests of the operations that walk paths for
// navigation texts or representations. It answers, besides ZORBaseUnknown,
// only the interfaces it is given:
//
//   ZORTestNavigableObject* pPart = new ZORTestNavigableObject("Part");
//   pPart->AnswerNavigation({"Bolt", " M8"});   // ZORINavigateObject with two texts
//   pPart->AnswerVisu("PartRep");                // ZORI3DGeoVisu with a representation
//   ...
//   EXPECT_EQ(1, pPart->GetNavigationTextsCallCount());
//   EXPECT_EQ(0, pPart->GetTextListsAlive());    // every list it gave was deleted
//   pPart->Release();
//
// Navigation: each GetNavigationTexts call gives a new list of the texts
// (owned by the caller), or null when the object was told to give none or
// the list cannot be allocated. The object counts the lists it gave and how
// many of them are still alive, also after it is itself destroyed.
//
// Visualization: the object owns its representation (one hold, given up
// when the object goes); BuildRep and GetRep lend it. AnswerVisu(nullptr)
// answers the interface without a representation.
//
// Every QueryInterface is counted by interface, so a test can tell which
// elements an operation looked at and how often.
//
// Pointers: the object answers several interfaces, so its pointer converts
// ambiguously to ZORBaseUnknown*; AsUnknown() is the pointer that paths and
// sets hold.
#ifndef ZORTestNavigableObject_H
#define ZORTestNavigableObject_H

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "ZORI3DGeoVisu.h"
#include "ZORINavigateObject.h"
#include "ZORImplementation.h"

class ZORRep;

class ZORTestNavigableObject : public ZORImplementation<ZORBaseObject, ZORINavigateObject, ZORI3DGeoVisu> {
  ZOR_DECLARE_CLASS(ZORTestNavigableObject)
 public:
  explicit ZORTestNavigableObject(const char* iName = nullptr);
  ~ZORTestNavigableObject() override;

  const std::string& GetName() const { return _Name; }
  ZORBaseUnknown* AsUnknown() { return static_cast<ZORBaseObject*>(this); }

  // Answers ZORINavigateObject; GetNavigationTexts gives these texts.
  void AnswerNavigation(std::initializer_list<const char*> iTexts);
  // Answers ZORINavigateObject; GetNavigationTexts gives null.
  void AnswerNavigationWithoutTexts();
  // Answers ZORI3DGeoVisu with a new representation of that name, or
  // without one for null.
  void AnswerVisu(const char* iRepName);

  ZORRep* GetOwnRep() const { return _pRep; }

  ZORListValZORUnicodeString* GetNavigationTexts() override;
  ZORRep* BuildRep() override;
  ZORRep* GetRep() override;
  HRESULT QueryInterface(const IID& iIID, void** oppInterface) override;
  using ZORImplementation::QueryInterface;

  // QueryInterface calls for the interface since the object was made.
  int GetQueryCount(const IID& iIID) const;
  int GetNavigationTextsCallCount() const { return _NavigationTextsCalls; }
  int GetRepCallCount() const { return _RepCalls; }
  int GetTextListsGiven() const { return _pLists->Given; }
  int GetTextListsAlive() const { return _pLists->Alive; }

  // Lists given and alive, shared with the lists so that they can be
  // counted after the object is gone.
  struct ListCounts {
    int Given = 0;
    int Alive = 0;
  };

 protected:
  bool AnswersInterface(const IID& iIID) const override;

 private:
  std::string _Name;
  bool _AnswersNavigation = false;
  bool _GivesTexts = false;
  std::vector<std::string> _Texts;
  bool _AnswersVisu = false;
  ZORRep* _pRep = nullptr;
  int _NavigationQueries = 0;
  int _VisuQueries = 0;
  int _OtherQueries = 0;
  int _NavigationTextsCalls = 0;
  int _RepCalls = 0;
  std::shared_ptr<ListCounts> _pLists;
};

#endif
