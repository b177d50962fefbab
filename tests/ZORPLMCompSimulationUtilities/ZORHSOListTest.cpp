// The highlighted set taken aside and put back: SaveCurrentHSOList,
// RestoreHSOList and RemoveAllHSOList, with the holds they take and give up.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "ZORFrmEditor.h"
#include "ZORHSO.h"
#include "ZORListPtrZORBaseUnknown.h"
#include "ZORPLMCompSimulationUtilities.h"
#include "ZORTestCallHistories.h"
#include "ZORTestHolds.h"
#include "ZORTestReports.h"

namespace {
// This list type counts its positions from 1 to Size() inclusive, unlike the set in Members, which
// counts from 0.
std::vector<ZORBaseUnknown*> Items(const ZORListPtrZORBaseUnknown& iList) {
  std::vector<ZORBaseUnknown*> items;
  for (int position = 1; position <= iList.Size(); ++position) items.push_back(iList[position]);
  return items;
}

std::vector<ZORBaseUnknown*> Members(const ZORHSO& iHSO) {
  std::vector<ZORBaseUnknown*> members;
  for (int position = 0; position < iHSO.GetSize(); ++position) members.push_back(iHSO.GetMember(position));
  return members;
}

// Keeps only the kind of each call, in call order, so a test can compare the whole sequence with
// one expectation.
std::vector<ZORHSO::CallKind> CallKinds(const ZORHSO& iHSO) {
  std::vector<ZORHSO::CallKind> kinds;
  for (const ZORHSO::Call& call : iHSO.GetCallHistory()) kinds.push_back(call.Kind);
  return kinds;
}

// A current editor whose highlighted set holds three objects A, B and C, in
// that order. The test keeps one hold on each object; the set holds each
// once more.
class ZORHSOList : public ::testing::Test {
 protected:
  void SetUp() override {
    ZORFrmEditor* pEditor = new ZORFrmEditor();
    ASSERT_NE(nullptr, pEditor);
    ZORFrmEditor::SetCurrentEditor(pEditor);
    // Gives up the creation hold. From here on the editor lives as the current editor, which is
    // why pEditor can still be used below and why no test releases it.
    pEditor->Release();
    _pHSO = pEditor->GetHSO();
    ASSERT_NE(nullptr, _pHSO);
    for (int index = 0; index < 3; ++index) {
      _Objects.push_back(new ZORBaseObject());
      _pHSO->AddElement(_Objects.back());
    }
    // Closes the three additions, so that no addition is open when a test starts.
    // ZORHSOListRestore counts on this when it expects 0 or 3 open additions.
    _pHSO->EndAddElements();
    // Drops the calls made by the set-up itself; the call kinds checked later are then those of
    // the tested operation alone.
    _pHSO->ClearCallHistory();
  }

  void TearDown() override {
    // Gives up the one hold the test has on each object. A test that has already released them
    // must empty _Objects first, or they would be released twice.
    for (ZORBaseUnknown* pObject : _Objects) pObject->Release();
  }

  // Holds on each of A, B and C.
  std::vector<unsigned long> Holds() const { return ZORHoldCounts(_Objects); }

  ZORBaseUnknown* A() const { return _Objects[0]; }
  ZORBaseUnknown* B() const { return _Objects[1]; }
  ZORBaseUnknown* C() const { return _Objects[2]; }

  // The set's calls are compared, from the set-up on.
  ZORRecordedCallHistories _Histories;
  ZORHSO* _pHSO = nullptr;
  std::vector<ZORBaseUnknown*> _Objects;
};

// What a save does to the set, in this order: one removal of everything, then one end of removals.
// No removal of single elements may appear, and an empty set gets the same two calls.
const std::vector<ZORHSO::CallKind> _SaveCalls = {ZORHSO::RemoveAllElementsCall, ZORHSO::EndRemoveElementsCall};
}  // namespace

