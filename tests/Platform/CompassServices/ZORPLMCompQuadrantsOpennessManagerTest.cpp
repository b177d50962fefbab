// The quadrants openness manager: contexts that are defined, added beside
// each other or replacing all others, verified; workshop statuses; the
// openness colours of the loaded contexts; set answers and scripted colours;
// and every operation when memory runs out.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "ZORPLMCompQuadrantsOpennessManager.h"
#include "ZORSession.h"
#include "ZORTestFaultCases.h"
#include "ZORTestSingletons.h"

namespace {
// Exercises the openness manager, a singleton in which a context has to be defined before it can
// be loaded or given colours, and only loaded contexts contribute colours. The first fixture
// checks ordinary behaviour on two defined contexts, including set results and scripted colours
// that override the normal answers. The second rebuilds a known manager before each run, makes
// allocations fail, and compares a text of the manager's state and the caller's lists to show that
// a failed operation changed nothing. Tests get the manager with GetManager and give it back with
// Destroy.
typedef ZORPLMCompQuadrantsOpennessManager Manager;

class ZOROpennessManager : public ::testing::Test {
 protected:
  void SetUp() override {
    _pManager = Manager::GetManager();
    ASSERT_NE(nullptr, _pManager);
    // Defining only makes a context loadable. Nothing is loaded when a test starts, so each test
    // chooses its own load order.
    _pManager->DefineContext("Shop_PLMCompassOpennessContext");
    _pManager->DefineContext("Extra");
  }
  void TearDown() override { Manager::Destroy(); }

  std::vector<std::string> Loaded() const {
    ZORListValZORString names;
    _pManager->GetLoadedContexts(names);
    std::vector<std::string> loaded;
    // List positions start at 1 and run up to and including Size. The names keep the order in
    // which the contexts were loaded.
    for (int position = 1; position <= names.Size(); ++position) loaded.push_back(names[position].GetStdString());
    return loaded;
  }

  std::vector<std::string> ColorNames(unsigned int iPLMViewMode, int& oCount) const {
    ZORRawCollint red(0), green(0), blue(0), transparency(0);
    ZORListValZORString names;
    // Only the names and the count are handed on. The count comes from the manager rather than
    // from the length of the list, so tests can check the two separately.
    _pManager->GetAllColorsOfQuadrantsOfOpennessContexts(iPLMViewMode, red, green, blue, transparency, names, oCount);
    std::vector<std::string> result;
    for (int position = 1; position <= names.Size(); ++position) result.push_back(names[position].GetStdString());
    return result;
  }

  Manager* _pManager = nullptr;
};
}  // namespace

TEST_F(ZOROpennessManager, AddingLoadsBesideReplacingLoadsAlone) {
  EXPECT_EQ(E_FAIL, _pManager->AddContext(nullptr, "Unknown"));
  // Being defined is not enough: verification succeeds only for a loaded context.
  EXPECT_EQ(E_FAIL, _pManager->VerifyContext("Shop_PLMCompassOpennessContext"));
  EXPECT_EQ(S_OK, _pManager->AddContext(nullptr, "Shop_PLMCompassOpennessContext"));
  // S_FALSE says that the context was loaded already. It is not loaded twice, as the list of two
  // names below confirms.
  EXPECT_EQ(S_FALSE, _pManager->AddContext(nullptr, "Shop_PLMCompassOpennessContext"));
  EXPECT_EQ(S_OK, _pManager->AddContext(nullptr, "Extra"));
  EXPECT_EQ((std::vector<std::string>{"Shop_PLMCompassOpennessContext", "Extra"}), Loaded());
  EXPECT_EQ(S_OK, _pManager->VerifyContext("Extra"));

  // The name has to be checked before anything is unloaded, otherwise a failed replace would leave
  // the manager with no context.
  EXPECT_EQ(E_FAIL, _pManager->ReplaceContext(nullptr, "Unknown"));
  EXPECT_EQ(2u, Loaded().size()) << "a failed replace leaves what was loaded";
  EXPECT_EQ(S_OK, _pManager->ReplaceContext(nullptr, "Extra"));
  EXPECT_EQ(std::vector<std::string>{"Extra"}, Loaded());
  EXPECT_EQ(E_FAIL, _pManager->VerifyContext("Shop_PLMCompassOpennessContext"));

  ZORListValZORString loadable;
  EXPECT_EQ(S_OK, _pManager->GetListOfOpennessContextsLight(loadable));
  // Replacing unloads a context but does not undefine it, so both remain loadable.
  EXPECT_EQ(2, loadable.Size());
}

