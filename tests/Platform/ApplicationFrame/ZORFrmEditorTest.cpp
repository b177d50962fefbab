// The editor, its highlighted set and the current editor of the session.
#include <gtest/gtest.h>

#include <vector>

#include "ZORFrmEditor.h"
#include "ZORHSO.h"
#include "ZORSession.h"
#include "ZORTestAllocationFaults.h"
#include "ZORTestCallHistories.h"
#include "ZORTestHolds.h"
#include "ZORTestSelection.h"

namespace {
// Restarts the set's own cursor and reads to the null that ends a walk. The cursor is shared
// state, so it stands at the end afterwards: a test that goes on with NextElement gets null until
// it calls InitElementList. The vector holds plain pointers and takes no holds.
std::vector<ZORBaseUnknown*> Walk(ZORXSO& ioSet) {
  std::vector<ZORBaseUnknown*> members;
  ioSet.InitElementList();
  while (ZORBaseUnknown* pMember = ioSet.NextElement()) members.push_back(pMember);
  return members;
}

// A highlighted set and three objects that the test holds once each.
class ZORHighlightedSet : public ::testing::Test {
 protected:
  void SetUp() override {
    _pHSO = new ZORHSO();
    for (int index = 0; index < 3; ++index) _Objects.push_back(new ZORBaseObject());
  }
  // The null check lets a test release the set itself, provided it then clears _pHSO. The test's
  // own hold on each object lasts until here, so the counts can still be read after the set is
  // gone.
  void TearDown() override {
    if (_pHSO) _pHSO->Release();
    for (ZORBaseUnknown* pObject : _Objects) pObject->Release();
  }

  // One count per object, in the order of _Objects: 1 is the test's own hold alone, 2 means that
  // the set holds the object too.
  std::vector<unsigned long> Holds() const { return ZORHoldCounts(_Objects); }

  // As a member of the fixture it is in place before SetUp creates the set, and goes only after
  // TearDown has released it.
  ZORRecordedCallHistories _Histories;
  ZORHSO* _pHSO = nullptr;
  std::vector<ZORBaseUnknown*> _Objects;
};
}  // namespace

TEST_F(ZORHighlightedSet, HoldsEachMemberOnceInOrderOfArrival) {
  EXPECT_EQ(S_OK, _pHSO->AddElement(_Objects[2]));
  EXPECT_EQ(S_OK, _pHSO->AddElement(_Objects[0]));
  // S_FALSE is a success code, so a caller that tests only for failure can't tell a duplicate from
  // an addition.
  EXPECT_EQ(S_FALSE, _pHSO->AddElement(_Objects[2]));
  EXPECT_EQ(E_INVALIDARG, _pHSO->AddElement(nullptr));

  EXPECT_EQ(std::vector<ZORBaseUnknown*>({_Objects[2], _Objects[0]}), Walk(*_pHSO));
  // Objects 2 and 0 have the test's hold and the set's. Object 1 was not added and stays at 1. Had
  // the refused second addition of object 2 taken a hold, its count would be 3.
  EXPECT_EQ(std::vector<unsigned long>({2, 1, 2}), Holds());
  EXPECT_EQ(1, _pHSO->Contains(_Objects[0]));
  EXPECT_EQ(0, _pHSO->Contains(_Objects[1]));
  // A walk past the end stays there until it is started again.
  EXPECT_EQ(nullptr, _pHSO->NextElement());
  _pHSO->InitElementList();
  EXPECT_EQ(_Objects[2], _pHSO->NextElement());
}

TEST_F(ZORHighlightedSet, RemoveAllGivesUpTheHoldsAndDestructionTheRest) {
  for (ZORBaseUnknown* pObject : _Objects) _pHSO->AddElement(pObject);
  EXPECT_EQ(S_OK, _pHSO->RemoveAllElements());
  EXPECT_EQ(0, _pHSO->GetSize());
  EXPECT_EQ(std::vector<unsigned long>({1, 1, 1}), Holds());
  EXPECT_EQ(std::vector<ZORBaseUnknown*>(), Walk(*_pHSO));

  // One member goes back in so that the set has a hold to give up when it is destroyed: the count
  // goes from 1 to 2, and must be 1 again after the Release.
  _pHSO->AddElement(_Objects[1]);
  _pHSO->Release();
  // Without this, TearDown would release the destroyed set again.
  _pHSO = nullptr;
  EXPECT_EQ(std::vector<unsigned long>({1, 1, 1}), Holds());
}

