// The compass services when memory runs out, through the allocation funnel
// and through operator new, once and from then on: the BI service object, a
// BI colour and the session lookups answer E_OUTOFMEMORY and change nothing;
// what has no answer (setting the current workshop, queueing an online
// reading, making a named object) throws with nothing changed; the rest never
// allocates.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "ZORListPtrZORPLMBIColor.h"
#include "ZOROmyOnlineOfflineSwitch.h"
#include "ZORPLMBIColor.h"
#include "ZORPLMBIServiceObject.h"
#include "ZORPLMCompWorkbenchUtilities.h"
#include "ZORPLMCompass2DRep.h"
#include "ZORPLMCustomizationServices.h"
#include "ZORTestFaultCases.h"
#include "ZORTestHolds.h"

namespace {
// Texts that need storage of their own wherever they are copied.
const char* const kName = "a customization name that needs storage of its own";
const char* const kKey = "BI_a colour key that needs storage of its own";
const char* const kOther = "another text that needs storage of its own, and more";

// A BI service object with one colour in view mode 1, a second colour not
// listed yet, a list that already holds an entry, and a string to fill.
class ZORCompassServicesOutOfMemory : public ::testing::TestWithParam<ZORAllocationFaultMode> {
 protected:
  // Builds the whole starting state for one run. The test keeps the reference that each `new`
  // gives, and Drop releases it, so every Make needs one Drop before the next.
  void Make() {
    _pBI = new ZORPLMBIServiceObject();
    _pListed = new ZORPLMBIColor(kKey, 10, 20, 30, 40);
    _pNew = new ZORPLMBIColor(kOther, 1, 2, 3, 4);
    _pBI->AddBIColor(1, _pListed);
    _pBI->SetCustomizationName(kName);
    _pBI->SetMaterialIndexForKey(_Key, 1, 3);
    // The list is a fixture member and outlives the runs. Giving its storage back makes each run
    // start with the same room, holding one entry.
    _List.RemoveAll(ZORCollec::ReleaseAllocation);
    _List.Append(_pNew);
    _Out = ZORString("what the caller had");  // a new string, without the room of earlier runs
  }

  void Drop() {
    // The list is emptied before the colours are released, so it never holds a pointer to a colour
    // that is already gone.
    _List.RemoveAll(ZORCollec::ReleaseAllocation);
    _pNew->Release();
    _pListed->Release();
    _pBI->Release();
  }

  // Puts into one text all that a failed call could have altered, so that two states compare as
  // strings. The hold counts are there to show a reference taken and not given back, which the
  // other parts would miss.
  std::string Describe() {
    std::ostringstream text;
    ZORString name;
    // This copy allocates, as the GetCustomizationName case shows, so Describe is meant for
    // moments when no fault is armed.
    _pBI->GetCustomizationName(name);
    text << "name " << name << "; colours";
    for (unsigned int viewMode = 0; viewMode < ZORVISPLMMAXVIEWMODE; ++viewMode) {
      int count = 0;
      _pBI->GetNumberOfBIColors(viewMode, count);
      text << " " << count;
    }
    text << "; indexes";
    for (unsigned int viewMode = 0; viewMode < ZORVISPLMMAXVIEWMODE; ++viewMode) {
      int count = 0;
      _pBI->GetNumberOfMaterialIndexes(viewMode, count);
      text << " " << count;
    }
    text << "; list";
    // Positions in this list run from 1 to Size(), unlike the view modes above, which start at 0.
    for (int position = 1; position <= _List.Size(); ++position) text << " " << _List[position]->GetKey();
    text << "; holds " << ZORHoldCount(_pListed) << " " << ZORHoldCount(_pNew) << "; out " << _Out;
    return text.str();
  }

  // A case on the fixture's state, made afresh for every run.
  ZORFaultCase Case(const char* iName, std::function<HRESULT()> iRun) {
    ZORFaultCase test;
    test.Name = iName;
    test.Run = std::move(iRun);
    // The three functions capture the fixture by its pointer, so a case must not outlive the test
    // body that made it.
    test.Describe = [this] { return Describe(); };
    test.Prepare = [this] { Make(); };
    test.CleanUp = [this] { Drop(); };
    return test;
  }

  // These three are valid only between Make and Drop; afterwards they keep stale addresses until
  // the next Make.
  ZORPLMBIServiceObject* _pBI = nullptr;
  ZORPLMBIColor* _pListed = nullptr;
  ZORPLMBIColor* _pNew = nullptr;
  ZORListPtrZORPLMBIColor _List;
  ZORString _Key = kOther;  // the key of view mode 1's index
  // Has no material index after Make, so setting one has to add an entry instead of overwriting
  // one.
  ZORString _NewKey = kName;
  // The listed colour's key, built ahead so that the lookup's run makes no string of its own.
  ZORString _ListedKey = kKey;
  ZORString _Out;
};
}  // namespace

