// Loading a workshop's openness context, with the online/offline flags that
// decide between adding and replacing it; collecting the openness colours of
// a view mode; handing their style indexes to the openness manager.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ZORFrmWindow.h"
#include "ZORListValZORString.h"
#include "ZOROmyOnlineOfflineSwitch.h"
#include "ZORPLMCompQuadrantsOpennessManager.h"
#include "ZORPLMCompShadingUtilities.h"
#include "ZORPLMCompShadingUtilitiesTestAccess.h"
#include "ZORPLMCompWorkbenchUtilities.h"
#include "ZORRawCollint.h"
#include "ZORSession.h"
#include "ZORTestReports.h"
#include "ZORTestShadingSession.h"
#include "ZORTestSingletons.h"

namespace {
typedef ZORPLMCompShadingUtilitiesTestAccess Access;
typedef ZORPLMCompQuadrantsOpennessManager Manager;

// The product lists count from 1. A standard vector lets the tests compare a whole list at once
// and print it on a mismatch.
std::vector<std::string> Names(const ZORListValZORString& iList) {
  std::vector<std::string> names;
  for (int position = 1; position <= iList.Size(); ++position) names.push_back(iList[position].GetStdString());
  return names;
}

std::vector<int> Values(const ZORRawCollint& iList) {
  std::vector<int> values;
  for (int position = 1; position <= iList.Size(); ++position) values.push_back(iList[position]);
  return values;
}

// The flags outlive every test: each test starts from the values at load
// and puts back what it found.
class ZOROpennessTest : public ::testing::Test {
 protected:
  // Saves the flags before changing them, as they are shared by the whole process. The window
  // comes with one hold, which TearDown releases.
  void SetUp() override {
    _SavedFlags = Access::GetFlags();
    Access::SetFlags({1, 1, 0});
    _pWindow = new ZORFrmWindow("Product1");
  }
  void TearDown() override {
    Access::SetFlags(_SavedFlags);
    if (_pWindow) _pWindow->Release();
  }

  // The manager for the duration of a statement; balanced by the caller's
  // Destroy through Use().
  template <class TAction>
  static void Use(TAction iAction) {
    Manager* pManager = Manager::GetManager();
    // A fatal assertion returns from the function it stands in, which must then return void. That
    // is why Use hands nothing back and the helpers below take their results out through captured
    // references. Nothing has been acquired when it fails, so skipping Destroy keeps the balance.
    ASSERT_NE(nullptr, pManager);
    iAction(*pManager);
    Manager::Destroy();
  }

  // Makes the names known to the manager as contexts that can be loaded. It loads none of them, so
  // LoadedContexts stays empty until a load succeeds.
  static void DefineContexts(const std::vector<const char*>& iNames) {
    Use([&](Manager& ioManager) {
      for (const char* pName : iNames) ioManager.DefineContext(pName);
    });
  }

  static std::vector<std::string> LoadedContexts() {
    ZORListValZORString loaded;
    Use([&](Manager& ioManager) { ioManager.GetLoadedContexts(loaded); });
    return Names(loaded);
  }

  // A running total for the session. A test that wants the calls of one step takes the difference
  // of two readings, or resets the session first.
  static long Calls(Manager::Operation iOperation) {
    long count = 0;
    Use([&](Manager& ioManager) { count = ioManager.GetCallCount(iOperation); });
    return count;
  }

  // The query has two outputs; the to-be-replaced status is read along and dropped.
  static unsigned char Initialized(const char* iWorkshop) {
    unsigned char initialized = 0, toBeReplaced = 0;
    Use([&](Manager& ioManager) { ioManager.GetWorkshopInitializationStatus(iWorkshop, initialized, toBeReplaced); });
    return initialized;
  }

  // The default name is the one from which the context names in these tests are formed, such as
  // Shop_PLMCompassOpennessContext.
  HRESULT Load(const char* iWorkshop = "Shop") {
    return ZORPLMCompShadingUtilities::LoadOpennessInformationForWorkshop(_pWindow, iWorkshop);
  }

