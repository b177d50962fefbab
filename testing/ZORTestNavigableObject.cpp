/*
 * Gives tests an object whose interfaces are switched on separately and whose calls are counted.
 * The Answer methods set the flags that AnswersInterface reads and the data that later calls hand
 * out. A text list belongs to the caller, but its counts sit in a block shared by the object and
 * its lists, so a list deleted after the object still has a valid count to lower.
 */
#include "ZORTestNavigableObject.h"

#include "ZORListValZORUnicodeString.h"
#include "ZORRep.h"

ZOR_IMPLEMENT_CLASS(ZORTestNavigableObject, ZORBaseObject)

namespace {
// A list of navigation texts that tells its maker when it is deleted.
class ZORTestCountedTextList : public ZORListValZORUnicodeString {
 public:
  explicit ZORTestCountedTextList(std::shared_ptr<ZORTestNavigableObject::ListCounts> ipCounts)
      : _pCounts(std::move(ipCounts)) {
    ++_pCounts->Given;
    ++_pCounts->Alive;
  }
  ~ZORTestCountedTextList() override { --_pCounts->Alive; }

 private:
  std::shared_ptr<ZORTestNavigableObject::ListCounts> _pCounts;
};
}  // namespace

ZORTestNavigableObject::ZORTestNavigableObject(const char* iName)
    : _Name(iName ? iName : ""), _pLists(std::make_shared<ListCounts>()) {}

ZORTestNavigableObject::~ZORTestNavigableObject() {
  if (_pRep) _pRep->Release();
}

void ZORTestNavigableObject::AnswerNavigation(std::initializer_list<const char*> iTexts) {
  _AnswersNavigation = true;
  _GivesTexts = true;
  // Copies the characters, so the caller's strings need not outlive the call. No text may be null,
  // and a second call replaces the earlier texts.
  _Texts.assign(iTexts.begin(), iTexts.end());
}

void ZORTestNavigableObject::AnswerNavigationWithoutTexts() {
  _AnswersNavigation = true;
  _GivesTexts = false;
  _Texts.clear();
}

void ZORTestNavigableObject::AnswerVisu(const char* iRepName) {
  _AnswersVisu = true;
  // Gives up the object's hold on the earlier representation before its pointer is overwritten.
  // The new one keeps the hold it was made with until the next call or the destructor.
  if (_pRep) _pRep->Release();
  _pRep = iRepName ? new ZORRep(iRepName) : nullptr;
}

ZORListValZORUnicodeString* ZORTestNavigableObject::GetNavigationTexts() {
  ++_NavigationTextsCalls;
  // The call is already counted here, so an object without texts shows one call but no list given.
  if (!_GivesTexts) return nullptr;
  // Deleted when a text cannot be had: the list is only given once full.
  std::unique_ptr<ZORTestCountedTextList> pList(new ZORTestCountedTextList(_pLists));
  if (!pList) return nullptr;
  for (const std::string& text : _Texts) pList->Append(ZORUnicodeString(text.c_str()));
  return pList.release();
}

ZORRep* ZORTestNavigableObject::BuildRep() {
  // Shares its counter with GetRep: one call of each makes GetRepCallCount 2. The pointer is lent
  // without an added hold.
  ++_RepCalls;
  return _pRep;
}

ZORRep* ZORTestNavigableObject::GetRep() {
  ++_RepCalls;
  return _pRep;
}

HRESULT ZORTestNavigableObject::QueryInterface(const IID& iIID, void** oppInterface) {
  // Counted before the answer is known, so refused queries count too.
  if (iIID == IID_ZORINavigateObject)
    ++_NavigationQueries;
  else if (iIID == IID_ZORI3DGeoVisu)
    ++_VisuQueries;
  else
    ++_OtherQueries;
  return ZORImplementation::QueryInterface(iIID, oppInterface);
}

int ZORTestNavigableObject::GetQueryCount(const IID& iIID) const {
  if (iIID == IID_ZORINavigateObject) return _NavigationQueries;
  if (iIID == IID_ZORI3DGeoVisu) return _VisuQueries;
  return _OtherQueries;
}

bool ZORTestNavigableObject::AnswersInterface(const IID& iIID) const {
  if (iIID == IID_ZORINavigateObject) return _AnswersNavigation;
  if (iIID == IID_ZORI3DGeoVisu) return _AnswersVisu;
  return false;
}
