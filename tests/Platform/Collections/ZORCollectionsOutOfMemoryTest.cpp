// Collections when memory runs out, through the allocation funnel and
// through operator new (every caller's: the lists are templates compiled
// into this program), once and from then on. What allocates has no way to
// answer, so it throws std::bad_alloc and leaves the list as it was, holds
// included; `new` of a list gives null or a list, even when the room it was
// to reserve cannot be had; removals and searches never allocate.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "ZORListPtrZORBaseUnknown.h"
#include "ZORListValZORBaseUnknown_var.h"
#include "ZORListValZORString.h"
#include "ZORListValZORUnicodeString.h"
#include "ZORPointerSet.h"
#include "ZORRawCollint.h"
#include "ZORTestFaultCases.h"
#include "ZORTestHolds.h"
#include "ZORTestSelection.h"

namespace {
// Longer than what std::string keeps in place: a copy needs storage.
const char* const kText = "an entry that needs storage of its own";

// Four lists, each of two entries and full: an addition must grow it.
class ZORCollectionsOutOfMemory : public ::testing::TestWithParam<ZORAllocationFaultMode> {
 protected:
  // The parts are made once for a test and shared by all its runs; the lists are made afresh by
  // Make.
  ZORCollectionsOutOfMemory() {
    _pFirst = _Selection.Part("First");
    _pSecond = _Selection.Part("Second");
  }

  // GetParam gives a constant, so the mode is changed in a copy. The source and the way of failing
  // stay those of the parameter; only the callers are widened.
  ZORAllocationFaultMode Mode() const {
    ZORAllocationFaultMode mode = GetParam();
    mode.Callers = ZOROperatorNewHook::EveryCaller;
    return mode;
  }

  // Assigning new lists drops whatever an earlier run left, the handles' holds included, so each
  // run starts from the same state. The ints become 1 and 2, because the size is read before the
  // entry is added.
  void Make() {
    // Room for exactly the two entries appended below, so that a third one has to allocate.
    _Pointers = ZORListPtrZORBaseUnknown(2);
    _Ints = ZORRawCollint(2);
    _Strings = ZORListValZORString();
    _Unicode = ZORListValZORUnicodeString();
    _Handles = ZORListValZORBaseUnknown_var();
    for (ZORTestProductObject* pObject : {_pFirst, _pSecond}) {
      _Pointers.Append(pObject->AsUnknown());
      _Ints.Append(_Ints.Size() + 1);
      _Strings.Append(ZORString(pObject->GetTestName()));
      _Unicode.Append(ZORUnicodeString(pObject->GetTestName()));
      _Handles.Append(pObject->AsUnknown());
    }
    _Set = ZORPointerSet();
    for (int slot = 0; slot < 8; ++slot) _Set.Insert(&_SetMembers[slot]);  // full: the next member grows it
  }

  // The whole state as one text, so that comparing two texts shows a change in any list. After
  // Make the part for the ints reads "; ints 1 2".
  std::string Describe() const {
    std::ostringstream text;
    text << "pointers";
    for (int position = 1; position <= _Pointers.Size(); ++position) text << " " << ZORDescribeObject(_Pointers[position]);
    text << "; ints";
    for (int position = 1; position <= _Ints.Size(); ++position) text << " " << _Ints[position];
    text << "; strings";
    for (int position = 1; position <= _Strings.Size(); ++position)
      text << " " << _Strings[position].GetStdString();
    text << "; unicode";
    for (int position = 1; position <= _Unicode.Size(); ++position) text << " " << _Unicode[position].GetUtf8();
    text << "; handles";
    for (int position = 1; position <= _Handles.Size(); ++position)
      text << " " << ZORDescribeObject(_Handles[position]);
    // The counts catch what the entries can't show: a failed addition that left a hold behind. The
    // pointer list adds nothing to them; the handle list adds one for each entry.
    text << "; holds " << ZORHoldCount(_pFirst->AsUnknown()) << " " << ZORHoldCount(_pSecond->AsUnknown());
    text << "; set " << _Set.Size() << " " << _Set.Contains(&_SetMembers[8]);
    return text.str();
  }

  // The case keeps this fixture's address in its closures, so it must not outlive the test.
  // iChange is copied into Run because the argument is gone when the case is run.
  ZORFaultCase Case(const char* iName, std::function<void()> iChange) {
    ZORFaultCase test;
    test.Name = iName;
    // S_OK is answered whenever iChange returns, so an exception is the one way in which a change
    // can report that it failed.
    test.Run = [iChange] {
      iChange();
      return S_OK;
    };
    test.Describe = [this] { return Describe(); };
    test.Prepare = [this] { Make(); };
    test.FailureAnswer = ZORThrewBadAlloc;
    return test;
  }

  ZORTestSelection _Selection;
  ZORTestProductObject* _pFirst = nullptr;
  ZORTestProductObject* _pSecond = nullptr;
  // Made with the fixture, so that its own storage isn't among the allocations of a run; appending
  // it allocates only for the list.
  const ZORString _Text = kText;
  ZORListPtrZORBaseUnknown _Pointers;
  ZORRawCollint _Ints;
  ZORListValZORString _Strings;
  ZORListValZORUnicodeString _Unicode;
  ZORListValZORBaseUnknown_var _Handles;
  ZORPointerSet _Set;
  int _SetMembers[9] = {};
  const std::vector<bool> _RemoveFirst = {true, false};
};
}  // namespace