  ZORShadingFlags _SavedFlags{};
  ZORFrmWindow* _pWindow = nullptr;
};

// The three flags before a call, the online state that the call reads, and the flags it must
// leave.
struct FlagTransition {
  ZORShadingFlags Before;
  unsigned char Reading;
  ZORShadingFlags After;
};

std::ostream& operator<<(std::ostream& ioStream, const FlagTransition& iTransition) {
  // The cast is needed because a stream writes an unsigned char as a character, and the readings 0
  // and 1 would print as control characters.
  return ioStream << iTransition.Before << " reading " << int(iTransition.Reading);
}

// Joins the parameter to the existing fixture, so that these tests also save and restore the
// flags.
class ZOROpennessFlagTransition : public ZOROpennessTest, public ::testing::WithParamInterface<FlagTransition> {};

// Every state of the three flags against both readings.
const FlagTransition _FlagTransitions[] = {
    {{1, 1, 0}, 1, {1, 1, 0}}, {{1, 1, 0}, 0, {1, 0, 1}}, {{1, 1, 1}, 1, {1, 1, 1}}, {{1, 1, 1}, 0, {1, 0, 1}},
    {{1, 0, 0}, 1, {0, 1, 0}}, {{1, 0, 0}, 0, {0, 0, 1}}, {{1, 0, 1}, 1, {0, 1, 0}}, {{1, 0, 1}, 0, {0, 0, 1}},
    {{0, 1, 0}, 1, {1, 1, 1}}, {{0, 1, 0}, 0, {1, 0, 0}}, {{0, 1, 1}, 1, {1, 1, 1}}, {{0, 1, 1}, 0, {1, 0, 0}},
    {{0, 0, 0}, 1, {0, 1, 1}}, {{0, 0, 0}, 0, {0, 0, 0}}, {{0, 0, 1}, 1, {0, 1, 1}}, {{0, 0, 1}, 0, {0, 0, 1}},
};
}  // namespace

// The first flag takes the old second one, and the second takes the reading. The third becomes 1
// if the reading differs from the old first flag, becomes 0 if it equals the first but differs
// from the second, and stays if all three agree. For example {1,0,1} reading 1 gives {0,1,0},
// while {0,1,0} reading 1 gives {1,1,1}.
TEST_P(ZOROpennessFlagTransition, UpdatesTheFlagsFromTheReading) {
  const FlagTransition& transition = GetParam();
  Access::SetFlags(transition.Before);
  // No context is defined in this test, so the call finds nothing to load and the flags show the
  // effect of the reading alone.
  ZOROmyOnlineOfflineSwitch::SetOnline(transition.Reading);
  ZORReportRecorder reports;
  EXPECT_EQ(S_OK, Load());
  EXPECT_EQ(transition.After, Access::GetFlags());
  EXPECT_TRUE(reports.HasNone());
}

INSTANTIATE_TEST_SUITE_P(AllStates, ZOROpennessFlagTransition, ::testing::ValuesIn(_FlagTransitions));

namespace {
// After[i] holds the flags expected once Readings[i] has been handled, so both vectors need the
// same length.
struct FlagSequence {
  const char* Name;
  std::vector<unsigned char> Readings;
  std::vector<ZORShadingFlags> After;
};

// In the second sequence {1,1,0} reads 0 and gives {1,0,1}. Reading 1 then matches the first flag
// but not the second, which clears the third: {0,1,0}. Another 1 differs from the first flag, now
// 0, and sets the third again: {1,1,1}. The same reading can thus give different results,
// depending on the two before it.
const FlagSequence _FlagSequences[] = {
    {"online, offline three times, online twice",
     {1, 0, 0, 0, 1, 1},
     {{1, 1, 0}, {1, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 1, 1}, {1, 1, 1}}},
    {"offline once, then online", {0, 1, 1}, {{1, 0, 1}, {0, 1, 0}, {1, 1, 1}}},
};
}  // namespace

TEST_F(ZOROpennessTest, WorkedSequencesFromTheValuesAtLoad) {
  for (const FlagSequence& sequence : _FlagSequences) {
    SCOPED_TRACE(sequence.Name);
    // Set once per sequence and not per call: each call has to start from the flags that the one
    // before it left.
    Access::SetFlags({1, 1, 0});
    for (std::size_t call = 0; call < sequence.Readings.size(); ++call) {
      SCOPED_TRACE(call);
      ZOROmyOnlineOfflineSwitch::SetOnline(sequence.Readings[call]);
      Load();
      EXPECT_EQ(sequence.After[call], Access::GetFlags());
    }
  }
}

TEST_F(ZOROpennessTest, AnEmptyWorkshopNameIsRefusedBeforeAnythingIsRead) {
  // Either reading would change these flags, 1 to {1,1,1} and 0 to {1,0,0}, so finding them
  // unchanged shows that no update took place.
  Access::SetFlags({0, 1, 1});
  ZORSingletonBalance balance;
  ZORReportRecorder reports;
  EXPECT_EQ(E_INVALIDARG, Load(""));
  EXPECT_TRUE(reports.HasSingle(ZORTrueReporter, "iWSName.GetLengthInChar()"));
  EXPECT_EQ((ZORShadingFlags{0, 1, 1}), Access::GetFlags());
  EXPECT_EQ(0, ZOROmyOnlineOfflineSwitch::GetReadingCount());
  EXPECT_EQ(0, balance.AcquiredFrom(Manager::GetAccount()));
}