TEST_F(ZORHighlightedSet, KeepsTheCallsInOrderAndTheOpenChangesUntilAnnounced) {
  _pHSO->AddElement(_Objects[0]);
  _pHSO->AddElement(_Objects[1]);
  EXPECT_EQ(2, _pHSO->GetOpenAdditionCount());
  // Announcing closes the additions but leaves the members in the set, which is why the removal
  // below still opens two changes.
  _pHSO->EndAddElements();
  EXPECT_EQ(0, _pHSO->GetOpenAdditionCount());
  _pHSO->RemoveAllElements();
  // Open removals are counted by member, not by call: one RemoveAllElements on two members opens
  // two.
  EXPECT_EQ(2, _pHSO->GetOpenRemovalCount());
  _pHSO->EndRemoveElements();
  EXPECT_EQ(0, _pHSO->GetOpenRemovalCount());

  const std::vector<ZORHSO::Call>& history = _pHSO->GetCallHistory();
  // An assertion that stops the test, because the loop below runs to the history's size and
  // indexes two arrays of five with it.
  ASSERT_EQ(5u, history.size());
  const ZORHSO::CallKind kinds[] = {ZORHSO::AddElementCall, ZORHSO::AddElementCall, ZORHSO::EndAddElementsCall,
                                    ZORHSO::RemoveAllElementsCall, ZORHSO::EndRemoveElementsCall};
  // Just the two additions name an element; the calls that concern the whole set are recorded with
  // null.
  const ZORBaseUnknown* elements[] = {_Objects[0], _Objects[1], nullptr, nullptr, nullptr};
  for (std::size_t index = 0; index < history.size(); ++index) {
    SCOPED_TRACE(::testing::Message() << "call " << index);
    EXPECT_EQ(kinds[index], history[index].Kind);
    EXPECT_EQ(elements[index], history[index].pElement);
  }
}

// Membership is by implementing object: the interface pointers of one object
// are one member. Each answer is checked against a scan of the members with
// IsEqual, which is what membership means.
TEST(ZORHighlightedSetMembership, OneObjectIsOneMemberThroughEachOfItsInterfaces) {
  ZORTestSelection selection;
  ZORTestProductObject* pA = selection.Part("A", ZORAnswersSelectable | ZORAnswersNavRepInstance);
  ZORTestProductObject* pB = selection.Part("B", ZORAnswersSelectable | ZORAnswersNavRepInstance);
  ZORTestProductObject* pC = selection.Part("C", ZORAnswersSelectable | ZORAnswersNavRepInstance);
  ZORHSO* pHSO = new ZORHSO();
  // The reference answer, in the same 1 or 0 as Contains. Members are numbered from 0 here, unlike
  // the 1-based lists.
  auto scan = [&](const ZORBaseUnknown* ipObject) {
    for (int position = 0; position < pHSO->GetSize(); ++position)
      if (pHSO->GetMember(position)->IsEqual(ipObject)) return 1;
    return 0;
  };
  // Asks for three objects through three interfaces each, nine questions, so a lookup that goes by
  // pointer value alone would differ from the scan for a member asked for through another
  // interface.
  auto expectAnswersOfTheScan = [&](const char* iWhen) {
    SCOPED_TRACE(iWhen);
    for (ZORTestProductObject* pObject : {pA, pB, pC})
      for (ZORBaseUnknown* pInterface : {pObject->AsUnknown(), pObject->AsSelectable(), pObject->AsNavRepInstance()})
        EXPECT_EQ(scan(pInterface), pHSO->Contains(pInterface)) << pObject->GetTestName();
    EXPECT_EQ(0, pHSO->Contains(nullptr));
  };

  expectAnswersOfTheScan("empty");
  EXPECT_EQ(S_OK, pHSO->AddElement(pA->AsSelectable()));
  EXPECT_EQ(S_OK, pHSO->AddElement(pB->AsUnknown()));
  // A went in through its selectable pointer, so this other pointer to it is a duplicate although
  // the two addresses may differ.
  EXPECT_EQ(S_FALSE, pHSO->AddElement(pA->AsNavRepInstance()));
  EXPECT_EQ(S_FALSE, pHSO->AddElement(pB->AsSelectable()));
  expectAnswersOfTheScan("A and B");
  EXPECT_EQ(1, pHSO->Contains(pA->AsUnknown()));
  EXPECT_EQ(0, pHSO->Contains(pC->AsSelectable()));
  EXPECT_EQ(2u, ZORHoldCount(pA->AsUnknown())) << "a refused addition takes no hold";
  EXPECT_EQ(std::vector<ZORBaseUnknown*>({pA->AsSelectable(), pB->AsUnknown()}), Walk(*pHSO))
      << "members are the pointers given";

  pHSO->RemoveAllElements();
  expectAnswersOfTheScan("emptied");
  EXPECT_EQ(0, pHSO->Contains(pA->AsSelectable()));
  // A returns through another interface than the one it was first added by. S_FALSE here would
  // mean that the lookup still knew A after the members were gone.
  EXPECT_EQ(S_OK, pHSO->AddElement(pA->AsNavRepInstance())) << "a member that left can come back";
  EXPECT_EQ(S_OK, pHSO->AddElement(pC->AsUnknown()));
  expectAnswersOfTheScan("A again and C");
  pHSO->Release();
}