TEST_F(ZOROpennessManager, MarkingAWorkshopLoadedClearsItsReplaceRequest) {
  // The flags start at 9, a value the query has to overwrite, so the zeros below are real answers
  // for a workshop not marked yet.
  unsigned char initialized = 9, toBeReplaced = 9;
  EXPECT_EQ(S_OK, _pManager->GetWorshopInitializationStatusExt("Shop", initialized, toBeReplaced));
  EXPECT_EQ(0, initialized);
  EXPECT_EQ(0, toBeReplaced);
  // The order matters: the request comes first, and marking the workshop as loaded then takes it
  // back to 0.
  _pManager->SetWorkshopToBeReplaced("Shop", 1);
  _pManager->SetWorkshopInitializationStatus("Shop", 1);
  _pManager->GetWorshopInitializationStatusExt("Shop", initialized, toBeReplaced);
  EXPECT_EQ(1, initialized);
  EXPECT_EQ(0, toBeReplaced);
  _pManager->SetWorkshopToBeReplaced("Shop", 2);
  _pManager->GetWorshopInitializationStatusExt("Shop", initialized, toBeReplaced);
  // The request is kept as the value given, not reduced to 0 or 1, and a request made after the
  // marking stays.
  EXPECT_EQ(2, toBeReplaced);
  _pManager->GetWorshopInitializationStatusExt("Other", initialized, toBeReplaced);
  // The flag held 1 from the query on Shop, so the status of one workshop does not carry over to
  // another.
  EXPECT_EQ(0, initialized);
}

TEST_F(ZOROpennessManager, TheColoursAreThoseOfTheLoadedContextsInLoadOrder) {
  // Colours can be given to a context before it is loaded; they stay out of the answers until
  // then.
  _pManager->AddContextColor("Shop_PLMCompassOpennessContext", 0, "Open_Public", 1, 2, 3, 4);
  _pManager->AddContextColor("Extra", 0, "Open_Extra", 5, 6, 7, 8);
  _pManager->AddContextColor("Extra", 1, "Open_Other_View_Mode", 5, 6, 7, 8);
  EXPECT_EQ(E_INVALIDARG, _pManager->AddContextColor("Unknown", 0, "Open_Lost", 1, 1, 1, 1));
  int count = -1;
  EXPECT_TRUE(ColorNames(0, count).empty()) << "nothing loaded";
  EXPECT_EQ(0, count);
  // The load order is the reverse of the definition order, so the expected names show which of the
  // two the colours follow.
  _pManager->AddContext(nullptr, "Extra");
  _pManager->AddContext(nullptr, "Shop_PLMCompassOpennessContext");
  EXPECT_EQ((std::vector<std::string>{"Open_Extra", "Open_Public"}), ColorNames(0, count));
  EXPECT_EQ(2, count);
  _pManager->ReplaceContext(nullptr, "Shop_PLMCompassOpennessContext");
  EXPECT_EQ(std::vector<std::string>{"Open_Public"}, ColorNames(0, count));
  // The count is written anew by each query: it falls from 2 to 1 once the replace has unloaded
  // Extra.
  EXPECT_EQ(1, count);
}