TEST_F(ZOROpennessTest, WithoutOpennessManagerTheFlagsStayAsTheyWere) {
  Access::SetFlags({0, 1, 1});
  ZORReportRecorder reports;
  {
    // The block limits the absence of the manager to this one call.
    ZORUnavailableSingleton absent(Manager::GetAccount());
    EXPECT_EQ(E_FAIL, Load());
  }
  EXPECT_TRUE(reports.HasSingle(ZORPointerReporter, "pCompQuadrantsOpennessManager"));
  EXPECT_EQ((ZORShadingFlags{0, 1, 1}), Access::GetFlags());
  // The manager is obtained before the online state is read, so without it neither the state nor
  // the flags are touched.
  EXPECT_EQ(0, ZOROmyOnlineOfflineSwitch::GetReadingCount());
}

// A status query that found no memory is reported, as every failure for
// lack of memory is; any other failure of it is answered without a report.
TEST_F(ZOROpennessTest, AFailedStatusQueryIsAnsweredAsItCameAfterTheFlagUpdate) {
  for (HRESULT failure : {E_FAIL, E_OUTOFMEMORY}) {
    SCOPED_TRACE(E_FAIL == failure ? "E_FAIL" : "E_OUTOFMEMORY");
    // Clears the scripted result and the contexts of the previous pass. The flags are set again
    // separately, since they do not belong to the session.
    ZORResetSession();
    Access::SetFlags({1, 1, 0});
    DefineContexts({"Shop_PLMCompassOpennessContext"});
    Use([&](Manager& ioManager) { ioManager.SetResult(Manager::GetWorshopInitializationStatusExtCall, failure); });
    ZOROmyOnlineOfflineSwitch::SetOnline(0);
    ZORReportRecorder reports;
    ZORSingletonBalance balance;
    EXPECT_EQ(failure, Load());
    EXPECT_TRUE(balance.IsBalanced());
    if (E_OUTOFMEMORY == failure)
      EXPECT_TRUE(reports.HasSingle(ZORTrueReporter, "SUCCEEDED(RC)"));
    else
      EXPECT_TRUE(reports.HasNone());
    // Reading 0 turned {1,1,0} into {1,0,1}, so the flags are updated before the status query and
    // a failure of that query does not undo them.
    EXPECT_EQ((ZORShadingFlags{1, 0, 1}), Access::GetFlags());
    // The failure ends the call before the manager is asked for its contexts.
    EXPECT_EQ(0, Calls(Manager::GetListOfOpennessContextsLightCall));
    EXPECT_TRUE(LoadedContexts().empty());
  }
}

TEST_F(ZOROpennessTest, ASuccessCodeOfTheStatusQueryIsTheResultEvenAfterALoad) {
  DefineContexts({"Shop_PLMCompassOpennessContext"});
  // S_FALSE counts as success, so the load goes on. It differs from S_OK, which shows that the
  // later steps do not overwrite the answer of the query.
  Use([](Manager& ioManager) { ioManager.SetResult(Manager::GetWorshopInitializationStatusExtCall, S_FALSE); });
  EXPECT_EQ(S_FALSE, Load());
  EXPECT_EQ(std::vector<std::string>{"Shop_PLMCompassOpennessContext"}, LoadedContexts());
}

namespace {
// Tells which of the manager's two calls a case expects, AddContext or ReplaceContext, or neither.
enum LoadKind { NoLoad, Added, Replaced };

// FirstReading drives the flag update at the start of the call, and SecondReadingDiffers switches
// the state before a load reads it again. Initialized and ToBeReplaced are what the manager
// answers for the workshop.
struct LoadDecision {
  const char* Name;
  ZORShadingFlags Flags;
  unsigned char FirstReading;
  bool SecondReadingDiffers;
  unsigned char Initialized;
  unsigned char ToBeReplaced;
  LoadKind Expected;
  ZORShadingFlags FlagsAfter;
};

// A load takes place if the workshop is not loaded yet, if its to-be-replaced status is 1 or 2, or
// if the third flag is set. It replaces when that status is 1, when the third flag is set or when
// the online state switches before the load; otherwise it adds. So status 2 alone adds, but
// together with the flag it replaces. A switch does not cause a load by itself, as the last row
// shows.
const LoadDecision _LoadDecisions[] = {
    {"not loaded yet", {1, 1, 0}, 1, false, 0, 0, Added, {1, 1, 0}},
    {"loaded, nothing asks for more", {1, 1, 0}, 1, false, 1, 0, NoLoad, {1, 1, 0}},
    {"loaded, to be replaced", {1, 1, 0}, 1, false, 1, 1, Replaced, {1, 1, 0}},
    {"loaded, to-be-replaced 2 only adds", {1, 1, 0}, 1, false, 1, 2, Added, {1, 1, 0}},
    {"not loaded, to-be-replaced 2 adds", {1, 1, 0}, 1, false, 0, 2, Added, {1, 1, 0}},
    {"loaded, replace flag kept set", {1, 1, 1}, 1, false, 1, 0, Replaced, {1, 1, 1}},
    {"loaded, first call offline sets the replace flag", {1, 1, 0}, 0, false, 1, 0, Replaced, {1, 0, 1}},
    {"not loaded, to-be-replaced 2 and the replace flag", {1, 1, 1}, 1, false, 0, 2, Replaced, {1, 1, 1}},
    {"state switches during the call", {1, 1, 0}, 1, true, 0, 0, Replaced, {1, 0, 0}},
    {"state switches during a call that loads nothing", {1, 1, 0}, 1, true, 1, 0, NoLoad, {1, 1, 0}},
};
}  // namespace