TEST_P(ZORCollectionsOutOfMemory, AnAdditionOrACopyThatCannotBeMadeLeavesTheListAsItWas) {
  const bool bOperatorNew = GetParam().Source == ZORAllocationFaultInjector::OperatorNew;
  const ZORFaultCase cases[] = {
      Case("AppendAPointer", [this] { _Pointers.Append(_pFirst->AsUnknown()); }),
      Case("AppendAnInt", [this] { _Ints.Append(3); }),
      Case("GrowAnIntList", [this] { _Ints.Size(40); }),
      Case("AppendAString", [this] { _Strings.Append(_Text); }),
      Case("AppendAUnicodeString", [this] { _Unicode.Append(ZORUnicodeString(kText)); }),
      Case("AppendAnObjectToHandles", [this] { _Handles.Append(_pFirst->AsUnknown()); }),
      Case("CopyPointersOver",
           [this] {
             // Five entries don't fit the room for two, so the assignment needs new storage. The
             // growth of this local list can fail too, and then _Pointers has not been touched.
             ZORListPtrZORBaseUnknown longer(0);
             for (int count = 0; count < 5; ++count) longer.Append(_pSecond->AsUnknown());
             _Pointers = longer;
           }),
      Case("CopyStringsOver",
           [this] {
             ZORListValZORString other;
             other.Append(_Text);
             other.Append(_Text);  // a copy in place would change the first entry before the second fails
             _Strings = other;
           }),
      Case("CopyHandlesOver",
           [this] {
             // This local list holds the second part. When the assignment throws, unwinding
             // destroys the list, and the hold counts must be back at their old values.
             ZORListValZORBaseUnknown_var other;
             other.Append(_pSecond->AsUnknown());
             _Handles = other;
           }),
      Case("InsertIntoAFullSet", [this] { _Set.Insert(&_SetMembers[8]); }),
  };
  // The entries' storage comes from operator new, not from the funnel. So a case must meet at
  // least one failure in the operator new modes and none in the others.
  for (const ZORFaultCase& test : cases) EXPECT_EQ(bOperatorNew, ZORCheckFaultCase(Mode(), test) > 0) << test.Name;
}

TEST_P(ZORCollectionsOutOfMemory, RemovalsAndSearchesAllocateNothing) {
  const ZORFaultCase cases[] = {
      Case("RemovePosition",
           [this] {
             // Position 1 makes the later entry move forward, position 2 is the last and moves
             // nothing; neither way may allocate.
             _Pointers.RemovePosition(1);
             _Ints.RemovePosition(2);
             _Strings.RemovePosition(1);
             _Handles.RemovePosition(2);
           }),
      Case("RemovePositions",
           [this] {
             _Pointers.RemovePositions(_RemoveFirst);
             _Strings.RemovePositions(_RemoveFirst);
             _Unicode.RemovePositions(_RemoveFirst);
             _Handles.RemovePositions(_RemoveFirst);
           }),
      Case("RemoveAllKeepingTheRoom",
           [this] {
             _Ints.RemoveAll(ZORCollec::KeepAllocation);
             _Strings.RemoveAll(ZORCollec::KeepAllocation);
             _Handles.RemoveAll(ZORCollec::KeepAllocation);
           }),
      Case("RemoveAllGivingTheRoomBack",
           [this] {
             _Pointers.RemoveAll(ZORCollec::ReleaseAllocation);
             _Unicode.RemoveAll(ZORCollec::ReleaseAllocation);
             _Handles.RemoveAll(ZORCollec::ReleaseAllocation);
             _Set.Clear();
           }),
  };
  for (const ZORFaultCase& test : cases) EXPECT_EQ(0, ZORCheckFaultCase(Mode(), test)) << test.Name;

  // Taken for its preparation and description; Run is replaced because a search has an answer to
  // check, and the empty change would always give S_OK.
  ZORFaultCase locate = Case("Locate", [] {});
  const ZORString second("Second");
  locate.Run = [&] {
    // "Second" is entry 2 of the strings. The pointer search starts at 3 in a list of two, so it
    // must answer 0 although the object is in the list.
    bool found = _Strings.Locate(second) == 2 && _Pointers.Locate(_pSecond->AsUnknown(), 3) == 0 &&
                 _Set.Contains(&_SetMembers[0]);
    return found ? S_OK : E_FAIL;
  };
  EXPECT_EQ(0, ZORCheckFaultCase(Mode(), locate));
}

TEST_P(ZORCollectionsOutOfMemory, ANewListIsNullOrAListEvenWithoutTheRoomItWasToReserve) {
  int runs = ZORForEachAllocationFault(Mode(), [&](int, ZORAllocationFaultInjector& ioFaults) {
    ZORListPtrZORBaseUnknown* pList = new ZORListPtrZORBaseUnknown(100);
    // The checks and the Append below allocate as well, and must not run into a fault that is set
    // to go on failing.
    ioFaults.Disarm();
    const bool bFailed = ioFaults.GetFailureCount() > 0;
    if (!pList) {
      // Null is a valid outcome only if an allocation did fail.
      EXPECT_TRUE(bFailed);
      return;
    }
    // A failure together with a list means that just the room was refused: the list exists with
    // capacity 0, and the next Append must still be able to grow it.
    EXPECT_EQ(bFailed ? 0 : 100, pList->Capacity());
    EXPECT_EQ(0, pList->Size());
    EXPECT_EQ(1, pList->Append(_pFirst->AsUnknown()));
    delete pList;
  });
  // There are two allocations to fail, the list object and its room for 100 entries. The funnel
  // sees only the first, operator new sees both.
  EXPECT_EQ(GetParam().Source == ZORAllocationFaultInjector::OperatorNew ? 2 : 1, runs)
      << "the list (through the funnel), then its room (operator new)";
}

INSTANTIATE_TEST_SUITE_P(Faults, ZORCollectionsOutOfMemory, ::testing::ValuesIn(ZORAllocationFaultModes()),
                         ZORAllocationFaultModeName);