TEST_F(ZOROpennessManager, ContextsAreFoundByNameAmongMany) {
  // Enough contexts for the manager's storage to move several times.
  std::vector<std::string> defined = {"Shop_PLMCompassOpennessContext", "Extra"};
  for (int index = 0; index < 300; ++index) {
    defined.push_back("Context" + std::to_string(index));
    EXPECT_EQ(S_OK, _pManager->DefineContext(defined.back().c_str()));
  }
  // A second definition answers S_FALSE and adds no entry. With the 2 from SetUp and the 300 from
  // the loop, the list must hold exactly 302 names.
  EXPECT_EQ(S_FALSE, _pManager->DefineContext("Context7")) << "defined once";
  EXPECT_EQ(S_FALSE, _pManager->DefineContext("Extra"));
  ZORListValZORString names;
  _pManager->GetListOfOpennessContextsLight(names);
  ASSERT_EQ(static_cast<int>(defined.size()), names.Size());
  for (int position = 1; position <= names.Size(); ++position)
    EXPECT_EQ(defined[static_cast<std::size_t>(position - 1)], names[position].GetStdString()) << "definition order";

  // Colours land on the context named, whenever it was defined.
  EXPECT_EQ(S_OK, _pManager->AddContextColor("Context0", 0, "Open_Zero", 0, 0, 0, 0));
  EXPECT_EQ(S_OK, _pManager->AddContextColor("Context299", 0, "Open_Last", 0, 0, 0, 0));
  EXPECT_EQ(S_OK, _pManager->AddContextColor("Extra", 0, "Open_Extra", 0, 0, 0, 0));
  // Indexes run from 0 to 299, so Context300 is the first name that was not defined.
  EXPECT_EQ(E_INVALIDARG, _pManager->AddContextColor("Context300", 0, "Open_Lost", 0, 0, 0, 0));
  // The later definition is loaded first, so Open_Last has to come before Open_Zero.
  EXPECT_EQ(S_OK, _pManager->AddContext(nullptr, "Context299"));
  EXPECT_EQ(S_OK, _pManager->AddContext(nullptr, "Context0"));
  EXPECT_EQ(E_FAIL, _pManager->AddContext(nullptr, "context0")) << "names are compared exactly";
  int count = 0;
  EXPECT_EQ((std::vector<std::string>{"Open_Last", "Open_Zero"}), ColorNames(0, count));

  // A context that a replace unloaded can be added again, and only it.
  EXPECT_EQ(S_OK, _pManager->ReplaceContext(nullptr, "Extra"));
  EXPECT_EQ(E_FAIL, _pManager->VerifyContext("Context0"));
  EXPECT_EQ(S_OK, _pManager->VerifyContext("Extra"));
  // Context0 kept its definition and its colour while unloaded, so loading it again brings
  // Open_Zero back, now behind Open_Extra.
  EXPECT_EQ(S_OK, _pManager->AddContext(nullptr, "Context0"));
  EXPECT_EQ(S_FALSE, _pManager->AddContext(nullptr, "Extra"));
  EXPECT_EQ((std::vector<std::string>{"Extra", "Context0"}), Loaded());
  EXPECT_EQ((std::vector<std::string>{"Open_Extra", "Open_Zero"}), ColorNames(0, count));
}

TEST_F(ZOROpennessManager, ASetFailureDoesNothingASetSuccessCodeIsAnsweredAfterTheWork) {
  // A set failure is answered before any work, so Extra is not loaded here.
  _pManager->SetResult(Manager::AddContextCall, E_OUTOFMEMORY);
  EXPECT_EQ(E_OUTOFMEMORY, _pManager->AddContext(nullptr, "Extra"));
  EXPECT_TRUE(Loaded().empty());
  _pManager->SetResult(Manager::AddContextCall, S_FALSE);
  // Extra is not loaded yet and the work alone would answer S_OK; the set S_FALSE replaces that
  // answer, but the context is loaded all the same.
  EXPECT_EQ(S_FALSE, _pManager->AddContext(nullptr, "Extra"));
  EXPECT_EQ(std::vector<std::string>{"Extra"}, Loaded());
  EXPECT_EQ(E_FAIL, _pManager->AddContext(nullptr, "Unknown")) << "a failure of the work is answered as it is";
  // Every call since the start of the test counts, including the one that the set failure kept
  // from working.
  EXPECT_EQ(3, _pManager->GetCallCount(Manager::AddContextCall));
  _pManager->ClearResults();
  // The same code now comes from the work itself, since no result is set any more.
  EXPECT_EQ(S_FALSE, _pManager->AddContext(nullptr, "Extra")) << "already loaded";
}