TEST_F(ZOROpennessTest, TheStatusesAndFlagsChooseBetweenAddingAndReplacing) {
  for (const LoadDecision& decision : _LoadDecisions) {
    SCOPED_TRACE(decision.Name);
    ZORResetSession();
    DefineContexts({"Shop_PLMCompassOpennessContext"});
    Use([&](Manager& ioManager) {
      ioManager.SetWorkshopInitializationStatus("Shop", decision.Initialized);
      ioManager.SetWorkshopToBeReplaced("Shop", decision.ToBeReplaced);
    });
    Access::SetFlags(decision.Flags);
    // The queued value answers the first reading and SetOnline supplies the following ones, which
    // lets the state change in the middle of a single call.
    ZOROmyOnlineOfflineSwitch::QueueReading(decision.FirstReading);
    ZOROmyOnlineOfflineSwitch::SetOnline(decision.SecondReadingDiffers ? !decision.FirstReading
                                                                       : decision.FirstReading);
    // Counted before the load, so that the checks below compare differences.
    const long addsBefore = Calls(Manager::AddContextCall);
    const long replacesBefore = Calls(Manager::ReplaceContextCall);

    ZORReportRecorder reports;
    ZORSingletonBalance balance;
    EXPECT_EQ(S_OK, Load());
    EXPECT_TRUE(balance.IsBalanced());
    EXPECT_TRUE(reports.HasNone());
    EXPECT_EQ(decision.Expected == Added ? 1 : 0, Calls(Manager::AddContextCall) - addsBefore);
    EXPECT_EQ(decision.Expected == Replaced ? 1 : 0, Calls(Manager::ReplaceContextCall) - replacesBefore);
    EXPECT_EQ(decision.FlagsAfter, Access::GetFlags());
    if (decision.Expected == NoLoad) {
      EXPECT_EQ(0, Calls(Manager::GetListOfOpennessContextsLightCall));
      EXPECT_EQ(1, ZOROmyOnlineOfflineSwitch::GetReadingCount()) << "the state is read again only before a load";
      EXPECT_EQ(decision.Initialized, Initialized("Shop"));
    } else {
      EXPECT_EQ(std::vector<std::string>{"Shop_PLMCompassOpennessContext"}, LoadedContexts());
      // This acquires the manager outside Use, so the Destroy after it is needed to give that hold
      // back.
      EXPECT_EQ(_pWindow, Manager::GetManager()->GetLastLoadWindow());
      Manager::Destroy();
      EXPECT_EQ(1, Initialized("Shop")) << "verified and marked as loaded";
    }
  }
}

namespace {
// The contexts that can be loaded under a given workbench, and the one that has to be chosen.
struct CandidateCase {
  const char* Name;
  const char* Workbench;  // null: no current workbench
  HRESULT WorkbenchResult;
  std::vector<const char*> Loadable;
  const char* Expected;  // null: nothing loaded
};

// The candidates are tried in a fixed order: workshop, workbench and suffix, then workshop and
// suffix, then the bare workshop name. The order of the loadable list does not matter, and a name
// has to match in full and in case, so neither "shop" nor a suffix with an extra X is taken.
// Without a workbench name the first candidate keeps both separators, which gives
// Shop__PLMCompassOpennessContext.
const CandidateCase _CandidateCases[] = {
    {"workbench context first",
     "Design",
     S_OK,
     {"Shop_PLMCompassOpennessContext", "Shop_Design_PLMCompassOpennessContext", "Shop"},
     "Shop_Design_PLMCompassOpennessContext"},
    {"workshop context before the bare name",
     "Design",
     S_OK,
     {"Shop", "Shop_PLMCompassOpennessContext"},
     "Shop_PLMCompassOpennessContext"},
    {"the bare workshop name", "Design", S_OK, {"Other", "Shop"}, "Shop"},
    {"no candidate among the contexts",
     "Design",
     S_OK,
     {"Shop_Other_PLMCompassOpennessContext", "Shop_PLMCompassOpennessContextX", "shop"},
     nullptr},
    {"no workbench: two underscores",
     nullptr,
     E_FAIL,
     {"Shop_PLMCompassOpennessContext", "Shop__PLMCompassOpennessContext"},
     "Shop__PLMCompassOpennessContext"},
    {"a failing workbench service gives an empty name",
     "Design",
     E_FAIL,
     {"Shop_Design_PLMCompassOpennessContext", "Shop__PLMCompassOpennessContext"},
     "Shop__PLMCompassOpennessContext"},
};
}  // namespace