TEST(ZORFrmEditor, CurrentEditorIsHeldUntilReplacedOrTheSessionIsReset) {
  ZORFrmEditor* pFirst = new ZORFrmEditor();
  ZORFrmEditor* pSecond = new ZORFrmEditor(ZORFrmEditor::WithoutHSO);
  ASSERT_NE(nullptr, pFirst->GetHSO());
  EXPECT_EQ(nullptr, pSecond->GetHSO());
  EXPECT_EQ(nullptr, ZORFrmEditor::GetCurrentEditor());

  ZORFrmEditor::SetCurrentEditor(pFirst);
  // Setting the editor that is already current must leave the count at 2: the creator's hold and
  // the session's.
  ZORFrmEditor::SetCurrentEditor(pFirst);
  EXPECT_EQ(pFirst, ZORFrmEditor::GetCurrentEditor());
  EXPECT_EQ(2u, ZORHoldCount(pFirst));

  // Replacing moves the session's hold: the first editor falls from 2 to 1 and the second rises
  // from 1 to 2.
  ZORFrmEditor::SetCurrentEditor(pSecond);
  EXPECT_EQ(1u, ZORHoldCount(pFirst));
  EXPECT_EQ(2u, ZORHoldCount(pSecond));

  ZORResetSession();
  EXPECT_EQ(nullptr, ZORFrmEditor::GetCurrentEditor());
  EXPECT_EQ(1u, ZORHoldCount(pSecond));
  pFirst->Release();
  pSecond->Release();
}

TEST(ZORFrmEditor, DestroysItsHighlightedSetAndItsMembersHolds) {
  ZORBaseObject* pObject = new ZORBaseObject();
  ZORFrmEditor* pEditor = new ZORFrmEditor();
  pEditor->GetHSO()->AddElement(pObject);
  EXPECT_EQ(2u, ZORHoldCount(pObject));
  // This is the editor's last hold. Its destruction must take the highlighted set with it, and the
  // set must give up its member, so the object's count falls from 2 to 1.
  pEditor->Release();
  EXPECT_EQ(1u, ZORHoldCount(pObject));
  pObject->Release();
}

TEST(ZORFrmEditor, HasNoHighlightedSetWhenItCannotBeAllocated) {
  ZORAllocationFaultInjector faults;
  // The first allocation is the editor and the second its set, so the editor exists but has no
  // set. An allocation added before the set's would shift this number.
  faults.FailAllocation(2);
  ZORFrmEditor* pEditor = new ZORFrmEditor();
  ASSERT_NE(nullptr, pEditor);
  EXPECT_EQ(1, faults.GetFailureCount());
  EXPECT_EQ(nullptr, pEditor->GetHSO());
  pEditor->Release();
}
