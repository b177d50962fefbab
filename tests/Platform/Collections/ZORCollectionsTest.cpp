// Collections: 1-based positions, removal one by one and in one pass,
// emptying, searches, int lists, the holds of handle lists, lists that `new`
// cannot allocate, the framework's set of pointers, and lists when memory
// runs out.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "ZORListPtrZORBaseUnknown.h"
#include "ZORListPtrZORPathElement.h"
#include "ZORListValZORBaseUnknown_var.h"
#include "ZORListValZORString.h"
#include "ZORListValZORUnicodeString.h"
#include "ZORPointerSet.h"
#include "ZORRawCollint.h"
#include "ZORRemovedPositions.h"
#include "ZORTestAllocationFaults.h"
#include "ZORTestFaultCases.h"
#include "ZORTestHolds.h"
#include "ZORTestLoggedObject.h"
#include "ZORTestSelection.h"

namespace {
// Turns the 1-based list into a vector, which can be compared with a literal and which the test
// framework can print.
std::vector<int> Entries(const ZORRawCollint& iList) {
  std::vector<int> entries;
  for (int position = 1; position <= iList.Size(); ++position) entries.push_back(iList[position]);
  return entries;
}

// Starts without any room, so the entries also pass through the list's growth.
ZORRawCollint MakeInts(std::initializer_list<int> iValues) {
  ZORRawCollint list(0);
  for (int value : iValues) list.Append(value);
  return list;
}

TEST(ZORCollections, PositionsRunFromOneToTheSize) {
  ZORRawCollint list = MakeInts({10, 20, 30});
  EXPECT_EQ(3, list.Size());
  EXPECT_EQ(10, list[1]);
  EXPECT_EQ(30, list[3]);
  list[2] = 25;  // the entry is a reference that can be overwritten
  EXPECT_EQ((std::vector<int>{10, 25, 30}), Entries(list));
  // The values just outside the range on both sides: 0 and below, and 4 for a list of three. The
  // constant access has its own operator and is checked separately below.
  for (int outside : {0, -1, 4}) EXPECT_THROW(list[outside], std::out_of_range) << outside;
  const ZORRawCollint& constList = list;
  EXPECT_THROW(constList[4], std::out_of_range);
  EXPECT_EQ(4, list.Append(40)) << "Append answers the new size";
}

struct ZORRemoveCase {
  int Position;
  // The number of entries removed: 1, or 0 for a position outside the list.
  int Answer;
  std::vector<int> Left;
};

// Lets the test framework name the case in its messages instead of printing the bytes of the
// struct.
std::ostream& operator<<(std::ostream& ioStream, const ZORRemoveCase& iCase) {
  return ioStream << "position " << iCase.Position;
}

class ZORCollectionsRemovePosition : public ::testing::TestWithParam<ZORRemoveCase> {};

TEST_P(ZORCollectionsRemovePosition, MovesTheLaterEntriesForwardByOne) {
  ZORRawCollint list = MakeInts({10, 20, 30, 40});
  // Unlike access by index, a removal outside 1 to 4 doesn't throw: it answers 0 and leaves the
  // list alone, as the cases 0, 5 and -3 show.
  EXPECT_EQ(GetParam().Answer, list.RemovePosition(GetParam().Position));
  EXPECT_EQ(GetParam().Left, Entries(list));
}

INSTANTIATE_TEST_SUITE_P(Positions, ZORCollectionsRemovePosition,
                         ::testing::Values(ZORRemoveCase{1, 1, {20, 30, 40}}, ZORRemoveCase{2, 1, {10, 30, 40}},
                                           ZORRemoveCase{4, 1, {10, 20, 30}}, ZORRemoveCase{0, 0, {10, 20, 30, 40}},
                                           ZORRemoveCase{5, 0, {10, 20, 30, 40}},
                                           ZORRemoveCase{-3, 0, {10, 20, 30, 40}}));

TEST(ZORCollections, RemovingFromTheLastPositionToTheFirstVisitsEveryEntry) {
  // Parallel lists are thinned this way: a removal does not shift what is
  // still to be visited.
  ZORRawCollint values = MakeInts({1, 2, 3, 4, 5, 6});
  ZORListPtrZORBaseUnknown pointers(0);
  // The nulls only give the second list the same length, so that its size shows whether both were
  // thinned alike. Null is accepted as an entry.
  for (int position = 1; position <= values.Size(); ++position) pointers.Append(nullptr);
  // Positions 6, 4 and 2 go, in that order. Walking upwards instead, removing 2 would bring the
  // value 3 to position 2, and the step to position 3 would pass it over.
  for (int position = values.Size(); position >= 1; --position) {
    if (values[position] % 2 == 0) {
      values.RemovePosition(position);
      pointers.RemovePosition(position);
    }
  }
  EXPECT_EQ((std::vector<int>{1, 3, 5}), Entries(values));
  EXPECT_EQ(3, pointers.Size());
}

// Removal of a set of positions in one pass, against RemovePosition of each
// flagged position from the last to the first (how parallel lists were
// thinned before). Six entries; the flags may be shorter or longer than the
// list. The flagged positions are marked from the last to the first and
// from the first to the last.
struct ZORRemovePositionsCase {
  // Also the suffix of the test's name, so it may have only letters and digits and must be unique
  // among the cases.
  const char* Name;
  // The flag at index 0 belongs to position 1.
  std::vector<bool> Removed;
};

std::ostream& operator<<(std::ostream& ioStream, const ZORRemovePositionsCase& iCase) { return ioStream << iCase.Name; }

class ZORCollectionsRemovePositions : public ::testing::TestWithParam<ZORRemovePositionsCase> {
 protected:
  static constexpr int kSize = 6;