TEST_F(ZORHSOList, SaveCopiesTheSetInItsOrderWithOneHoldEachAndThenEmptiesIt) {
  ZORReportRecorder reports;
  ZORListPtrZORBaseUnknown saved;

  EXPECT_EQ(S_OK, ZORPLMCompSimulationUtilities::SaveCurrentHSOList(saved));

  EXPECT_EQ(_Objects, Items(saved));
  // The test's hold and the saved one; the set gave its own up.
  EXPECT_EQ(std::vector<unsigned long>({2, 2, 2}), Holds());
  EXPECT_EQ(0, _pHSO->GetSize());
  EXPECT_EQ(_SaveCalls, CallKinds(*_pHSO));
  EXPECT_TRUE(reports.HasNone());
  // Takes each object from 2 holds to 1, so that the release in TearDown is the last one.
  ZORPLMCompSimulationUtilities::RemoveAllHSOList(saved);
}

TEST_F(ZORHSOList, SavedHoldsKeepObjectsAliveThatOnlyTheSetHeld) {
  // Each object goes from 2 holds to 1, the set's own. Emptying the vector afterwards keeps
  // TearDown from releasing objects it no longer holds.
  for (ZORBaseUnknown* pObject : _Objects) pObject->Release();
  _Objects.clear();
  // Taken while the three objects are still alive, so the later count must be lower by exactly 3.
  ZORCensusSnapshot before;
  ZORListPtrZORBaseUnknown saved;

  ASSERT_EQ(S_OK, ZORPLMCompSimulationUtilities::SaveCurrentHSOList(saved));
  ASSERT_EQ(3, saved.Size());
  // A single hold means the saved one has replaced the set's. The save must take its hold (1 to 2)
  // before the set drops its own (2 to 1); in the opposite order the count would reach 0 and the
  // object would be gone.
  for (int position = 1; position <= saved.Size(); ++position) EXPECT_EQ(1u, ZORHoldCount(saved[position]));

  EXPECT_EQ(S_OK, ZORPLMCompSimulationUtilities::RemoveAllHSOList(saved));
  EXPECT_EQ(0, saved.Size());
  ZORCensusSnapshot after;
  EXPECT_EQ(before.Size() - 3, after.Size());
}

TEST_F(ZORHSOList, SavingAnEmptySetStillEndsTheRemovals) {
  // Leaves only the test's hold on each object, hence the counts of 1 expected after the save.
  _pHSO->RemoveAllElements();
  _pHSO->ClearCallHistory();
  ZORListPtrZORBaseUnknown saved;

  EXPECT_EQ(S_OK, ZORPLMCompSimulationUtilities::SaveCurrentHSOList(saved));

  EXPECT_EQ(0, saved.Size());
  EXPECT_EQ(_SaveCalls, CallKinds(*_pHSO));
  EXPECT_EQ(std::vector<unsigned long>({1, 1, 1}), Holds());
}

TEST_F(ZORHSOList, SavingTwiceGivesUpEachHoldOfTheFirstSaveOnce) {
  ZORListPtrZORBaseUnknown saved;
  ASSERT_EQ(S_OK, ZORPLMCompSimulationUtilities::SaveCurrentHSOList(saved));
  // A null item left by the caller is skipped, not released.
  saved.Append(nullptr);
  // B is left out and C comes before A, so the second result differs from the first save in both
  // content and order. The holds are now 3, 2 and 3: the test's, the first save's and, for A and
  // C, the set's.
  _pHSO->AddElement(C());
  _pHSO->AddElement(A());
  _pHSO->ClearCallHistory();

  EXPECT_EQ(S_OK, ZORPLMCompSimulationUtilities::SaveCurrentHSOList(saved));

  EXPECT_EQ(std::vector<ZORBaseUnknown*>({C(), A()}), Items(saved));
  // The second save gives up the first save's holds (2, 1, 2), takes new ones on C and A (3, 1,
  // 3), and the set then drops its own (2, 1, 2).
  EXPECT_EQ(std::vector<unsigned long>({2, 1, 2}), Holds());
  EXPECT_EQ(_SaveCalls, CallKinds(*_pHSO));
  ZORPLMCompSimulationUtilities::RemoveAllHSOList(saved);
  EXPECT_EQ(std::vector<unsigned long>({1, 1, 1}), Holds());
}