TEST_F(ZOROpennessTest, TheContextNameIsTheFirstCandidateThatCanBeLoaded) {
  for (const CandidateCase& candidateCase : _CandidateCases) {
    SCOPED_TRACE(candidateCase.Name);
    ZORResetSession();
    Access::SetFlags({1, 1, 0});
    // Left unset for the row without a workbench; the session reset above has removed the one of
    // the previous row.
    if (candidateCase.Workbench)
      ZORPLMCompWorkbenchUtilities::SetCurrentWorkbench(candidateCase.Workbench, candidateCase.WorkbenchResult);
    DefineContexts(candidateCase.Loadable);
    ZORReportRecorder reports;
    // Finding no candidate is no error: the call answers S_OK and the workshop stays unmarked.
    EXPECT_EQ(S_OK, Load());
    EXPECT_TRUE(reports.HasNone());
    if (candidateCase.Expected) {
      EXPECT_EQ(std::vector<std::string>{candidateCase.Expected}, LoadedContexts());
      EXPECT_EQ(1, Initialized("Shop"));
    } else {
      EXPECT_TRUE(LoadedContexts().empty());
      EXPECT_EQ(0, Calls(Manager::AddContextCall) + Calls(Manager::ReplaceContextCall));
      EXPECT_EQ(0, Initialized("Shop")) << "not marked as loaded";
    }
  }
}

// Without the workbench's name the first candidate would be another
// context: for lack of memory nothing is loaded and the call says so.
TEST_F(ZOROpennessTest, AWorkbenchNameThatFindsNoMemoryLoadsNoContextAndIsAnswered) {
  Access::SetFlags({1, 1, 0});
  ZORPLMCompWorkbenchUtilities::SetCurrentWorkbench("Design", E_OUTOFMEMORY);
  // The second name would match the next candidate, so an empty list of loaded contexts shows that
  // the call stops instead of falling back to it.
  DefineContexts({"Shop_Design_PLMCompassOpennessContext", "Shop_PLMCompassOpennessContext"});
  ZORReportRecorder reports;
  ZORSingletonBalance balance;
  EXPECT_EQ(E_OUTOFMEMORY, Load());
  EXPECT_TRUE(balance.IsBalanced());
  EXPECT_TRUE(reports.HasSingle(ZORTrueReporter, "SUCCEEDED(RC)"));
  EXPECT_TRUE(LoadedContexts().empty());
  EXPECT_EQ(0, Calls(Manager::AddContextCall) + Calls(Manager::ReplaceContextCall));
  EXPECT_EQ(0, Initialized("Shop"));
}

namespace {
// Failing is the manager call that is made to fail, and ReplaceTodo is the third flag at the
// start.
struct LoadFailure {
  const char* Name;
  Manager::Operation Failing;
  unsigned char ReplaceTodo;
};

// The workshop is not loaded here, so the call would add. The row for the replacement needs the
// third flag set, or ReplaceContext would not be reached and its failure would not show.
const LoadFailure _LoadFailures[] = {
    {"context list not available", Manager::GetListOfOpennessContextsLightCall, 0},
    {"add fails", Manager::AddContextCall, 0},
    {"replace fails", Manager::ReplaceContextCall, 1},
    {"verification fails", Manager::VerifyContextCall, 0},
};
}  // namespace