  // The flagged positions, marked in the one direction or the other.
  static ZORRemovedPositions Marks(const std::vector<bool>& iRemoved, bool iFromTheLast) {
    // The number given isn't a limit on the positions: a test below marks position 5 on an object
    // made with 3.
    ZORRemovedPositions marks(static_cast<int>(iRemoved.size()));
    const int nbFlags = static_cast<int>(iRemoved.size());
    for (int step = 0; step < nbFlags; ++step) {
      // With six flags this runs 6, 5, down to 1, or 1, 2, up to 6. Either way the position stays
      // between 1 and the number of flags, so the index below is in range.
      const int position = iFromTheLast ? nbFlags - step : step + 1;
      if (iRemoved[static_cast<std::size_t>(position - 1)]) marks.Mark(position);
    }
    return marks;
  }

  // The reference: one RemovePosition per flagged position, last first.
  template <class TList>
  static int RemoveOneByOne(TList& ioList, const std::vector<bool>& iRemoved) {
    int removed = 0;
    // Starts at the list's size, not at the number of flags. Flags beyond the list are thus passed
    // over, and entries beyond the flags are kept. With eight flags, of which 6, 7 and 8 are set,
    // a list of six loses one entry.
    for (int position = ioList.Size(); position >= 1; --position)
      if (static_cast<std::size_t>(position) <= iRemoved.size() && iRemoved[static_cast<std::size_t>(position - 1)])
        removed += ioList.RemovePosition(position);
    return removed;
  }
};

// Runs the same flags through three kinds of entry: plain ints, pointers, and strings that own
// storage. Each time the one-by-one removal on an equal list gives the expected entries, and its
// count on the ints serves for all three.
TEST_P(ZORCollectionsRemovePositions, LeavesWhatRemovingThePositionsOneByOneLeaves) {
  const std::vector<bool>& flags = GetParam().Removed;
  for (const bool fromTheLast : {true, false}) {
    SCOPED_TRACE(fromTheLast ? "marked from the last" : "marked from the first");
    const ZORRemovedPositions removed = Marks(flags, fromTheLast);
    ZORRawCollint ints = MakeInts({10, 20, 30, 40, 50, 60});
    ZORRawCollint reference = MakeInts({10, 20, 30, 40, 50, 60});
    const int expectedCount = RemoveOneByOne(reference, flags);
    EXPECT_EQ(expectedCount, ints.RemovePositions(removed));
    EXPECT_EQ(Entries(reference), Entries(ints));

    // Keeps the objects alive while the two pointer lists, which take no hold, refer to them.
    ZORTestSelection selection;
    ZORListPtrZORBaseUnknown pointers(0), pointerReference(0);
    for (const char* pName : {"A", "B", "C", "D", "E", "F"}) {
      ZORBaseUnknown* pObject = selection.Object(pName)->AsUnknown();
      pointers.Append(pObject);
      pointerReference.Append(pObject);
    }
    RemoveOneByOne(pointerReference, flags);
    EXPECT_EQ(expectedCount, pointers.RemovePositions(removed));
    // The sizes must agree before the loop, since reading the reference past its end would throw.
    ASSERT_EQ(pointerReference.Size(), pointers.Size());
    for (int position = 1; position <= pointers.Size(); ++position)
      EXPECT_EQ(pointerReference[position], pointers[position]) << "position " << position;

    ZORListValZORString names, nameReference;
    for (const char* pName : {"A", "B", "C", "D", "E", "F"}) {
      names.Append(pName);
      nameReference.Append(pName);
    }
    RemoveOneByOne(nameReference, flags);
    EXPECT_EQ(expectedCount, names.RemovePositions(removed));
    ASSERT_EQ(nameReference.Size(), names.Size());
    for (int position = 1; position <= names.Size(); ++position)
      EXPECT_EQ(nameReference[position], names[position]) << "position " << position;
  }
}

// In one pass the removed handles are destroyed from the last to the first;
// a caller that emptied them itself (as the shading filters do, in the
// order of its walk) leaves the pass nothing to give up.
TEST_P(ZORCollectionsRemovePositions, GivesUpTheRemovedHoldsInTheOrderOfTheRemovalsOneByOne) {
  const std::vector<bool>& flags = GetParam().Removed;
  // B stands twice: its two entries hold it twice and each gives up its own.
  const char* const names[kSize] = {"A", "B", "C", "D", "B", "F"};
  // The first way gives the expected order, the other two are compared with it. In the third the
  // caller gives up the holds itself, and the pass only closes the gaps.
  enum Removal { kOneByOne, kInOnePass, kEmptiedThenInOnePass };
  // One complete experiment with its own objects and log, so nothing carries over between runs.
  // Results come back as names and counts, because the objects are released before it returns.
  auto run = [&](Removal iRemoval, bool iFromTheLast, std::vector<std::string>& oLog,
                 std::vector<std::string>& oKept, std::vector<unsigned long>& oHolds) {
    ZORTestCallLog log;
    // Recording is off while the list is filled, so the holds taken by Append don't reach the log.
    log.SetRecording(false);
    std::vector<ZORTestLoggedObject*> objects;
    for (const char* pName : {"A", "B", "C", "D", "F"}) objects.push_back(new ZORTestLoggedObject(pName, log));
    // Finds an object by its name. The cast on the last return gives both returns one type,
    // without which the lambda's return type could not be deduced. All six names in the list
    // belong to one of the five objects, so null isn't met here.
    auto objectNamed = [&](const std::string& iName) {
      for (ZORTestLoggedObject* pObject : objects)
        if (pObject->GetName() == iName) return pObject;
      return static_cast<ZORTestLoggedObject*>(nullptr);
    };
    {
      // Lives in a block of its own, so that its remaining holds are given up before the objects
      // are released below.
      ZORListValZORBaseUnknown_var handles;
      for (const char* pName : names) handles.Append(objectNamed(pName)->AsUnknown());
      log.SetRecording(true);
      const ZORRemovedPositions removed = Marks(flags, iFromTheLast);
      if (kOneByOne == iRemoval) RemoveOneByOne(handles, flags);
      if (kInOnePass == iRemoval) handles.RemovePositions(removed);
      if (kEmptiedThenInOnePass == iRemoval) {
        // Assigning null gives up the hold but leaves the entry in place, so no position shifts.
        // Walking from the last to the first gives the same order as the reference.
        for (int position = handles.Size(); position >= 1; --position)
          if (position <= static_cast<int>(flags.size()) && flags[static_cast<std::size_t>(position - 1)])
            handles[position] = static_cast<ZORBaseUnknown*>(nullptr);
        // The flag promises that the marked entries are already empty. The caller must have
        // emptied exactly those positions beforehand, as the loop above does.
        handles.RemovePositions(removed, ZORCollec::RemovedValuesEmptied);
      }
      // Switched off before the list goes out of scope, or the holds of the kept entries would end
      // up in the log too.
      log.SetRecording(false);
      for (int position = 1; position <= handles.Size(); ++position)
        oKept.push_back(static_cast<ZORTestLoggedObject*>(ZORGetBaseObject(handles[position]))->GetName());
      // Read while the list still exists, so the counts include its entries. B has 3 when both its
      // entries are kept, 2 when one is, and 1 when positions 2 and 5 were both removed.
      for (ZORTestLoggedObject* pObject : objects) oHolds.push_back(pObject->GetHoldCount());
    }
    oLog = log.GetEntries();
    for (ZORTestLoggedObject* pObject : objects) pObject->Release();
  };
  std::vector<std::string> referenceLog, referenceKept;
  std::vector<unsigned long> referenceHolds;
  // The direction of marking has no effect on this run, since removal one by one reads the flags
  // and not the marks.
  run(kOneByOne, true, referenceLog, referenceKept, referenceHolds);
  for (const Removal removal : {kInOnePass, kEmptiedThenInOnePass})
    for (const bool fromTheLast : {true, false}) {
      SCOPED_TRACE(::testing::Message() << (removal == kInOnePass ? "in one pass" : "emptied, then in one pass")
                                        << (fromTheLast ? ", marked from the last" : ", marked from the first"));
      std::vector<std::string> log, kept;
      std::vector<unsigned long> holds;
      run(removal, fromTheLast, log, kept, holds);
      // Logs are compared as sequences, so the right releases in another order fail as well.
      EXPECT_EQ(referenceLog, log);
      EXPECT_EQ(referenceKept, kept);
      EXPECT_EQ(referenceHolds, holds);
    }
}

TEST(ZORRemovedPositions, AreMarkedInOneDirectionEachOnce) {
  // The last number of each row is the one refused: 3 repeats a mark, 4 turns back after 2 and 5
  // went up, and 4 turns back after 5 and 2 went down. The second mark sets the direction.
  for (const std::vector<int>& refused : {std::vector<int>{3, 3}, std::vector<int>{2, 5, 4}, std::vector<int>{5, 2, 4}}) {
    ZORRemovedPositions marks(3);
    // Stops one short of the end, leaving the last number for the call that must throw.
    for (std::size_t index = 0; index + 1 < refused.size(); ++index) marks.Mark(refused[index]);
    const int count = marks.Count();
    EXPECT_THROW(marks.Mark(refused.back()), std::invalid_argument) << refused.back();
    EXPECT_EQ(count, marks.Count()) << "the refused mark is not kept";
  }
  // Marked downwards but read upwards: Ascending counts from 0 and gives the lowest position
  // first, so 9, 4, 1 comes back as 1, 4, 9.
  ZORRemovedPositions down;
  for (int position : {9, 4, 1}) down.Mark(position);
  EXPECT_EQ(std::vector<int>({1, 4, 9}), std::vector<int>({down.Ascending(0), down.Ascending(1), down.Ascending(2)}));
}

// The rows cover runs at either end, neighbours, gaps, and flags that are missing, fewer or more
// than the six entries. Positions 2 and 5 are flagged together because the test of holds puts the
// same object there.
INSTANTIATE_TEST_SUITE_P(
    Flags, ZORCollectionsRemovePositions,
    ::testing::Values(ZORRemovePositionsCase{"Nothing", {false, false, false, false, false, false}},
                      ZORRemovePositionsCase{"NoFlags", {}},
                      ZORRemovePositionsCase{"Everything", {true, true, true, true, true, true}},
                      ZORRemovePositionsCase{"First", {true}},
                      ZORRemovePositionsCase{"Last", {false, false, false, false, false, true}},
                      ZORRemovePositionsCase{"BothEnds", {true, false, false, false, false, true}},
                      ZORRemovePositionsCase{"AdjacentInTheMiddle", {false, false, true, true, false, false}},
                      ZORRemovePositionsCase{"EveryOther", {false, true, false, true, false, true}},
                      ZORRemovePositionsCase{"BothEntriesOfOneObject", {false, true, false, false, true, false}},
                      ZORRemovePositionsCase{"FlagsBeyondTheList", {false, false, false, false, false, true, true, true}}),
    [](const ::testing::TestParamInfo<ZORRemovePositionsCase>& iInfo) { return iInfo.param.Name; });

// A list grows by half when it runs out of room: never more than a third of
// its room stands empty. An entry of its own appended as the list grows is
// read before the old storage goes (the sanitizer build sees a read of freed
// storage).
TEST(ZORCollections, AListGrowsByHalfAndCanAppendItsOwnEntries) {
  ZORRawCollint ints(0);
  ZORListValZORString names;
  for (int count = 1; count <= 10000; ++count) {
    // The first entry has to come from outside, since reading position 1 of an empty list throws.
    if (count == 1) {
      ints.Append(7);
      names.Append("first");
    } else {
      ints.Append(ints[1]);
      names.Append(names[1]);
    }
    // The bound allows half the size plus one: at size 4 the room may be at most 4 + 2 + 1 = 7.
    // The one matters for tiny lists, where half of the size rounds down to 0. It is checked after
    // each Append, so one growth step that is too large is caught.
    ASSERT_LE(ints.Capacity(), ints.Size() + ints.Size() / 2 + 1) << count;
  }
  EXPECT_EQ(10000, names.Size());
  for (int position = 1; position <= ints.Size(); ++position) {
    ASSERT_EQ(7, ints[position]) << position;
    ASSERT_EQ(ZORString("first"), names[position]) << position;
  }
}

TEST(ZORCollections, RemoveAllKeepsOrGivesBackTheStorage) {
  ZORRawCollint kept = MakeInts({1, 2, 3, 4, 5});
  ZORRawCollint released = MakeInts({1, 2, 3, 4, 5});
  int capacity = kept.Capacity();

  // The plain numbers are used on purpose in place of the names: 0 must keep the storage and 1
  // must give it back. Reordering the enumerators would break callers that pass numbers, and this
  // test would show it.
  kept.RemoveAll(static_cast<ZORCollec::MemoryHandling>(0));
  released.RemoveAll(static_cast<ZORCollec::MemoryHandling>(1));

  EXPECT_EQ(0, kept.Size());
  EXPECT_EQ(0, released.Size());
  EXPECT_EQ(capacity, kept.Capacity());
  EXPECT_EQ(0, released.Capacity());
  // A list emptied with its storage kept must fill again from position 1, with nothing of the old
  // five entries showing.
  kept.Append(7);
  EXPECT_EQ(std::vector<int>{7}, Entries(kept));
}

TEST(ZORCollections, ReserveMakesRoomForThatManyEntriesInAll) {
  ZORRawCollint list = MakeInts({1, 2});
  // The argument is the total, not an addition to the two entries present. The list may take more
  // room than asked, so only the lower bound is checked.
  list.Reserve(40);
  EXPECT_LE(40, list.Capacity());
  const int capacity = list.Capacity();
  list.Reserve(3);
  // A number below the present room, even a negative one, is accepted and does nothing.
  list.Reserve(-1);
  EXPECT_EQ(capacity, list.Capacity()) << "room is never given back";
  ZORAllocationFaultInjector faults(ZORAllocationFaultInjector::OperatorNew, ZOROperatorNewHook::EveryCaller);
  // From here on each allocation through operator new fails, so if the reserved room were too
  // small an Append would throw. The 38 entries added bring the list to exactly the 40 reserved.
  faults.FailAllocation(1, ZORAllocationFaultInjector::FromThenOn);
  for (int entry = 3; entry <= 40; ++entry) list.Append(entry);
  // Disarmed before the checks, which may allocate for their messages. The count of failures then
  // shows that no allocation was tried.
  faults.Disarm();
  EXPECT_EQ(0, faults.GetFailureCount());
  EXPECT_EQ(40, list.Size());
}

struct ZORIntSizeCase {
  // Passed to the overload of Size that changes the list; the one without an argument only reads.
  int NewSize;
  std::vector<int> Entries;
};

std::ostream& operator<<(std::ostream& ioStream, const ZORIntSizeCase& iCase) {
  return ioStream << "Size(" << iCase.NewSize << ")";
}

class ZORCollectionsIntSize : public ::testing::TestWithParam<ZORIntSizeCase> {};

// Starts from 5, 6, 7. Growing to 5 adds zeros at the end, shrinking to 1 cuts from the end and
// keeps the 5, and a negative size empties the list as 0 does.
TEST_P(ZORCollectionsIntSize, MakesTheListHoldThatManyEntries) {
  ZORRawCollint list = MakeInts({5, 6, 7});
  list.Size(GetParam().NewSize);
  EXPECT_EQ(GetParam().Entries, Entries(list));
  EXPECT_EQ(static_cast<int>(GetParam().Entries.size()), list.Size());
}

INSTANTIATE_TEST_SUITE_P(Sizes, ZORCollectionsIntSize,
                         ::testing::Values(ZORIntSizeCase{3, {5, 6, 7}}, ZORIntSizeCase{5, {5, 6, 7, 0, 0}},
                                           ZORIntSizeCase{1, {5}}, ZORIntSizeCase{0, {}}, ZORIntSizeCase{-2, {}}));

struct ZORLocateCase {
  const char* Text;
  // The position where the search begins, which may lie outside the list.
  int From;
  int Found;  // 0: none
};

std::ostream& operator<<(std::ostream& ioStream, const ZORLocateCase& iCase) {
  return ioStream << "\"" << iCase.Text << "\" from " << iCase.From;
}

class ZORCollectionsLocate : public ::testing::TestWithParam<ZORLocateCase> {};

// "Shop" stands at 1 and 3, so the start decides which one is found; "shop" at 4 shows that upper
// and lower case count as different.
TEST_P(ZORCollectionsLocate, FindsTheFirstEqualEntryAtOrAfterTheStart) {
  ZORListValZORString names;
  for (const char* pName : {"Shop", "Bench", "Shop", "shop"}) names.Append(pName);
  int found = names.Locate(ZORString(GetParam().Text), GetParam().From);
  if (GetParam().Found > 0) {
    EXPECT_EQ(GetParam().Found, found);
  } else {
    // Where nothing is to be found, any answer below 1 passes: callers should test for a positive
    // position, not for one exact value.
    EXPECT_LE(found, 0);
  }
}

// "Shop" from 2 skips "Bench" and gives 3; from 4 it meets only "shop" and finds nothing. A start
// of 0 or -5 searches from the front, and 9 lies beyond the four entries, so nothing is found.
INSTANTIATE_TEST_SUITE_P(Cases, ZORCollectionsLocate,
                         ::testing::Values(ZORLocateCase{"Shop", 1, 1}, ZORLocateCase{"Shop", 2, 3},
                                           ZORLocateCase{"Shop", 3, 3}, ZORLocateCase{"Shop", 4, 0},
                                           ZORLocateCase{"shop", 1, 4}, ZORLocateCase{"Bench", 0, 2},
                                           ZORLocateCase{"Bench", -5, 2}, ZORLocateCase{"Bench", 9, 0},
                                           ZORLocateCase{"Other", 1, 0}, ZORLocateCase{"", 1, 0}));

TEST(ZORCollections, UnicodeStringListsHoldTheirTextsByValue) {
  ZORListValZORUnicodeString texts;
  ZORUnicodeString text("Grün");
  texts.Append(text);
  // Changes the source after it was appended. The entry must still be the old text, and a search
  // for the new one must find nothing.
  text = "Rot";
  EXPECT_EQ(ZORUnicodeString("Grün"), texts[1]);
  EXPECT_EQ(1, texts.Locate(ZORUnicodeString("Grün"), 1));
  EXPECT_LE(texts.Locate(text, 1), 0);
}

TEST(ZORCollections, PointerListsTakeNoHold) {
  ZORTestSelection selection;
  ZORTestProductObject* pObject = selection.Part("Part");
  ZORPathElement* pPath = selection.MakePath({pObject});
  {
    ZORListPtrZORBaseUnknown objects(0);
    ZORListPtrZORPathElement paths(0);
    objects.Append(pObject->AsUnknown());
    objects.Append(pObject->AsUnknown());
    paths.Append(pPath);
    // The count of 2 is made up of the selection's hold and the path's. The object stands twice in
    // the list, yet adds nothing.
    EXPECT_EQ(2u, ZORHoldCount(pObject->AsUnknown()));
    EXPECT_EQ(1u, ZORHoldCount(pPath));
    objects.RemovePosition(1);
    // Neither a removal nor emptying may release the object: the list took no hold, so a release
    // here would take one that belongs to the selection or the path.
    objects.RemoveAll(ZORCollec::ReleaseAllocation);
    EXPECT_EQ(2u, ZORHoldCount(pObject->AsUnknown()));
  }
  EXPECT_EQ(2u, ZORHoldCount(pObject->AsUnknown()));
  EXPECT_EQ(1u, ZORHoldCount(pPath));
}

TEST(ZORCollections, HandleListEntriesHoldTheirObjects) {
  ZORTestSelection selection;
  ZORTestProductObject* pA = selection.Part("A");
  ZORTestProductObject* pB = selection.Part("B");
  {
    ZORListValZORBaseUnknown_var handles;
    handles.Append(pA->AsUnknown());
    handles.Append(pB->AsUnknown());
    handles.Append(pA->AsUnknown());
    // One hold from the selection and one for each entry: A stands twice and has 3, B stands once
    // and has 2. A list that held each object only once would give A 2.
    EXPECT_EQ(3u, ZORHoldCount(pA->AsUnknown()));
    EXPECT_EQ(2u, ZORHoldCount(pB->AsUnknown()));

    // Only the removed entry's hold goes. A's second entry keeps its own, and B moves to position
    // 1 without a change in its count.
    EXPECT_EQ(1, handles.RemovePosition(1));
    EXPECT_EQ(2u, ZORHoldCount(pA->AsUnknown()));
    EXPECT_EQ(pB->AsUnknown(), handles[1].GetRef());
    {
      // The copy holds its entries itself, so A rises from 2 to 3 while it exists and falls back
      // at the end of the block.
      ZORListValZORBaseUnknown_var copy(handles);
      EXPECT_EQ(3u, ZORHoldCount(pA->AsUnknown()));
    }
    EXPECT_EQ(2u, ZORHoldCount(pA->AsUnknown()));
    // Keeping the storage must not keep the holds: the entries are emptied at once, not when their
    // room is used again.
    handles.RemoveAll(ZORCollec::KeepAllocation);
    EXPECT_EQ(1u, ZORHoldCount(pA->AsUnknown()));
    EXPECT_EQ(1u, ZORHoldCount(pB->AsUnknown()));
    // Leaves one entry behind, so that the list's destructor has a hold to give up; B goes to 2
    // and must be back at 1 after the block.
    handles.Append(pB->AsUnknown());
  }
  EXPECT_EQ(1u, ZORHoldCount(pB->AsUnknown())) << "destroying the list gives up its holds";
}

// The pointer set against a std::set, for pointers spaced as objects of
// different sizes would be, whose low bits all agree; every other pointer
// goes in twice.
TEST(ZORCollections, PointerSetKnowsItsMembersAsASortedSetDoes) {
  // A larger stride leaves more low bits at zero: 3 for 8, 4 for 48, 12 for 4096 and 20 for the
  // last. A table that chose its slot from the low bits alone would crowd all pointers together.
  for (std::uintptr_t stride : {std::uintptr_t{8}, std::uintptr_t{48}, std::uintptr_t{4096}, std::uintptr_t{1} << 20}) {
    SCOPED_TRACE(::testing::Message() << "stride " << stride);
    ZORPointerSet set;
    std::set<const void*> reference;
    // The 1 added keeps index 0 from becoming null, which the set refuses. These addresses are
    // only compared, not read through.
    auto pointer = [&](std::uintptr_t iIndex) { return reinterpret_cast<const void*>((iIndex + 1) * stride); };
    for (std::uintptr_t index = 0; index < 5000; ++index) {
      // 7 and 5000 share no factor, so the 5000 steps meet each index once but out of order: 0, 7,
      // 14, up to 4998, then 5, 12 and so on.
      const void* pPointer = pointer(index * 7 % 5000);
      ASSERT_EQ(reference.insert(pPointer).second, set.Insert(pPointer)) << index;
      if (index % 2 == 0) {
        ASSERT_FALSE(set.Insert(pPointer)) << "a member goes in once";
      }
    }
    EXPECT_EQ(reference.size(), set.Size());
    // The last thousand indexes were not inserted, so the search must also end with a clear no for
    // pointers that look like members.
    for (std::uintptr_t index = 0; index < 6000; ++index)
      ASSERT_EQ(reference.count(pointer(index)) != 0, set.Contains(pointer(index))) << index;
    // Null is neither taken in nor found, and Insert reports it with the same false as for a
    // duplicate.
    EXPECT_FALSE(set.Insert(nullptr));
    EXPECT_FALSE(set.Contains(nullptr));
    // Clearing must empty the table as well as the count: a pointer left behind would still be
    // found, or be refused as a duplicate below.
    set.Clear();
    EXPECT_EQ(0u, set.Size());
    EXPECT_FALSE(set.Contains(pointer(0)));
    EXPECT_TRUE(set.Insert(pointer(0))) << "a set that was cleared fills again";
  }
}

// `new` of every list type that the library creates, or that a host hands
// over as a created list.
struct ZORListAllocation {
  const char* Name;
  std::function<bool()> NewAndDelete;  // true when `new` gave a list
};

std::ostream& operator<<(std::ostream& ioStream, const ZORListAllocation& iCase) { return ioStream << iCase.Name; }

// Hides the list type behind a function without arguments, so that one parameterized test can run
// for lists of unrelated types.
template <class TList>
ZORListAllocation ListAllocation(const char* iName) {
  return {iName, [] {
            TList* pList = new TList();
            // An ordinary new throws and gives no null. The check has a meaning because these
            // classes' allocation answers null, in which case the constructor isn't run. Deleting
            // null below does nothing.
            bool given = pList != nullptr;
            delete pList;
            return given;
          }};
}

class ZORCollectionsAllocation : public ::testing::TestWithParam<ZORListAllocation> {};

TEST_P(ZORCollectionsAllocation, NewGivesNullWhenTheFrameworkCannotAllocate) {
  ZORAllocationFaultInjector faults;
  // Only the first allocation fails, and that is the list object itself. The second attempt below
  // succeeds under the same injector, so a failure leaves nothing behind that blocks later lists.
  faults.FailAllocation(1);
  EXPECT_FALSE(GetParam().NewAndDelete());
  EXPECT_EQ(1, faults.GetFailureCount());
  EXPECT_TRUE(GetParam().NewAndDelete()) << "only the one allocation failed";
}

INSTANTIATE_TEST_SUITE_P(
    Lists, ZORCollectionsAllocation,
    ::testing::Values(ListAllocation<ZORListPtrZORBaseUnknown>("ZORListPtrZORBaseUnknown"),
                      ListAllocation<ZORListPtrZORPathElement>("ZORListPtrZORPathElement"),
                      ListAllocation<ZORRawCollPV>("ZORRawCollPV"), ListAllocation<ZORRawCollint>("ZORRawCollint"),
                      ListAllocation<ZORListValZORString>("ZORListValZORString"),
                      ListAllocation<ZORListValZORBaseUnknown_var>("ZORListValZORBaseUnknown_var")),
    [](const ::testing::TestParamInfo<ZORListAllocation>& iInfo) { return iInfo.param.Name; });
}  // namespace