TEST_F(ZOROpennessManager, ScriptedColoursAreGivenAsTheyAre) {
  // The parts disagree on purpose: two reds, one name, no greens and a count of 5. The manager
  // must pass them on without padding or correcting them.
  ZOROpennessColorsAnswer answer;
  answer.Red.Append(1);
  answer.Red.Append(2);
  answer.Names.Append("Open_Public");
  answer.Count = 5;
  answer.Result = S_FALSE;
  _pManager->ScriptColors(2, answer);
  ZORRawCollint red(0), green(0), blue(0), transparency(0);
  ZORListValZORString names;
  int count = 0;
  EXPECT_EQ(S_FALSE, _pManager->GetAllColorsOfQuadrantsOfOpennessContexts(2, red, green, blue, transparency, names,
                                                                          count));
  EXPECT_EQ(2, red.Size());
  EXPECT_EQ(0, green.Size());
  EXPECT_EQ(1, names.Size());
  EXPECT_EQ(5, count);
  // Without the script the query goes back to the loaded contexts. None is loaded in this test, so
  // the count becomes 0 and the answer S_OK.
  _pManager->ClearScriptedColors();
  EXPECT_EQ(S_OK, _pManager->GetAllColorsOfQuadrantsOfOpennessContexts(2, red, green, blue, transparency, names,
                                                                       count));
  EXPECT_EQ(0, count);
}

TEST_F(ZOROpennessManager, TheVisuStatusesAndIndexesAreKeptPerViewMode) {
  ZORRawCollint indexes(0);
  indexes.Append(4);
  EXPECT_EQ(S_OK, _pManager->SetIndexesAndNumberOfColorsInformation(3, indexes));
  EXPECT_EQ(S_OK, _pManager->SetWorkshopInitializationStatusForVisuManager(3, "Shop", 1));
  EXPECT_EQ(S_OK, _pManager->SetCustoInitializationStatusForVisuManager(3, 1));
  EXPECT_EQ(E_INVALIDARG, _pManager->SetCustoInitializationStatusForVisuManager(ZORVISPLMMAXVIEWMODE, 1));
  unsigned char status = 0;
  _pManager->GetWorkshopInitializationStatusForVisuManager(3, "Shop", status);
  EXPECT_EQ(1, status);
  _pManager->GetWorkshopInitializationStatusForVisuManager(3, "Other", status);
  // The status was 1 from the query before, so 0 has to be written for a workshop without a
  // status.
  EXPECT_EQ(0, status);
  _pManager->GetCustoInitializationStatusForVisuManager(2, status);
  // Only view mode 3 was set, so view mode 2 still reads 0.
  EXPECT_EQ(0, status);
  ZORRawCollint recorded(0);
  EXPECT_EQ(S_OK, _pManager->GetIndexesAndNumberOfColorsInformation(3, recorded));
  ASSERT_EQ(1, recorded.Size());
  EXPECT_EQ(4, recorded[1]);
  // S_FALSE tells a view mode with nothing recorded from one whose indexes were recorded.
  EXPECT_EQ(S_FALSE, _pManager->GetIndexesAndNumberOfColorsInformation(2, recorded));
}

TEST(ZOROpennessManagerSession, TheSessionResetGivesANewSessionsManager) {
  Manager* pManager = Manager::GetManager();
  pManager->DefineContext("Extra");
  pManager->AddContext(nullptr, "Extra");
  // This result would make VerifyContext fail in the next session if the reset left it in place.
  pManager->SetResult(Manager::VerifyContextCall, E_FAIL);
  // The manager is given back before the session ends, and the pointer is fetched again afterwards
  // instead of being reused.
  Manager::Destroy();
  ZORResetSession();
  pManager = Manager::GetManager();
  ZORListValZORString names;
  pManager->GetListOfOpennessContextsLight(names);
  EXPECT_EQ(0, names.Size());
  // AddContext was called once before the reset, so 0 shows that call counts do not outlive the
  // session.
  EXPECT_EQ(0, pManager->GetCallCount(Manager::AddContextCall));
  EXPECT_TRUE(pManager->GetLastLoadWindow() == nullptr);
  pManager->DefineContext("Extra");
  pManager->AddContext(nullptr, "Extra");
  EXPECT_EQ(S_OK, pManager->VerifyContext("Extra")) << "no set answer left";
  Manager::Destroy();
  {
    // While this object lives the singleton cannot be had, and GetManager answers null instead of
    // creating a manager.
    ZORUnavailableSingleton absent(Manager::GetAccount());
    EXPECT_EQ(nullptr, Manager::GetManager());
  }
}