TEST_P(ZORCompassServicesOutOfMemory, TheBIServiceObjectAnswersAndChangesNothing) {
  // The calls below take storage from operator new alone. With that source the check must count at
  // least one fault for each case, and with the allocation funnel none, which is what the
  // comparison of two booleans says.
  const bool bOperatorNew = GetParam().Source == ZORAllocationFaultInjector::OperatorNew;
  // A colour is added both to view mode 1, which already has one, and to view mode 3, which has
  // none, since the first entry of a view mode may take storage where a later one does not.
  const ZORFaultCase cases[] = {
      Case("SetCustomizationName", [this] { return _pBI->SetCustomizationName(_Key); }),
      Case("GetCustomizationName", [this] { return _pBI->GetCustomizationName(_Out); }),
      Case("AddBIColor", [this] { return _pBI->AddBIColor(1, _pNew); }),
      Case("AddBIColorToAnEmptyViewMode", [this] { return _pBI->AddBIColor(3, _pNew); }),
      Case("GetBIColors", [this] { return _pBI->GetBIColors(1, _List); }),
      Case("SetMaterialIndexForANewKey", [this] { return _pBI->SetMaterialIndexForKey(_NewKey, 2, 4); }),
      Case("GetRealColorKey", [this] { return _pListed->GetRealColorKey(_Out); }),
  };
  for (const ZORFaultCase& test : cases) EXPECT_EQ(bOperatorNew, ZORCheckFaultCase(GetParam(), test) > 0) << test.Name;
}

TEST_P(ZORCompassServicesOutOfMemory, TheBIServiceObjectsQueriesAllocateNothing) {
  // The known key already has index 3 in view mode 1, so storing 5 overwrites it in place. Cases
  // that empty the object do not disturb the ones after them, because Prepare builds the state
  // again.
  const ZORFaultCase cases[] = {
      Case("SetMaterialIndexForAKnownKey", [this] { return _pBI->SetMaterialIndexForKey(_Key, 1, 5); }),
      Case("GetMaterialIndexForKey",
           [this] {
             // The index goes to a local, so the run leaves nothing behind in the state that
             // Describe reads.
             int index = 0;
             return _pBI->GetMaterialIndexForKey(_Key, 1, index);
           }),
      Case("FindBIColor",
           [this] {
             ZORPLMBIColor* pFound = nullptr;
             return _pBI->FindBIColor(1, _ListedKey, pFound);
           }),
      Case("ResetMaterialIndexes", [this] { return _pBI->ResetMaterialIndexes(); }),
      Case("RemoveAllBIColors", [this] { return _pBI->RemoveAllBIColors(1); }),
      Case("SetCustomizationActive", [this] { return _pBI->SetCustomizationActive(0); }),
  };
  for (const ZORFaultCase& test : cases) EXPECT_EQ(0, ZORCheckFaultCase(GetParam(), test)) << test.Name;
}

TEST_P(ZORCompassServicesOutOfMemory, TheSessionLookupsAnswerOrThrowAndChangeNothing) {
  const bool bOperatorNew = GetParam().Source == ZORAllocationFaultInjector::OperatorNew;
  ZORString out;
  // Reads both names back along with the answers of the reads, so a setting that failed halfway
  // would show in either.
  auto describe = [&] {
    ZORString workshop, workbench;
    HRESULT workshopRc = ZORPLMCustomizationServices::GetCurrentWorkshopName(workshop);
    HRESULT workbenchRc = ZORPLMCompWorkbenchUtilities::GetCurrentWorkbenchName(workbench);
    return std::to_string(workshopRc) + " " + workshop.GetStdString() + "; " + std::to_string(workbenchRc) + " " +
           workbench.GetStdString() + "; out " + out.GetStdString();
  };
  // The session's names are reached through static functions and outlive a run, so both are set
  // again each time. The settings under test use kKey, which differs from both, so a change cannot
  // go unnoticed.
  auto prepare = [&] {
    ZORPLMCustomizationServices::SetCurrentWorkshop(kName);
    ZORPLMCompWorkbenchUtilities::SetCurrentWorkbench(kOther);
    out = ZORString("what the caller had");
  };
  // The lookups answer a failure; the settings have no way to and throw.
  auto make = [&](const char* iName, HRESULT iFailureAnswer, std::function<HRESULT()> iRun) {
    ZORFaultCase test;
    test.Name = iName;
    test.Run = std::move(iRun);
    test.Describe = describe;
    test.Prepare = prepare;
    test.FailureAnswer = iFailureAnswer;
    return test;
  };
  const ZORFaultCase cases[] = {
      make("GetCurrentWorkshopName", E_OUTOFMEMORY,
           [&] { return ZORPLMCustomizationServices::GetCurrentWorkshopName(out); }),
      make("GetCurrentWorkbenchName", E_OUTOFMEMORY,
           [&] { return ZORPLMCompWorkbenchUtilities::GetCurrentWorkbenchName(out); }),
      make("SetCurrentWorkshop", ZORThrewBadAlloc,
           [&] {
             // The string is built inside the run, so a fault may strike while the argument is
             // made as well as inside the setting. Both must throw and leave the old name.
             // Reaching S_OK means that nothing was thrown.
             ZORPLMCustomizationServices::SetCurrentWorkshop(ZORString(kKey), S_FALSE);
             return S_OK;
           }),
      make("SetCurrentWorkbench", ZORThrewBadAlloc,
           [&] {
             ZORPLMCompWorkbenchUtilities::SetCurrentWorkbench(ZORString(kKey), S_FALSE);
             return S_OK;
           }),
  };
  for (const ZORFaultCase& test : cases) EXPECT_EQ(bOperatorNew, ZORCheckFaultCase(GetParam(), test) > 0) << test.Name;
}

