/*
 * Builds the objects, paths and selection list that tests feed to selection code, and turns the
 * results into text that is easy to compare. Objects log the interface queries they receive and
 * answer according to their flags. ZORTestSelection holds what it makes until its destructor, so
 * pointers it hands out are borrowed. The describe functions only read, whereas the give-up
 * functions consume an operation's output lists.
 */
#include "ZORTestSelection.h"

#include <algorithm>

const IID IID_ZORITestSelectable = {0x5A4F5254, 0x0001, 0x5345, {0x4C, 0x45, 0x43, 0x54, 0x41, 0x42, 0x4C, 0x45}};
const IID IID_ZORITestUnanswered = {0x5A4F5254, 0x0002, 0x4E4F, {0x41, 0x4E, 0x53, 0x57, 0x45, 0x52, 0x00, 0x00}};

ZOR_IMPLEMENT_CLASS(ZORTestProductObject, ZORBaseObject)
ZOR_IMPLEMENT_CLASS(ZORTestAssembly, ZORTestProductObject)
ZOR_IMPLEMENT_CLASS(ZORTestPart, ZORTestProductObject)

ZORTestProductObject::ZORTestProductObject(const char* iName, unsigned iAnswers)
    : _Name(iName ? iName : ""), _Answers(iAnswers) {}

// The query is logged before the base class handles it, so refused interfaces count as well.
// Repeated queries stay as separate entries, which is what GetQueryCount relies on.
HRESULT ZORTestProductObject::QueryInterface(const IID& iIID, void** oppInterface) {
  _Queries.push_back(iIID);
  return ZORTestProductObjectBase::QueryInterface(iIID, oppInterface);
}

// Flags are tested one bit at a time: with answers 5 (selectable 1 + tree node 4), 5 & 2 is 0, so
// the rep-instance interface is refused. The flags are read at the time of the call, so SetAnswers
// affects later queries.
bool ZORTestProductObject::AnswersInterface(const IID& iIID) const {
  if (iIID == IID_ZORITestSelectable) return (_Answers & ZORAnswersSelectable) != 0;
  if (iIID == IID_ZORIPLMNavRepInstance) return (_Answers & ZORAnswersNavRepInstance) != 0;
  if (iIID == IID_ZORIImmUITreeNode) return (_Answers & ZORAnswersTreeNode) != 0;
  return false;
}

int ZORTestProductObject::GetQueryCount(const IID& iIID) const {
  return static_cast<int>(std::count(_Queries.begin(), _Queries.end(), iIID));
}

ZORTestSelection::~ZORTestSelection() {
  for (ZORPathElement* pPath : _Paths) pPath->Release();
  for (ZORTestProductObject* pObject : _Objects) pObject->Release();
}

// No hold is added here: the one that the object was created with passes to the selection, and the
// destructor's single Release gives it up. A null from a failed allocation is passed on but not
// stored, so loops over _Objects need no null check.
ZORTestProductObject* ZORTestSelection::Keep(ZORTestProductObject* ipObject) {
  if (ipObject) _Objects.push_back(ipObject);
  return ipObject;
}

ZORTestProductObject* ZORTestSelection::Object(const char* iName, unsigned iAnswers) {
  return Keep(new ZORTestProductObject(iName, iAnswers));
}

ZORTestProductObject* ZORTestSelection::Assembly(const char* iName, unsigned iAnswers) {
  return Keep(new ZORTestAssembly(iName, iAnswers));
}

ZORTestProductObject* ZORTestSelection::Part(const char* iName, unsigned iAnswers) {
  return Keep(new ZORTestPart(iName, iAnswers));
}

// Entries must not be null, since each is dereferenced. Their order gives the depth: the first
// becomes element 0, the top.
ZORPathElement* ZORTestSelection::MakePath(std::initializer_list<ZORTestProductObject*> iTopDown) {
  ZORPathElement* pPath = new ZORPathElement();
  if (!pPath) return nullptr;
  for (ZORTestProductObject* pObject : iTopDown) pPath->AddChildElement(pObject->AsUnknown());
  _Paths.push_back(pPath);
  return pPath;
}

ZORPathElement* ZORTestSelection::AddPath(std::initializer_list<ZORTestProductObject*> iTopDown) {
  ZORPathElement* pPath = MakePath(iTopDown);
  if (pPath) _List.Append(pPath);
  return pPath;
}

void ZORTestSelection::AddNullPath() { _List.Append(nullptr); }

void ZORTestSelection::ClearQueries() {
  for (ZORTestProductObject* pObject : _Objects) pObject->ClearQueries();
}

// An object has a different pointer for each interface, so the implementation behind the pointer
// is looked up first; any of them then gives the same name.
std::string ZORDescribeObject(const ZORBaseUnknown* ipObject) {
  if (!ipObject) return "<null>";
  const ZORBaseObject* pImplementation = ZORGetBaseObject(ipObject);
  if (const auto* pTestObject = dynamic_cast<const ZORTestProductObject*>(pImplementation))
    return pTestObject->GetTestName();
  return ipObject->IsA();
}

// An empty path gives an empty string, unlike a null path. A null element shows in its place, as
// in "Root/<null>".
std::string ZORDescribePath(const ZORPathElement* ipPath) {
  if (!ipPath) return "<null>";
  std::string text;
  for (int depth = 0; depth < ipPath->GetSize(); ++depth) {
    if (depth > 0) text += "/";
    text += ZORDescribeObject(ipPath->GetElement(depth));
  }
  return text;
}

// List positions run from 1 to Size() inclusive, whereas path depths start at 0. A null list and
// an empty one both give an empty vector.
std::vector<std::string> ZORDescribeList(const ZORListPtrZORPathElement* ipList) {
  std::vector<std::string> names;
  if (ipList)
    for (int position = 1; position <= ipList->Size(); ++position)
      names.push_back(ZORDescribePath((*ipList)[position]));
  return names;
}

std::vector<std::string> ZORDescribeList(const ZORListPtrZORBaseUnknown* ipList) {
  std::vector<std::string> names;
  if (ipList)
    for (int position = 1; position <= ipList->Size(); ++position)
      names.push_back(ZORDescribeObject((*ipList)[position]));
  return names;
}

// Entries are released before the list is deleted, as the list itself gives up no holds. An object
// listed twice is released twice, so the operation must have taken a hold for each entry. The
// pointer is nulled in the caller, which makes a second call harmless.
void ZORGiveUpObjectList(ZORListPtrZORBaseUnknown*& iopList) {
  if (!iopList) return;
  for (int position = 1; position <= iopList->Size(); ++position)
    if (ZORBaseUnknown* pObject = (*iopList)[position]) pObject->Release();
  delete iopList;
  iopList = nullptr;
}

void ZORGiveUpPathList(ZORListPtrZORPathElement*& iopList) {
  if (!iopList) return;
  for (int position = 1; position <= iopList->Size(); ++position)
    if (ZORPathElement* pPath = (*iopList)[position]) pPath->Release();
  delete iopList;
  iopList = nullptr;
}