// A failing step after the status query leaves the workshop unmarked. A
// step that finds no memory is no success: the call reports it once and
// answers it; any other failure of the step leaves the status query's
// answer, without a report.
TEST_F(ZOROpennessTest, AFailingStepAfterTheStatusQueryLeavesTheWorkshopUnmarked) {
  // The answer of the call for each result of the failing step. S_FALSE is what the status query
  // is scripted to give, so it can be told apart from an S_OK made up on the way.
  const struct {
    HRESULT StepResult;
    HRESULT Expected;
  } kOutcomes[] = {{E_FAIL, S_FALSE}, {E_OUTOFMEMORY, E_OUTOFMEMORY}};
  for (const auto& outcome : kOutcomes)
    for (const LoadFailure& failure : _LoadFailures) {
      SCOPED_TRACE(std::string(failure.Name) + (E_OUTOFMEMORY == outcome.StepResult ? ", no memory" : ""));
      ZORResetSession();
      DefineContexts({"Shop_PLMCompassOpennessContext"});
      Use([&](Manager& ioManager) {
        ioManager.SetResult(failure.Failing, outcome.StepResult);
        ioManager.SetResult(Manager::GetWorshopInitializationStatusExtCall, S_FALSE);
      });
      Access::SetFlags({1, 1, failure.ReplaceTodo});
      // With the first two flags at 1, a reading of 1 leaves the third as it is, so ReplaceTodo
      // still decides when the load is reached.
      ZOROmyOnlineOfflineSwitch::SetOnline(1);
      ZORReportRecorder reports;
      ZORSingletonBalance balance;
      EXPECT_EQ(outcome.Expected, Load());
      EXPECT_TRUE(balance.IsBalanced());
      if (E_OUTOFMEMORY == outcome.StepResult)
        EXPECT_TRUE(reports.HasSingle(ZORTrueReporter, "SUCCEEDED(RC)"));
      else
        EXPECT_TRUE(reports.HasNone());
      // The workshop is marked after the verification, so a failure in any of these steps comes
      // before the marking.
      EXPECT_EQ(0, Calls(Manager::SetWorkshopInitializationStatusCall));
      EXPECT_EQ(0, Initialized("Shop"));
      EXPECT_EQ((ZORShadingFlags{1, 1, failure.ReplaceTodo}), Access::GetFlags());
    }
}

namespace {
// The five outputs of GetAllColorsForOpenness.
struct OpennessOutputs {
  ZORRawCollint Red{0}, Green{0}, Blue{0}, Transparency{0};
  ZORListValZORString Names;
  // Starts at a value other than 0, so that a call which forgets to zero the count shows.
  int Count = 7;

  HRESULT Get(unsigned int iPLMViewMode) {
    return Access::GetAllColorsForOpenness(iPLMViewMode, Red, Green, Blue, Transparency, Names, Count);
  }
  // The order is the one used by the Sizes of the scripted answers, which allows a direct
  // comparison.
  std::vector<int> Sizes() const {
    return {Red.Size(), Green.Size(), Blue.Size(), Transparency.Size(), Names.Size()};
  }
};

// The expression that the report must quote, and the first list to be filled for it.
struct NonEmptyOutput {
  const char* Expression;
  int Which;  // 0 red ... 4 names
};

// Rows follow the order in which the lists are checked: with Which at 2, blue, transparency and
// names are filled and the report has to name blue.
const NonEmptyOutput _NonEmptyOutputs[] = {
    {"0==oListOfRed.Size()", 0},          {"0==oListOfGreen.Size()", 1}, {"0==oListOfBlue.Size()", 2},
    {"0==oListOfTransparency.Size()", 3}, {"0==oListMaterial.Size()", 4},
};
}  // namespace

TEST_F(ZOROpennessTest, OpennessOutputsMustBeEmptyAndTheCountIsZeroedFirst) {
  for (const NonEmptyOutput& output : _NonEmptyOutputs) {
    SCOPED_TRACE(output.Expression);
    OpennessOutputs outputs;
    // Every list from this one on is filled: only the first is reported.
    ZORRawCollint* components[4] = {&outputs.Red, &outputs.Green, &outputs.Blue, &outputs.Transparency};
    for (int which = output.Which; which < 5; ++which) {
      if (which < 4)
        components[which]->Append(99);
      else
        outputs.Names.Append("kept");
    }
    const std::vector<int> sizesBefore = outputs.Sizes();
    ZORReportRecorder reports;
    ZORSingletonBalance balance;
    EXPECT_EQ(E_INVALIDARG, outputs.Get(0));
    EXPECT_TRUE(reports.HasSingle(ZORTrueReporter, output.Expression));
    // The count is zeroed even when the call is refused, while the filled lists keep their
    // contents.
    EXPECT_EQ(0, outputs.Count);
    EXPECT_EQ(sizesBefore, outputs.Sizes());
    EXPECT_EQ(0, balance.AcquiredFrom(Manager::GetAccount()));
  }
}

