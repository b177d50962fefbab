// ZORTestSelection.h
//
// Product objects, paths and selections for tests of the selection filters
// and of everything else that walks paths.
//
//   ZORTestSelection selection;                          // owns what it makes
//   ZORTestProductObject* pRoot = selection.Assembly("Root");
//   ZORTestProductObject* pPart = selection.Part("Part", ZORAnswersSelectable);
//   ZORPathElement* pPath = selection.AddPath({pRoot, pPart});  // Root/Part, appended
//   ... call an operation with selection.GetList() ...
//   EXPECT_EQ("Root/Part", ZORDescribePath(pPath));
//   ZORGiveUpObjectList(pObjects);                     // outputs of the operation
//   ZORGiveUpPathList(pPaths);
//
// Objects. A ZORTestProductObject has a name and answers, besides
// ZORBaseUnknown, the interfaces chosen by its answer flags: the test
// interface ZORITestSelectable, the navigation rep-instance interface and
// the UI tree-node interface. It records every interface it is asked for
// (QueryInterface, and so every cast, FindElement and search), so a test can
// tell whether a search was made on it. ZORTestAssembly and ZORTestPart are
// kinds of it, for class-identifier selections (GetSubPath).
//
// Pointers. An object answers several interfaces, so its pointer converts
// ambiguously to ZORBaseUnknown*: AsUnknown() is the pointer that paths hold,
// AsSelectable() and AsNavRepInstance() are the pointers that the interface
// queries give.
//
// Ownership. ZORTestSelection keeps one hold on every object and path that it
// makes and gives them up when it goes (paths first). The selection list
// holds pointers only, as the framework's lists do. Objects and paths still
// held elsewhere then survive, and the test's leak check names them.
#ifndef ZORTestSelection_H
#define ZORTestSelection_H

#include <initializer_list>
#include <string>
#include <vector>

#include "ZORIImmUITreeNode.h"
#include "ZORIPLMNavRepInstance.h"
#include "ZORImplementation.h"
#include "ZORInterface.h"
#include "ZORListPtrZORBaseUnknown.h"
#include "ZORListPtrZORPathElement.h"
#include "ZORPathElement.h"

// The interface that the tests filter selections by.
extern const IID IID_ZORITestSelectable;
// An interface that no object answers.
extern const IID IID_ZORITestUnanswered;

class ZORITestSelectable : public ZORBaseUnknown {
  ZOR_DECLARE_INTERFACE(ZORITestSelectable)
 public:
  virtual const char* GetTestName() const = 0;
};

typedef ZORInterface_var<ZORITestSelectable> ZORITestSelectable_var;

// Answer flags of a test object, to be or-ed.
enum ZORTestAnswers : unsigned {
  ZORAnswersNothing = 0,
  ZORAnswersSelectable = 1,
  ZORAnswersNavRepInstance = 2,
  ZORAnswersTreeNode = 4,
};

typedef ZORImplementation<ZORBaseObject, ZORITestSelectable, ZORIPLMNavRepInstance, ZORIImmUITreeNode>
    ZORTestProductObjectBase;

class ZORTestProductObject : public ZORTestProductObjectBase {
  ZOR_DECLARE_CLASS(ZORTestProductObject)
 public:
  ZORTestProductObject(const char* iName, unsigned iAnswers);

  const char* GetTestName() const override { return _Name.c_str(); }
  using ZORTestProductObjectBase::QueryInterface;
  HRESULT QueryInterface(const IID& iIID, void** oppInterface) override;

  ZORBaseUnknown* AsUnknown() { return static_cast<ZORBaseObject*>(this); }
  ZORBaseUnknown* AsSelectable() { return static_cast<ZORITestSelectable*>(this); }
  ZORBaseUnknown* AsNavRepInstance() { return static_cast<ZORIPLMNavRepInstance*>(this); }

  unsigned GetAnswers() const { return _Answers; }
  void SetAnswers(unsigned iAnswers) { _Answers = iAnswers; }

  // Number of times the object was asked for iIID since it was made or
  // since the last ClearQueries.
  int GetQueryCount(const IID& iIID) const;
  int GetQueryCount() const { return static_cast<int>(_Queries.size()); }
  void ClearQueries() { _Queries.clear(); }

 protected:
  bool AnswersInterface(const IID& iIID) const override;

 private:
  std::string _Name;
  unsigned _Answers;
  std::vector<IID> _Queries;
};

class ZORTestAssembly : public ZORTestProductObject {
  ZOR_DECLARE_CLASS(ZORTestAssembly)
 public:
  using ZORTestProductObject::ZORTestProductObject;
};

class ZORTestPart : public ZORTestProductObject {
  ZOR_DECLARE_CLASS(ZORTestPart)
 public:
  using ZORTestProductObject::ZORTestProductObject;
};

class ZORTestSelection {
 public:
  ZORTestSelection() = default;
  ~ZORTestSelection();
  ZORTestSelection(const ZORTestSelection&) = delete;
  ZORTestSelection& operator=(const ZORTestSelection&) = delete;

  // New objects, kept by the selection (null when the framework allocation
  // fails, as under fault injection).
  ZORTestProductObject* Object(const char* iName, unsigned iAnswers = ZORAnswersNothing);
  ZORTestProductObject* Assembly(const char* iName, unsigned iAnswers = ZORAnswersNothing);
  ZORTestProductObject* Part(const char* iName, unsigned iAnswers = ZORAnswersSelectable);

  // A new path of the objects, top first, kept by the selection. MakePath
  // leaves the selection list alone; AddPath appends the path to it.
  ZORPathElement* MakePath(std::initializer_list<ZORTestProductObject*> iTopDown);
  ZORPathElement* AddPath(std::initializer_list<ZORTestProductObject*> iTopDown);
  // Appends a null entry to the selection list.
  void AddNullPath();

  ZORListPtrZORPathElement& GetList() { return _List; }
  const ZORListPtrZORPathElement& GetList() const { return _List; }
  // Every object made so far, in the order made.
  const std::vector<ZORTestProductObject*>& GetObjects() const { return _Objects; }
  void ClearQueries();

 private:
  ZORTestProductObject* Keep(ZORTestProductObject* ipObject);

  ZORListPtrZORPathElement _List;
  std::vector<ZORTestProductObject*> _Objects;
  std::vector<ZORPathElement*> _Paths;
};

// The names of a path's elements, top first, joined by '/'; an element that
// is no test object shows its class name; "<null>" for a null path.
std::string ZORDescribePath(const ZORPathElement* ipPath);
// The name of the test object behind ipObject, its class name for another
// object, "<null>" for null.
std::string ZORDescribeObject(const ZORBaseUnknown* ipObject);
// The descriptions of a list's entries, in order.
std::vector<std::string> ZORDescribeList(const ZORListPtrZORPathElement* ipList);
std::vector<std::string> ZORDescribeList(const ZORListPtrZORBaseUnknown* ipList);

// Gives up the one hold of every entry of an output list, deletes the list
// and nulls the pointer; a null pointer is left alone.
void ZORGiveUpObjectList(ZORListPtrZORBaseUnknown*& iopList);
void ZORGiveUpPathList(ZORListPtrZORPathElement*& iopList);

#endif