TEST_F(ZORHSOList, SavingKeepsTheListStorageForTheNewItems) {
  ZORListPtrZORBaseUnknown saved;
  // Makes the capacity at least 32, well above the three items to be saved, so a list that freed
  // its block and started again would show a different capacity. Null items carry no hold to give
  // up.
  for (int count = 0; count < 32; ++count) saved.Append(nullptr);
  const int capacity = saved.Capacity();

  ASSERT_EQ(S_OK, ZORPLMCompSimulationUtilities::SaveCurrentHSOList(saved));

  EXPECT_EQ(3, saved.Size());
  EXPECT_EQ(capacity, saved.Capacity());
  ZORPLMCompSimulationUtilities::RemoveAllHSOList(saved);
}

namespace {
// A mode given to RestoreHSOList and whether the restore then ends the additions. Of the modes
// tried, 1 alone does; 0, 2 and -1 leave them open.
struct ZORRestoreCase {
  int Mode;
  bool EndsAdditions;
};

// Lets GoogleTest print the parameter in readable form when a case fails.
std::ostream& operator<<(std::ostream& ioStream, const ZORRestoreCase& iCase) {
  return ioStream << "iMode " << iCase.Mode;
}

class ZORHSOListRestore : public ZORHSOList, public ::testing::WithParamInterface<ZORRestoreCase> {};
}  // namespace

TEST_P(ZORHSOListRestore, AddsTheItemsInListOrderAndGivesTheSavedHoldsUp) {
  const ZORRestoreCase& restore = GetParam();
  ZORListPtrZORBaseUnknown saved;
  ASSERT_EQ(S_OK, ZORPLMCompSimulationUtilities::SaveCurrentHSOList(saved));
  // The caller may leave null items; they are neither added nor released.
  saved.Append(nullptr);
  // The list goes from A, B, C, null to null, B, C, null, A. A moves to the end together with its
  // one saved hold, so nulls stand both first and in the middle, and the expected order B, C, A
  // can only come from the list.
  saved.Append(saved[1]);
  saved[1] = nullptr;
  _pHSO->ClearCallHistory();
  ZORReportRecorder reports;

  EXPECT_EQ(S_OK, ZORPLMCompSimulationUtilities::RestoreHSOList(saved, restore.Mode));

  EXPECT_EQ(std::vector<ZORBaseUnknown*>({B(), C(), A()}), Members(*_pHSO));
  // One addition for each of the three objects and none for the two nulls.
  std::vector<ZORHSO::CallKind> expectedCalls(3, ZORHSO::AddElementCall);
  if (restore.EndsAdditions) expectedCalls.push_back(ZORHSO::EndAddElementsCall);
  EXPECT_EQ(expectedCalls, CallKinds(*_pHSO));
  // Without the closing call the three additions stay open; with it the count returns to 0.
  EXPECT_EQ(restore.EndsAdditions ? 0 : 3, _pHSO->GetOpenAdditionCount());
  // The test's hold and the set's; the saved ones are given up.
  EXPECT_EQ(std::vector<unsigned long>({2, 2, 2}), Holds());
  EXPECT_EQ(0, saved.Size());
  // A restore also gives the list's storage back, whereas a save keeps it for the new items.
  EXPECT_EQ(0, saved.Capacity());
  EXPECT_TRUE(reports.HasNone());
}

INSTANTIATE_TEST_SUITE_P(Modes, ZORHSOListRestore,
                         ::testing::Values(ZORRestoreCase{0, false}, ZORRestoreCase{1, true}, ZORRestoreCase{2, false},
                                           ZORRestoreCase{-1, false}));

TEST_F(ZORHSOList, RoundTripPutsTheSetBackAsItWas) {
  ZORListPtrZORBaseUnknown saved;
  ASSERT_EQ(S_OK, ZORPLMCompSimulationUtilities::SaveCurrentHSOList(saved));
  // Gives up the saved holds as well, so no RemoveAllHSOList is needed after it.
  ASSERT_EQ(S_OK, ZORPLMCompSimulationUtilities::RestoreHSOList(saved, 1));
  EXPECT_EQ(_Objects, Members(*_pHSO));
  EXPECT_EQ(std::vector<unsigned long>({2, 2, 2}), Holds());
}