// Collections when memory runs out, through the allocation funnel and
// through operator new (every caller's: the lists are templates compiled
// into this program), once and from then on. What allocates has no way to
// answer, so it throws std::bad_alloc and leaves the list as it was, holds
// included; `new` of a list gives null or a list, even when the room it was
// to reserve cannot be had; removals and searches never allocate.
namespace {
// Longer than what std::string keeps in place: a copy needs storage.
const char* const kText = "an entry that needs storage of its own";

// Five lists, each of two entries and full, and a pointer set of eight
// members, full too: an addition must grow any of them.
class ZORCollectionsOutOfMemory : public ::testing::TestWithParam<ZORAllocationFaultMode> {
 protected:
  // The two parts serve all runs of a test. The members below are rebuilt by Make instead, because
  // the runs change them.
  ZORCollectionsOutOfMemory() {
    _pFirst = _Selection.Part("First");
    _pSecond = _Selection.Part("Second");
  }

  // Works on a copy, since the parameter is constant. Both this fixture's checks and its loop over
  // the faults must use Mode rather than GetParam, or the allocations of the list templates would
  // go unseen.
  ZORAllocationFaultMode Mode() const {
    ZORAllocationFaultMode mode = GetParam();
    mode.Callers = ZOROperatorNewHook::EveryCaller;
    return mode;
  }