// One int list given for two of the colour components would receive the
// colours of both: refused before the manager is asked, the count zeroed.
TEST_F(ZOROpennessTest, OneListGivenForTwoOpennessComponentsIsRefused) {
  struct Case {
    const char* Expression;
    int First, Second;  // 0 red ... 3 transparency
  };
  // Four lists give six pairs, and each pair has its own check and its own expression in the
  // report.
  const Case cases[] = {{"&oListOfRed!=&oListOfGreen", 0, 1},          {"&oListOfRed!=&oListOfBlue", 0, 2},
                        {"&oListOfRed!=&oListOfTransparency", 0, 3},   {"&oListOfGreen!=&oListOfBlue", 1, 2},
                        {"&oListOfGreen!=&oListOfTransparency", 1, 3}, {"&oListOfBlue!=&oListOfTransparency", 2, 3}};
  for (const Case& test : cases) {
    SCOPED_TRACE(test.Expression);
    OpennessOutputs outputs;
    ZORRawCollint* components[4] = {&outputs.Red, &outputs.Green, &outputs.Blue, &outputs.Transparency};
    // Points the second component at the first one's list, so the call below gets the same object
    // twice. The lists are empty, which rules out a refusal by the check for empty outputs.
    components[test.Second] = components[test.First];
    ZORReportRecorder reports;
    ZORSingletonBalance balance;
    EXPECT_EQ(E_INVALIDARG, Access::GetAllColorsForOpenness(0, *components[0], *components[1], *components[2],
                                                            *components[3], outputs.Names, outputs.Count));
    EXPECT_TRUE(reports.HasSingle(ZORTrueReporter, test.Expression));
    EXPECT_EQ(0, outputs.Count);
    EXPECT_EQ((std::vector<int>{0, 0, 0, 0, 0}), outputs.Sizes());
    EXPECT_EQ(0, balance.AcquiredFrom(Manager::GetAccount()));
  }
}

TEST_F(ZOROpennessTest, OpennessColoursWithoutManagerAreReported) {
  OpennessOutputs outputs;
  ZORReportRecorder reports;
  // Stays in force until the end of the test, which does not ask for the manager again.
  ZORUnavailableSingleton absent(Manager::GetAccount());
  EXPECT_EQ(E_FAIL, outputs.Get(0));
  EXPECT_TRUE(reports.HasSingle(ZORPointerReporter, "pOpennessManager"));
  EXPECT_EQ(0, outputs.Count);
}

TEST_F(ZOROpennessTest, OpennessColoursComeFromTheLoadedContextsInOrder) {
  DefineContexts({"Shop_PLMCompassOpennessContext", "Extra"});
  Use([](Manager& ioManager) {
    // Open_Extra is defined before Open_Restricted but belongs to the context loaded last, so it
    // has to come out last. The colour of view mode 2 must not appear when mode 1 is asked for.
    ioManager.AddContextColor("Shop_PLMCompassOpennessContext", 1, "Open_Public", 10, 20, 30, 40);
    ioManager.AddContextColor("Shop_PLMCompassOpennessContext", 2, "Open_Other_View_Mode", 1, 1, 1, 1);
    ioManager.AddContextColor("Extra", 1, "Open_Extra", 50, 60, 70, 80);
    ioManager.AddContextColor("Shop_PLMCompassOpennessContext", 1, "Open_Restricted", 300, -1, 0, 255);
    ioManager.AddContext(nullptr, "Shop_PLMCompassOpennessContext");
    ioManager.AddContext(nullptr, "Extra");
  });
  OpennessOutputs outputs;
  ZORReportRecorder reports;
  ZORSingletonBalance balance;
  EXPECT_EQ(S_OK, outputs.Get(1));
  EXPECT_TRUE(balance.IsBalanced());
  EXPECT_TRUE(reports.HasNone());
  EXPECT_EQ(3, outputs.Count);
  // The values 300 and -1 come through unchanged: the components are handed on without being
  // limited to 0 to 255.
  EXPECT_EQ((std::vector<int>{10, 300, 50}), Values(outputs.Red));
  EXPECT_EQ((std::vector<int>{20, -1, 60}), Values(outputs.Green));
  EXPECT_EQ((std::vector<int>{30, 0, 70}), Values(outputs.Blue));
  EXPECT_EQ((std::vector<int>{40, 255, 80}), Values(outputs.Transparency));
  EXPECT_EQ((std::vector<std::string>{"Open_Public", "Open_Restricted", "Open_Extra"}), Names(outputs.Names));
}

