// The application frame when memory runs out, through the allocation funnel
// and through operator new, once and from then on: the highlighted set
// answers E_OUTOFMEMORY for an element it cannot take, taking no hold, and
// carries out every call even when its history cannot keep it; room made
// ahead (MakeRoom, or kept when the set is emptied) lets the additions it
// was made for through whatever fails; an editor is
// null or made, without a highlighted set when that cannot be had; a named
// window is made whole or not at all.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ZORFrmEditor.h"
#include "ZORFrmWindow.h"
#include "ZORHSO.h"
#include "ZORTestAllocationFaults.h"
#include "ZORTestCallHistories.h"
#include "ZORTestHolds.h"
#include "ZORTestSelection.h"

namespace {
class ZORApplicationFrameOutOfMemory : public ::testing::TestWithParam<ZORAllocationFaultMode> {
 protected:
  ZORApplicationFrameOutOfMemory() {
    for (char name = 'A'; name <= 'Q'; ++name) _Objects.push_back(_Selection.Part(std::string(1, name).c_str()));
  }

  // The members' names, in order.
  static std::string Members(const ZORHSO& iHSO) {
    std::string text;
    for (int position = 0; position < iHSO.GetSize(); ++position) text += ZORDescribeObject(iHSO.GetMember(position));
    return text;
  }

  std::vector<unsigned long> Holds() const { return ZORHoldCounts(_Objects); }

  // The sets' histories are part of what is checked.
  ZORRecordedCallHistories _Histories;
  ZORTestSelection _Selection;
  std::vector<ZORTestProductObject*> _Objects;
};
}  // namespace

namespace {
// A set of the first Members objects, whose next addition must grow one
// piece of its storage: its members' index (16 slots hold 12 members), or its
// history (room for 1, 2, 4 ... calls). The members themselves have room by
// then (1, 2, 4, 7, 11, 17 ...).
struct ZORGrowingAdditionCase {
  int Members;
  const char* Growing;
};
const ZORGrowingAdditionCase kGrowingAdditions[] = {{12, "the members' index"}, {16, "the history"}};
}  // namespace

TEST_P(ZORApplicationFrameOutOfMemory, AnElementThatCannotBeTakenIsAnsweredAndNotHeld) {
  for (const ZORGrowingAdditionCase& test : kGrowingAdditions) {
    SCOPED_TRACE(test.Growing);
    const int members = test.Members;
    std::string before;
    for (int index = 0; index < members; ++index) before += ZORDescribeObject(_Objects[index]->AsUnknown());
    ZORBaseUnknown* const pNext = _Objects[members]->AsUnknown();
    ZORHSO* pHSO = nullptr;
    std::vector<unsigned long> holds;
    int runs = ZORForEachAllocationFault(
        GetParam(),
        [&](int) {
          if (pHSO) pHSO->Release();
          pHSO = new ZORHSO();
          for (int index = 0; index < members; ++index) pHSO->AddElement(_Objects[index]->AsUnknown());
          holds = Holds();
        },
        [&](int iFailing, ZORAllocationFaultInjector& ioFaults) {
          HRESULT rc = pHSO->AddElement(pNext);
          ioFaults.Disarm();
          SCOPED_TRACE(::testing::Message() << "allocation " << iFailing);
          const int lost = pHSO->GetLostCallCount();
          EXPECT_EQ(members + 1, static_cast<int>(pHSO->GetCallHistory().size()) + lost)
              << "every call kept or counted as lost";
          if (rc == E_OUTOFMEMORY) {
            EXPECT_LT(0, ioFaults.GetFailureCount());
            EXPECT_EQ(before, Members(*pHSO));
            EXPECT_EQ(0, pHSO->Contains(pNext));
            EXPECT_EQ(members, pHSO->GetOpenAdditionCount());
            EXPECT_EQ(holds, Holds());
          } else {
            EXPECT_EQ(S_OK, rc);
            EXPECT_EQ(ioFaults.GetFailureCount(), lost) << "only the history can have failed";
            EXPECT_EQ(before + ZORDescribeObject(pNext), Members(*pHSO));
            EXPECT_EQ(1, pHSO->Contains(pNext));
            EXPECT_EQ(members + 1, pHSO->GetOpenAdditionCount());
            EXPECT_EQ(holds[static_cast<std::size_t>(members)] + 1, ZORHoldCount(pNext));
          }
        });
    EXPECT_EQ(GetParam().Source == ZORAllocationFaultInjector::OperatorNew ? 1 : 0, runs) << test.Growing;
    pHSO->Release();
  }
}

TEST_P(ZORApplicationFrameOutOfMemory, RemovalsAndAnnouncementsAreCarriedOutWhatTheHistoryKeeps) {
  ZORHSO* pHSO = nullptr;
  int runs = ZORForEachAllocationFault(
      GetParam(),
      [&](int) {
        if (pHSO) pHSO->Release();
        pHSO = new ZORHSO();
        pHSO->AddElement(_Objects[0]->AsUnknown());
      },
      [&](int iFailing, ZORAllocationFaultInjector& ioFaults) {
        HRESULT rcs[] = {pHSO->EndAddElements(), pHSO->RemoveAllElements(), pHSO->EndRemoveElements()};
        ioFaults.Disarm();
        SCOPED_TRACE(::testing::Message() << "allocation " << iFailing);
        for (HRESULT rc : rcs) EXPECT_EQ(S_OK, rc);
        EXPECT_EQ(0, pHSO->GetSize());
        EXPECT_EQ(0, pHSO->GetOpenRemovalCount());
        EXPECT_EQ(1u, ZORHoldCount(_Objects[0]->AsUnknown()));
        EXPECT_EQ(ioFaults.GetFailureCount(), pHSO->GetLostCallCount());
        EXPECT_EQ(4, static_cast<int>(pHSO->GetCallHistory().size()) + pHSO->GetLostCallCount());
      });
  EXPECT_EQ(GetParam().Source == ZORAllocationFaultInjector::OperatorNew ? 2 : 0, runs)
      << "the history grows from one call to two, then to four";
  pHSO->Release();
}