  // Brings all members back to one known state, whatever the run before did to them. Old handles
  // give up their holds as the new list is assigned, so the hold counts start equal each time.
  void Make() {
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
    // Full: 12 members are three quarters of the first table's 16 slots, and
    // the next member grows it.
    for (int slot = 0; slot < kFullSet; ++slot) _Set.Insert(&_SetMembers[slot]);
  }

  // Writes entries, hold counts and set as one line of text, so that an unchanged state can be
  // checked by comparing two strings, and a difference shows where it lies.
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
    // A handle copied or appended halfway would show here, even where the list's entries look
    // right.
    text << "; holds " << ZORHoldCount(_pFirst->AsUnknown()) << " " << ZORHoldCount(_pSecond->AsUnknown());
    // Asks for the one address that Make leaves out. A failed insertion that had already written
    // the pointer would turn this answer, though the size might still be 12.
    text << "; set " << _Set.Size() << " " << _Set.Contains(&_SetMembers[kFullSet]);
    return text.str();
  }

  ZORFaultCase Case(const char* iName, std::function<void()> iChange) {
    ZORFaultCase test;
    test.Name = iName;
    // Returning normally counts as success, so the change must throw to report a failure;
    // FailureAnswer names std::bad_alloc as the expected one. The change is captured by value
    // because the case is run after this method has returned.
    test.Run = [iChange] {
      iChange();
      return S_OK;
    };
    test.Describe = [this] { return Describe(); };
    test.Prepare = [this] { Make(); };
    test.FailureAnswer = ZORThrewBadAlloc;
    return test;
  }