// The quadrants openness manager when memory runs out, through the
// allocation funnel and through operator new, once and from then on: it is
// handed out only once it exists; every operation with an answer answers
// E_OUTOFMEMORY with the manager and the caller's lists as they were; the
// three without one throw, changing nothing; the rest never allocates.
namespace {
// Names that need storage of their own wherever they are copied.
const char* const kLoaded = "a loaded openness context with a long name";
const char* const kDefined = "a defined openness context with a long name";
const char* const kNewContext = "an openness context that is not defined yet";
const char* const kShop = "a workshop whose openness the manager knows";
const char* const kNewShop = "a workshop that the manager has never seen";
const char* const kColor = "an openness colour with a long name";

// A manager with two defined contexts, the first loaded, each with a colour
// in view mode 1; view mode 2 scripted; a known workshop; indexes recorded
// for view mode 0. The caller's lists hold one entry each.
class ZOROpennessManagerOutOfMemory : public ::testing::TestWithParam<ZORAllocationFaultMode> {
 protected:
  void Make() {
    // The previous run may have changed the manager, so each run begins with a new one; otherwise
    // a context loaded earlier would change the next answer.
    Manager::ResetInstance();
    _pManager = Manager::GetManager();
    _pManager->DefineContext(kLoaded);
    _pManager->DefineContext(kDefined);
    _pManager->AddContextColor(kLoaded, 1, kColor, 1, 2, 3, 4);
    _pManager->AddContextColor(kDefined, 1, kColor, 5, 6, 7, 8);
    // kDefined stays unloaded, so the add and replace cases have a context to load, and its colour
    // 5, 6, 7, 8 stays out of the answers before that.
    _pManager->AddContext(nullptr, kLoaded);
    _pManager->SetWorkshopInitializationStatus(kShop, 1);
    _pManager->SetWorkshopInitializationStatusForVisuManager(1, kShop, 1);
    ZOROpennessColorsAnswer scripted;
    scripted.Red.Append(9);
    scripted.Names.Append(ZORString(kColor));
    scripted.Count = 1;
    _pManager->ScriptColors(2, scripted);
    ZORRawCollint indexes(0);
    indexes.Append(7);
    _pManager->SetIndexesAndNumberOfColorsInformation(0, indexes);
    // New lists: no room left from an earlier run.
    _Names = ZORListValZORString();
    _Names.Append(ZORString("what the caller had"));
    for (ZORRawCollint* pList : {&_Red, &_Green, &_Blue, &_Transparency, &_Indexes}) {
      *pList = ZORRawCollint(0);
      // The -1 stands for content the caller already had. A failed query that cleared the list or
      // left part of its answer there would change the description.
      pList->Append(-1);
    }
    // More indexes than any view mode has colours: the manager has no room
    // made for them.
    _ManyIndexes = ZORRawCollint(0);
    for (int index = 1; index <= 40; ++index) _ManyIndexes.Append(index);
    _Count = -1;
  }

  static std::string Names(const ZORListValZORString& iNames) {
    std::string text;
    for (int position = 1; position <= iNames.Size(); ++position) text += " " + iNames[position].GetStdString();
    return text;
  }

  static std::string Ints(const ZORRawCollint& iInts) {
    std::string text;
    for (int position = 1; position <= iInts.Size(); ++position) text += " " + std::to_string(iInts[position]);
    return text;
  }