namespace {
// What the manager is scripted to put in the lists and to answer, against what the caller must
// get.
struct ColorsAnswerCase {
  const char* Name;
  std::vector<int> Sizes;  // red, green, blue, transparency, names
  int Count;
  HRESULT Result;
  int ExpectedCount;
  const char* ExpectedReport;  // null: none
  HRESULT ExpectedResult;
};

// On success each list size is compared with the count. A mismatch sets the count to 0 first, and
// the first list that differs from this 0 is then reported. So sizes {0,2,2,2,2} with count 2 name
// green and not red, and {2,2,2,2,1} name red although the names are the short list. Five empty
// lists agree with the zeroed count, which makes the call succeed. A failure of the manager skips
// the comparison and leaves its count of 1 in place.
const ColorsAnswerCase _ColorsAnswers[] = {
    {"three colours", {3, 3, 3, 3, 3}, 3, S_OK, 3, nullptr, S_OK},
    {"a success code is handed on", {3, 3, 3, 3, 3}, 3, S_FALSE, 3, nullptr, S_FALSE},
    {"a failure is handed on, lists as left", {1, 1, 1, 1, 1}, 1, E_OUTOFMEMORY, 1, "SUCCEEDED(RC)", E_OUTOFMEMORY},
    {"one name short", {2, 2, 2, 2, 1}, 2, S_OK, 0, "nboListOfRed==oTotalNumberOfColors", E_FAIL},
    {"a count without colours is no fault", {0, 0, 0, 0, 0}, 3, S_OK, 0, nullptr, S_OK},
    {"first non-empty list after the reset", {0, 2, 2, 2, 2}, 2, S_OK, 0, "nboListOfGreen==oTotalNumberOfColors",
     E_FAIL},
    {"blue alone", {0, 0, 1, 0, 0}, 0, S_OK, 0, "nboListOfBlue==oTotalNumberOfColors", E_FAIL},
    {"transparency alone", {0, 0, 0, 1, 0}, 0, S_OK, 0, "nboListOfTransparency==oTotalNumberOfColors", E_FAIL},
    {"names alone", {0, 0, 0, 0, 1}, 0, S_OK, 0, "nbMaterial==oTotalNumberOfColors", E_FAIL},
    {"count too high", {2, 2, 2, 2, 2}, 3, S_OK, 0, "nboListOfRed==oTotalNumberOfColors", E_FAIL},
};
}  // namespace

TEST_F(ZOROpennessTest, TheCountIsReconciledWithTheListsTheManagerFilled) {
  for (const ColorsAnswerCase& answerCase : _ColorsAnswers) {
    SCOPED_TRACE(answerCase.Name);
    Use([&](Manager& ioManager) {
      // Scripted for view mode 3, the mode that Get asks for below.
      ioManager.ScriptColors(3, ZORScriptedOpennessColors(answerCase.Sizes, answerCase.Count, answerCase.Result));
    });
    OpennessOutputs outputs;
    ZORReportRecorder reports;
    ZORSingletonBalance balance;
    EXPECT_EQ(answerCase.ExpectedResult, outputs.Get(3));
    EXPECT_TRUE(balance.IsBalanced()) << "given back before the answer is looked at";
    if (answerCase.ExpectedReport)
      EXPECT_TRUE(reports.HasSingle(ZORTrueReporter, answerCase.ExpectedReport));
    else
      EXPECT_TRUE(reports.HasNone());
    EXPECT_EQ(answerCase.ExpectedCount, outputs.Count);
    EXPECT_EQ(answerCase.Sizes, outputs.Sizes()) << "the lists keep what the manager put in them";
  }
}

TEST_F(ZOROpennessTest, TheOpennessStyleIndexesGoToTheManagerAsGiven) {
  ZORRawCollint indexes(0);
  indexes.Append(4);
  indexes.Append(5);
  ZORSingletonBalance balance;
  Access::SetIndexesAndOtherColorsInformationForOpenness(2, indexes);
  EXPECT_TRUE(balance.IsBalanced());
  // The list is an input: the call must leave it as the caller filled it.
  EXPECT_EQ((std::vector<int>{4, 5}), Values(indexes));
  ZORRawCollint recorded(0);
  // Read back through the manager, which shows that the indexes were recorded under the same view
  // mode and in the same order.
  Use([&](Manager& ioManager) { EXPECT_EQ(S_OK, ioManager.GetIndexesAndNumberOfColorsInformation(2, recorded)); });
  EXPECT_EQ((std::vector<int>{4, 5}), Values(recorded));
}

TEST_F(ZOROpennessTest, OpennessStyleIndexesWithoutManagerAreReportedAndNotRecorded) {
  ZORRawCollint indexes(0);
  indexes.Append(4);
  ZORReportRecorder reports;
  {
    // The block brings the manager back before the query below, which needs it to show that
    // nothing was recorded.
    ZORUnavailableSingleton absent(Manager::GetAccount());
    Access::SetIndexesAndOtherColorsInformationForOpenness(2, indexes);
  }
  EXPECT_TRUE(reports.HasSingle(ZORPointerReporter, "pOpennessManager"));
  ZORRawCollint recorded(0);
  // S_FALSE is the manager's answer for a view mode without recorded indexes; the test above gets
  // S_OK once they are there.
  Use([&](Manager& ioManager) { EXPECT_EQ(S_FALSE, ioManager.GetIndexesAndNumberOfColorsInformation(2, recorded)); });
}