  // A case of an operation that answers: iRun's answer is the run's.
  ZORFaultCase AnsweringCase(const char* iName, std::function<HRESULT()> iRun) {
    // Borrows the preparation and description; the empty change isn't run, as Run is replaced at
    // once.
    ZORFaultCase test = Case(iName, [] {});
    test.Run = std::move(iRun);
    return test;
  }

  ZORTestSelection _Selection;
  ZORTestProductObject* _pFirst = nullptr;
  ZORTestProductObject* _pSecond = nullptr;
  // Built before any run, so that appending it costs only the list's allocations. The unicode case
  // builds its text inside the run, and that allocation can fail as well.
  const ZORString _Text = kText;
  ZORListPtrZORBaseUnknown _Pointers;
  ZORRawCollint _Ints;
  ZORListValZORString _Strings;
  ZORListValZORUnicodeString _Unicode;
  ZORListValZORBaseUnknown_var _Handles;
  ZORPointerSet _Set;
  static constexpr int kFullSet = 12;
  // One more than the full set needs: the last address is the new member for the insertion that
  // must grow the table.
  int _SetMembers[kFullSet + 1] = {};
  // The marks are set once, by a lambda called on the spot, so that the member can be constant.
  // Marking inside a run could allocate and spoil the check that removals don't.
  const ZORRemovedPositions _RemoveFirst = [] {
    ZORRemovedPositions marks;
    marks.Mark(1);
    return marks;
  }();
};
}  // namespace