  // Puts the manager's state that the queries can read, together with the caller's lists, into one
  // text. Comparing the texts from before and after a failed operation shows whether it changed
  // anything.
  std::string Describe() {
    std::ostringstream text;
    ZORListValZORString defined, loaded;
    _pManager->GetListOfOpennessContextsLight(defined);
    _pManager->GetLoadedContexts(loaded);
    text << "defined" << Names(defined) << "; loaded" << Names(loaded) << ";";
    // The workshop never seen is described too, so an entry with a status left behind by a failed
    // call would show.
    for (const char* shop : {kShop, kNewShop}) {
      unsigned char initialized = 9, toBeReplaced = 9, visu = 9;
      _pManager->GetWorkshopInitializationStatus(shop, initialized, toBeReplaced);
      _pManager->GetWorkshopInitializationStatusForVisuManager(1, shop, visu);
      text << " shop " << int(initialized) << int(toBeReplaced) << int(visu);
    }
    // The four view modes cover the recorded indexes in 0, the loaded context's colour in 1, the
    // script in 2, and 3, which Make leaves empty and the ScriptColors case fills.
    for (unsigned int viewMode = 0; viewMode < 4; ++viewMode) {
      // The lists are new for each view mode, because the queries append to what a list already
      // holds.
      ZORRawCollint red(0), green(0), blue(0), transparency(0), indexes(0);
      ZORListValZORString names;
      int count = 0;
      _pManager->GetAllColorsOfQuadrantsOfOpennessContexts(viewMode, red, green, blue, transparency, names, count);
      _pManager->GetIndexesAndNumberOfColorsInformation(viewMode, indexes);
      text << "; view mode " << viewMode << ":" << Ints(red) << Ints(transparency) << Names(names) << " " << count
           << " indexes" << Ints(indexes);
    }
    text << "; caller" << Names(_Names) << Ints(_Red) << Ints(_Green) << Ints(_Blue) << Ints(_Transparency)
         << Ints(_Indexes) << " " << _Count;
    return text.str();
  }

  // Builds a fault case that prepares with Make, describes with Describe and gives the manager
  // back at the end. The failure answer is E_OUTOFMEMORY unless the caller names another, as the
  // operations that throw do.
  ZORFaultCase Case(const char* iName, std::function<HRESULT()> iRun, HRESULT iFailureAnswer = E_OUTOFMEMORY) {
    ZORFaultCase test;
    test.Name = iName;
    test.Run = std::move(iRun);
    test.Describe = [this] { return Describe(); };
    test.Prepare = [this] { Make(); };
    test.CleanUp = [] { Manager::Destroy(); };
    test.FailureAnswer = iFailureAnswer;
    return test;
  }

  Manager* _pManager = nullptr;
  ZORListValZORString _Names;
  ZORRawCollint _Red, _Green, _Blue, _Transparency, _Indexes, _ManyIndexes;
  int _Count = -1;
  // These strings are built with the fixture, so a run does not have to build the names it passes.
  const ZORString _NewContext = kNewContext, _LoadedContext = kLoaded, _DefinedContext = kDefined,
                  _Shop = kShop, _NewShop = kNewShop, _Color = kColor;
};
}  // namespace