TEST_F(ZORHSOList, RemoveAllReleasesEachSavedObjectOnceWithoutTheSet) {
  ZORListPtrZORBaseUnknown saved;
  ASSERT_EQ(S_OK, ZORPLMCompSimulationUtilities::SaveCurrentHSOList(saved));
  saved.Append(nullptr);
  _pHSO->ClearCallHistory();
  // With no current editor there is no highlighted set to reach, so success here shows that giving
  // up the holds depends on the list alone. The test does not use _pHSO after this point.
  ZORFrmEditor::SetCurrentEditor(nullptr);
  ZORReportRecorder reports;

  EXPECT_EQ(S_OK, ZORPLMCompSimulationUtilities::RemoveAllHSOList(saved));
  EXPECT_EQ(0, saved.Size());
  EXPECT_EQ(0, saved.Capacity());
  EXPECT_EQ(std::vector<unsigned long>({1, 1, 1}), Holds());

  // Nothing left to give up the second time.
  EXPECT_EQ(S_OK, ZORPLMCompSimulationUtilities::RemoveAllHSOList(saved));
  EXPECT_EQ(std::vector<unsigned long>({1, 1, 1}), Holds());
  EXPECT_TRUE(reports.HasNone());
}

namespace {
enum ZORMissingPart { ZORNoEditor, ZORNoHighlightedSet };
enum ZORHSOOperation { ZORSave, ZORRestore };

// One operation run with one part missing. Expression is the text that the single pointer report
// must carry.
struct ZORMissingCase {
  ZORHSOOperation Operation;
  ZORMissingPart Missing;
  const char* Expression;
};

std::ostream& operator<<(std::ostream& ioStream, const ZORMissingCase& iCase) {
  return ioStream << (iCase.Operation == ZORSave ? "save" : "restore") << " without "
                  << (iCase.Missing == ZORNoEditor ? "editor" : "highlighted set");
}

class ZORHSOListMissing : public ZORHSOList, public ::testing::WithParamInterface<ZORMissingCase> {};
}  // namespace

TEST_P(ZORHSOListMissing, ReportsAndLeavesTheListAndItsHoldsUntouched) {
  const ZORMissingCase& missing = GetParam();
  ZORListPtrZORBaseUnknown saved;
  // Runs while the editor and its set are still in place, so that the failing call below meets a
  // list with real holds in it.
  ASSERT_EQ(S_OK, ZORPLMCompSimulationUtilities::SaveCurrentHSOList(saved));
  saved.Append(nullptr);
  const std::vector<ZORBaseUnknown*> items = Items(saved);
  if (missing.Missing == ZORNoEditor) {
    ZORFrmEditor::SetCurrentEditor(nullptr);
  } else {
    // This editor exists but has no highlighted set, so the operation passes the editor check and
    // fails on the next one.
    ZORFrmEditor* pBareEditor = new ZORFrmEditor(ZORFrmEditor::WithoutHSO);
    ZORFrmEditor::SetCurrentEditor(pBareEditor);
    pBareEditor->Release();
  }
  ZORReportRecorder reports;

  HRESULT rc = missing.Operation == ZORSave ? ZORPLMCompSimulationUtilities::SaveCurrentHSOList(saved)
                                            : ZORPLMCompSimulationUtilities::RestoreHSOList(saved, 1);

  EXPECT_EQ(E_FAIL, rc);
  EXPECT_TRUE(reports.HasSingle(ZORPointerReporter, missing.Expression));
  // A failing save must not have begun to empty the list it was given: the missing part has to be
  // found before the first release, or the caller would lose the earlier saved items.
  EXPECT_EQ(items, Items(saved));
  EXPECT_EQ(std::vector<unsigned long>({2, 2, 2}), Holds());
  // The caller can still give the saved holds up.
  EXPECT_EQ(S_OK, ZORPLMCompSimulationUtilities::RemoveAllHSOList(saved));
  EXPECT_EQ(std::vector<unsigned long>({1, 1, 1}), Holds());
}

INSTANTIATE_TEST_SUITE_P(Cases, ZORHSOListMissing,
                         ::testing::Values(ZORMissingCase{ZORSave, ZORNoEditor, "pFrmEditor"},
                                           ZORMissingCase{ZORSave, ZORNoHighlightedSet, "pHSO"},
                                           ZORMissingCase{ZORRestore, ZORNoEditor, "pFrmEditor"},
                                           ZORMissingCase{ZORRestore, ZORNoHighlightedSet, "pHSO"}));