TEST_P(ZORCompassServicesOutOfMemory, OnlyQueueingAnOnlineReadingAllocates) {
  auto describe = [] {
    return std::to_string(ZOROmyOnlineOfflineSwitch::GetQueuedReadingCount()) + " queued, " +
           std::to_string(ZOROmyOnlineOfflineSwitch::GetReadingCount()) + " read";
  };
  // The switch is static state too: each run starts from a reset with a single reading of 0
  // queued.
  auto prepare = [] {
    ZOROmyOnlineOfflineSwitch::Reset();
    ZOROmyOnlineOfflineSwitch::QueueReading(0);
  };
  ZORFaultCase queue;
  queue.Name = "QueueReading";
  queue.Run = [] {
    ZOROmyOnlineOfflineSwitch::QueueReading(1);
    return S_OK;
  };
  queue.Describe = describe;
  queue.Prepare = prepare;
  queue.FailureAnswer = ZORThrewBadAlloc;
  EXPECT_EQ(GetParam().Source == ZORAllocationFaultInjector::OperatorNew, ZORCheckFaultCase(GetParam(), queue) > 0);

  ZORFaultCase read;
  read.Name = "IsOnline and Reset";
  // The first call takes the queued 0. The second finds the queue used up and answers 1. Any other
  // pair gives E_FAIL, so the case checks the readings as well as the allocations.
  read.Run = [] {
    unsigned char first = ZOROmyOnlineOfflineSwitch::IsOnline();
    unsigned char second = ZOROmyOnlineOfflineSwitch::IsOnline();
    ZOROmyOnlineOfflineSwitch::Reset();
    return first == 0 && second == 1 ? S_OK : E_FAIL;
  };
  read.Describe = describe;
  read.Prepare = prepare;
  EXPECT_EQ(0, ZORCheckFaultCase(GetParam(), read));
}

// Making a colour or a compass 2D representation copies a text: with a text
// that needs storage, `new` gives null or throws, and leaves nothing behind.
TEST_P(ZORCompassServicesOutOfMemory, ANamedObjectIsMadeWholeOrNotAtAll) {
  ZORCensusSnapshot before;
  // Made before the faults begin, so its own storage is not among the allocations that are made to
  // fail.
  const ZORString key(kKey);
  int runs = ZORForEachAllocationFault(GetParam(), [&](int, ZORAllocationFaultInjector& ioFaults) {
    // Both start as null because a throw can come between them: if the second `new` throws, the
    // colour exists, the representation is still null, and the releases below must handle just the
    // one.
    ZORPLMBIColor* pColor = nullptr;
    ZORPLMCompass2DRep* p2DRep = nullptr;
    bool thrown = false;
    try {
      pColor = new ZORPLMBIColor(key, 1, 2, 3, 4);
      p2DRep = new ZORPLMCompass2DRep(kName);
    } catch (const std::bad_alloc&) {
      thrown = true;
    }
    // Disarmed before the checks, which build strings and would otherwise meet the fault
    // themselves.
    ioFaults.Disarm();
    // Holds in both directions: a fault must show as a throw or a null pointer, and without a
    // fault both objects must exist.
    EXPECT_EQ(ioFaults.GetFailureCount() > 0, thrown || !pColor || !p2DRep);
    if (pColor) {
      EXPECT_EQ(key, pColor->GetKey());
      pColor->Release();
    }
    if (p2DRep) {
      EXPECT_STREQ(kName, p2DRep->GetName());
      p2DRep->Release();
    }
    EXPECT_EQ("", ZORLeakTable(before));
  });
  // Guards against a loop whose body never ran, in which case none of the checks above would have
  // been made.
  EXPECT_LT(0, runs);
}

TEST_P(ZORCompassServicesOutOfMemory, ANewBIServiceObjectIsNullOrEmpty) {
  int runs = ZORForEachAllocationFault(GetParam(), [&](int, ZORAllocationFaultInjector& ioFaults) {
    // There is no try block because this failure has to come as a null pointer; an exception would
    // fail the test.
    ZORPLMBIServiceObject* pBI = new ZORPLMBIServiceObject();
    ioFaults.Disarm();
    EXPECT_EQ(ioFaults.GetFailureCount() > 0, pBI == nullptr);
    if (pBI) pBI->Release();
  });
  // One is expected for each source and mode, so a change in how often the constructor allocates
  // may surface here.
  EXPECT_EQ(1, runs);
}

// Each test above runs once for every mode in the list, which is why the expectations depend on
// the mode's Source instead of a fixed outcome.
INSTANTIATE_TEST_SUITE_P(Faults, ZORCompassServicesOutOfMemory, ::testing::ValuesIn(ZORAllocationFaultModes()),
                         ZORAllocationFaultModeName);