TEST_P(ZOROpennessManagerOutOfMemory, EveryAnswerIsOutOfMemoryWithNothingChanged) {
  // The cases below are expected to meet a fault only when operator new is the failing source.
  // Through the allocation funnel they must complete without one.
  const bool bOperatorNew = GetParam().Source == ZORAllocationFaultInjector::OperatorNew;
  const ZORFaultCase cases[] = {
      Case("GetListOfOpennessContextsLight", [this] { return _pManager->GetListOfOpennessContextsLight(_Names); }),
      Case("AddContext", [this] { return _pManager->AddContext(nullptr, _DefinedContext); }),
      Case("ReplaceContext", [this] { return _pManager->ReplaceContext(nullptr, _DefinedContext); }),
      Case("GetWorshopInitializationStatusExt, a workshop never seen",
           [this] {
             unsigned char initialized = 0, toBeReplaced = 0;
             return _pManager->GetWorshopInitializationStatusExt(_NewShop, initialized, toBeReplaced);
           }),
      Case("SetWorkshopInitializationStatus",
           [this] { return _pManager->SetWorkshopInitializationStatus(_NewShop, 1); }),
      Case("GetAllColorsOfLoadedContexts",
           [this] {
             // View mode 1 gives the loaded context's colour, which goes into five lists. A
             // failure at a later list must not leave the earlier ones longer than they were.
             return _pManager->GetAllColorsOfQuadrantsOfOpennessContexts(1, _Red, _Green, _Blue, _Transparency, _Names,
                                                                         _Count);
           }),
      Case("GetAllColorsScripted",
           [this] {
             // View mode 2 is scripted, so this takes the path that copies the script instead of
             // collecting from the contexts.
             return _pManager->GetAllColorsOfQuadrantsOfOpennessContexts(2, _Red, _Green, _Blue, _Transparency, _Names,
                                                                         _Count);
           }),
      Case("SetIndexesAndNumberOfColorsInformation",
           [this] { return _pManager->SetIndexesAndNumberOfColorsInformation(1, _ManyIndexes); }),
      Case("GetIndexesAndNumberOfColorsInformation",
           [this] { return _pManager->GetIndexesAndNumberOfColorsInformation(0, _Indexes); }),
      Case("SetWorkshopInitializationStatusForVisuManager",
           [this] { return _pManager->SetWorkshopInitializationStatusForVisuManager(1, _NewShop, 1); }),
      Case("DefineContext", [this] { return _pManager->DefineContext(_NewContext); }),
      Case("AddContextColor",
           [this] { return _pManager->AddContextColor(_DefinedContext, 1, _Color, 10, 20, 30, 40); }),
      Case("SetWorkshopToBeReplaced",
           [this] {
             // The operation returns nothing, so S_OK stands for a normal end and ZORThrewBadAlloc
             // is the answer expected when it throws.
             _pManager->SetWorkshopToBeReplaced(_NewShop, 1);
             return S_OK;
           },
           ZORThrewBadAlloc),
      Case("GetLoadedContexts",
           [this] {
             _pManager->GetLoadedContexts(_Names);
             return S_OK;
           },
           ZORThrewBadAlloc),
      Case("ScriptColors",
           [this] {
             // The answer is built inside the run, so the faults also reach its own lists before
             // ScriptColors is called. View mode 3 must still have no script after any of them.
             ZOROpennessColorsAnswer scripted;
             scripted.Names.Append(_Color);
             scripted.Transparency.Append(99);
             _pManager->ScriptColors(3, scripted);
             return S_OK;
           },
           ZORThrewBadAlloc),
  };
  // The check returns the number of runs that met a fault, so it has to be above 0 for operator
  // new and exactly 0 for the funnel.
  for (const ZORFaultCase& test : cases) EXPECT_EQ(bOperatorNew, ZORCheckFaultCase(GetParam(), test) > 0) << test.Name;
}