TEST_P(ZORCollectionsOutOfMemory, AnAdditionOrACopyThatCannotBeMadeLeavesTheListAsItWas) {
  // Additions take their storage from operator new, so faults in the funnel must not touch them.
  // That side of the test would notice if a list began to allocate elsewhere.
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
             // Five entries against a room for two force the assignment to find new storage before
             // it gives up the old. A failure while this local list grows leaves _Pointers
             // untouched.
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
             ZORListValZORBaseUnknown_var other;
             // The local list's hold on the second part must be gone after a failure, through
             // unwinding, or the described counts would differ.
             other.Append(_pSecond->AsUnknown());
             _Handles = other;
           }),
      Case("InsertIntoAFullSet", [this] { _Set.Insert(&_SetMembers[kFullSet]); }),
  };
  for (const ZORFaultCase& test : cases) EXPECT_EQ(bOperatorNew, ZORCheckFaultCase(Mode(), test) > 0) << test.Name;
}

TEST_P(ZORCollectionsOutOfMemory, RemovalsAndSearchesAllocateNothing) {
  // Built outside the runs and captured by reference, because making a ZORString inside the search
  // could allocate.
  const ZORString second("Second");
  const ZORFaultCase cases[] = {
      Case("RemovePosition",
           [this] {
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
      AnsweringCase("Locate",
                    [&] {
                      // The three searches have known answers after Make: the text at position 2,
                      // nothing from position 3 of a two-entry list, and a member of the set. A
                      // wrong answer gives E_FAIL, so it isn't mistaken for a quiet success.
                      bool found = _Strings.Locate(second) == 2 && _Pointers.Locate(_pSecond->AsUnknown(), 3) == 0 &&
                                   _Set.Contains(&_SetMembers[0]);
                      return found ? S_OK : E_FAIL;
                    }),
  };
  // The expected 0 says that no fault was met at all, in any of the modes, which is stronger than
  // surviving one.
  for (const ZORFaultCase& test : cases) EXPECT_EQ(0, ZORCheckFaultCase(Mode(), test)) << test.Name;
}

TEST_P(ZORCollectionsOutOfMemory, ANewListIsNullOrAListEvenWithoutTheRoomItWasToReserve) {
  int runs = ZORForEachAllocationFault(Mode(), [&](int, ZORAllocationFaultInjector& ioFaults) {
    ZORListPtrZORBaseUnknown* pList = new ZORListPtrZORBaseUnknown(100);
    // Must come before the checks and the Append, which allocate themselves and would fail under a
    // mode that goes on failing.
    ioFaults.Disarm();
    const bool bFailed = ioFaults.GetFailureCount() > 0;
    if (!pList) {
      // Null without a recorded failure would mean that the list was refused for another reason.
      EXPECT_TRUE(bFailed);
      return;
    }
    // If a list came back in spite of a failure, it was the reservation that failed: the
    // constructor goes on with no room instead of throwing. The Append below proves that such a
    // list still works.
    EXPECT_EQ(bFailed ? 0 : 100, pList->Capacity());
    EXPECT_EQ(0, pList->Size());
    EXPECT_EQ(1, pList->Append(_pFirst->AsUnknown()));
    delete pList;
  });
  // Under operator new both the list object and its room can be refused, which makes two runs. The
  // room doesn't pass through the funnel, so there only the object can be, which makes one.
  EXPECT_EQ(GetParam().Source == ZORAllocationFaultInjector::OperatorNew ? 2 : 1, runs)
      << "the list (through the funnel), then its room (operator new)";
}

INSTANTIATE_TEST_SUITE_P(Faults, ZORCollectionsOutOfMemory, ::testing::ValuesIn(ZORAllocationFaultModes()),
                         ZORAllocationFaultModeName);