// Room for a batch, made ahead: it cannot be had, and the set is as it was,
// or it is made. Ten more than three members need more room for the members
// (they have room for four) and for their index (16 slots hold 12).
TEST_P(ZORApplicationFrameOutOfMemory, RoomThatCannotBeHadLeavesTheSetAsItWas) {
  ZORHSO* pHSO = nullptr;
  std::vector<unsigned long> holds;
  int runs = ZORForEachAllocationFault(
      GetParam(),
      [&](int) {
        if (pHSO) pHSO->Release();
        pHSO = new ZORHSO();
        for (int index = 0; index < 3; ++index) pHSO->AddElement(_Objects[index]->AsUnknown());
        holds = Holds();
      },
      [&](int iFailing, ZORAllocationFaultInjector& ioFaults) {
        const HRESULT rc = pHSO->MakeRoom(10);
        ioFaults.Disarm();
        SCOPED_TRACE(::testing::Message() << "allocation " << iFailing);
        EXPECT_EQ(ioFaults.GetFailureCount() > 0 ? E_OUTOFMEMORY : S_OK, rc);
        EXPECT_EQ("ABC", Members(*pHSO));
        EXPECT_EQ(holds, Holds());
      });
  EXPECT_EQ(GetParam().Source == ZORAllocationFaultInjector::OperatorNew ? 2 : 0, runs)
      << "the members' room, then their index's";
  EXPECT_EQ(E_INVALIDARG, pHSO->MakeRoom(-1));
  pHSO->Release();
}

// Once the room is there (made ahead, or kept when the set was emptied, as
// after a save), every addition of the batch goes in while every
// allocation fails.
TEST_P(ZORApplicationFrameOutOfMemory, RoomMadeAheadOrKeptLetsTheWholeBatchIn) {
  enum RoomFrom { MadeAhead, KeptWhenEmptied };
  for (RoomFrom room : {MadeAhead, KeptWhenEmptied}) {
    SCOPED_TRACE(room == MadeAhead ? "made ahead" : "kept when emptied");
    ZORHSO* pHSO = new ZORHSO();
    for (int index = 0; index < (room == MadeAhead ? 3 : 9); ++index) pHSO->AddElement(_Objects[index]->AsUnknown());
    if (room == MadeAhead)
      ASSERT_EQ(S_OK, pHSO->MakeRoom(6));
    else
      pHSO->RemoveAllElements();
    {
      ZORAllocationFaultInjector faults(GetParam().Source);
      faults.FailAllocation(1, ZORAllocationFaultInjector::FromThenOn);
      for (int index = room == MadeAhead ? 3 : 0; index < 9; ++index)
        EXPECT_EQ(S_OK, pHSO->AddElement(_Objects[index]->AsUnknown())) << index;
    }
    EXPECT_EQ("ABCDEFGHI", Members(*pHSO));
    for (int index = 0; index < 9; ++index) EXPECT_EQ(2u, ZORHoldCount(_Objects[index]->AsUnknown())) << index;
    pHSO->Release();
  }
}

TEST_P(ZORApplicationFrameOutOfMemory, AnEditorIsNullOrMadeWithItsHighlightedSetIfItCanBeHad) {
  ZORCensusSnapshot before;
  int runs = ZORForEachAllocationFault(GetParam(), [&](int iFailing, ZORAllocationFaultInjector& ioFaults) {
    ZORFrmEditor* pEditor = new ZORFrmEditor();
    ioFaults.Disarm();
    if (pEditor) {
      EXPECT_EQ(ioFaults.GetFailureCount() == 0, pEditor->GetHSO() != nullptr);
      pEditor->Release();
    } else {
      EXPECT_EQ(1, iFailing) << "only the editor's own allocation gives a null editor";
    }
    EXPECT_EQ("", ZORLeakTable(before));
  });
  EXPECT_EQ(2, runs);
}

TEST_P(ZORApplicationFrameOutOfMemory, ANamedWindowIsMadeWholeOrNotAtAll) {
  const std::string name = "a window name that needs storage of its own";
  ZORCensusSnapshot before;
  int runs = ZORForEachAllocationFault(GetParam(), [&](int, ZORAllocationFaultInjector& ioFaults) {
    ZORFrmWindow* pWindow = nullptr;
    bool thrown = false;
    try {
      pWindow = new ZORFrmWindow(name.c_str());
    } catch (const std::bad_alloc&) {
      thrown = true;
    }
    ioFaults.Disarm();
    EXPECT_EQ(ioFaults.GetFailureCount() > 0, thrown || !pWindow);
    if (pWindow) {
      EXPECT_EQ(name, pWindow->GetName());
      pWindow->Release();
    }
    EXPECT_EQ("", ZORLeakTable(before));
  });
  EXPECT_EQ(GetParam().Source == ZORAllocationFaultInjector::OperatorNew ? 2 : 1, runs);
}

INSTANTIATE_TEST_SUITE_P(Faults, ZORApplicationFrameOutOfMemory, ::testing::ValuesIn(ZORAllocationFaultModes()),
                         ZORAllocationFaultModeName);