TEST_P(ZOROpennessManagerOutOfMemory, QueriesAndSettingsOfFlagsAllocateNothing) {
  // A case with the answer of its fault-free run.
  auto Answering = [this](const char* iName, HRESULT iAnswer, std::function<HRESULT()> iRun) {
    ZORFaultCase test = Case(iName, std::move(iRun));
    // Case sets only the answer for a failure; operations whose normal answer is S_FALSE or E_FAIL
    // need it stated here.
    test.Answer = iAnswer;
    return test;
  };
  // The marks and the indexes that follow the status query and the colour
  // query of a loading: the manager made their room then.
  auto AfterTheQueries = [this](const char* iName, std::function<HRESULT()> iRun) {
    ZORFaultCase test = Case(iName, std::move(iRun));
    // This replaces the preparation set by Case, so Make has to be called again first. The queries
    // use lists of their own and leave the caller's as they were.
    test.Prepare = [this] {
      Make();
      unsigned char initialized = 0, toBeReplaced = 0;
      _pManager->GetWorshopInitializationStatusExt(_NewShop, initialized, toBeReplaced);
      ZORRawCollint red(0), green(0), blue(0), transparency(0);
      ZORListValZORString names;
      int count = 0;
      _pManager->GetAllColorsOfQuadrantsOfOpennessContexts(1, red, green, blue, transparency, names, count);
      _Indexes = ZORRawCollint(0);
      // One index matches the single colour that the query for view mode 1 has just found, so it
      // fits the room made then. The 40 indexes of the other test do not.
      _Indexes.Append(3);
    };
    return test;
  };
  ZORFaultCase cases[] = {
      Answering("GetWorshopInitializationStatusExt, a known workshop", S_OK,
                [this] {
                  unsigned char initialized = 0, toBeReplaced = 0;
                  return _pManager->GetWorshopInitializationStatusExt(_Shop, initialized, toBeReplaced);
                }),
      AfterTheQueries("SetWorkshopInitializationStatus",
                      [this] { return _pManager->SetWorkshopInitializationStatus(_NewShop, 1); }),
      AfterTheQueries("SetWorkshopInitializationStatusForVisuManager",
                      [this] { return _pManager->SetWorkshopInitializationStatusForVisuManager(1, _NewShop, 1); }),
      AfterTheQueries("SetIndexesAndNumberOfColorsInformation",
                      [this] { return _pManager->SetIndexesAndNumberOfColorsInformation(1, _Indexes); }),
      Answering("AddALoadedContext", S_FALSE, [this] { return _pManager->AddContext(nullptr, _LoadedContext); }),
      Answering("VerifyContext", E_FAIL, [this] { return _pManager->VerifyContext(_DefinedContext); }),
      Answering("ReplaceAContextNotDefined", E_FAIL,
                [this] { return _pManager->ReplaceContext(nullptr, _NewContext); }),
      Answering("SetCustoInitializationStatusForVisuManager", S_OK,
                [this] { return _pManager->SetCustoInitializationStatusForVisuManager(3, 1); }),
      Answering("AnswersAndScripts", E_FAIL,
                [this] {
                  _pManager->SetResult(Manager::VerifyContextCall, S_FALSE);
                  // The context is not defined, so the work fails and E_FAIL is answered in spite
                  // of the set success code.
                  HRESULT rc = _pManager->VerifyContext(_NewContext);
                  _pManager->ClearResults();
                  _pManager->ClearScriptedColors();
                  return rc;
                }),
  };
  // No run may meet a fault, whichever source and mode is under test.
  for (const ZORFaultCase& test : cases) EXPECT_EQ(0, ZORCheckFaultCase(GetParam(), test)) << test.Name;
}

TEST_P(ZOROpennessManagerOutOfMemory, TheManagerIsHandedOutOnlyOnceItExists) {
  ZORSingletonAccount& account = Manager::GetAccount();
  // The instance is reset before each run, so that GetManager has to create the manager while
  // faults are armed.
  int runs = ZORForEachAllocationFault(
      GetParam(), [&](int) { Manager::ResetInstance(); },
      [&](int, ZORAllocationFaultInjector& ioFaults) {
        ZORSingletonBalance balance;
        Manager* pManager = Manager::GetManager();
        // The faults are disarmed at once, so that the checks and Destroy below run with working
        // allocation.
        ioFaults.Disarm();
        const bool bFailed = ioFaults.GetFailureCount() > 0;
        EXPECT_EQ(bFailed, pManager == nullptr);
        // A failed creation is counted as exactly one null answer from the manager's account, a
        // successful one as none.
        EXPECT_EQ(bFailed ? 1 : 0, balance.NullGetsFrom(account));
        // Destroy is called after a null answer as well, and the gets and releases must balance in
        // both cases.
        Manager::Destroy();
        EXPECT_TRUE(balance.IsBalanced());
      });
  // One faulty run means that creating the manager takes a single allocation through operator new
  // and none through the funnel.
  EXPECT_EQ(GetParam().Source == ZORAllocationFaultInjector::OperatorNew ? 1 : 0, runs);
}

// Each test of the fixture runs once for every fault mode, that is for each failing source and for
// failing once or from then on.
INSTANTIATE_TEST_SUITE_P(Faults, ZOROpennessManagerOutOfMemory, ::testing::ValuesIn(ZORAllocationFaultModes()),
                         ZORAllocationFaultModeName);
