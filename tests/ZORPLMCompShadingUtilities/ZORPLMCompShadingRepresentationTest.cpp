// View modes of viewers, and rendering styles put on and taken off the
// displayed objects: their 3D bag representations (directly or as model
// notifications) and their compass 2D representations.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "ZORFrmWindow.h"
#include "ZORListPtrZORBaseUnknown.h"
#include "ZORPLMCompShadingUtilities.h"
#include "ZORPLMCompassFrmWindow.h"
#include "ZORRawCollint.h"
#include "ZORTestHolds.h"
#include "ZORTestReports.h"
#include "ZORTestSingletons.h"
#include "ZORTestVisuComponent.h"
#include "ZORViewer.h"
#include "ZORViewpoint.h"
#include "ZORVisPLMRenderingStyleManager.h"

namespace {
// The conditions the tests expect to find in the reports, handed to HasSingle as text. Build and
// reset accept the same range, 0 up to the maximum, but their texts differ in spacing, so they
// stay separate. The SetPLMViewMode text is the one that also lets -1 through.
const char* const _BuildViewModeCheck = "iPLMViewMode >= 0 && iPLMViewMode < ZORVISPLMMAXVIEWMODE";
const char* const _ResetViewModeCheck = "iPLMViewMode>=0 && iPLMViewMode<ZORVISPLMMAXVIEWMODE";
const char* const _SetViewModeCheck = "iPLMViewMode>=-1 && iPLMViewMode<ZORVISPLMMAXVIEWMODE";
const char* const _SizeCheck = "nbiListOfVisuComponentIn3D==nbiListOfIndexFor3D";

// The edge attribute set registered under (view mode, style index): a
// different colour word for every pair, so that a style taken from the wrong
// place shows.
ZORGraphicAttributeSet EdgeAttOf(unsigned int iPLMViewMode, unsigned int iStyleIndex) {
  // For view mode 2 and style 3 the second word is 0x10000000 + 0x200 + 3 = 0x10000203. Pairs stay
  // distinct as long as the style index is below 0x100; a larger one would run into the digits of
  // the view mode.
  return ZORGraphicAttributeSet(0xFF041400u, 0x10000000u + iPLMViewMode * 0x100u + iStyleIndex);
}

// Registers iCount styles in the view mode, each with its EdgeAttOf.
void RegisterStyles(unsigned int iPLMViewMode, unsigned int iCount) {
  ZORVisPLMRenderingStyleManager* pManager = ZORVisPLMRenderingStyleManager::GetManager();
  // A failed ASSERT returns from this helper only, so the calling test still runs on, without its
  // styles.
  ASSERT_NE(nullptr, pManager);
  ZORVisPLMRenderingStyleData* pStyles = new ZORVisPLMRenderingStyleData[iCount];
  for (unsigned int index = 0; index < iCount; ++index) pStyles[index].SetEdgeAtt(EdgeAttOf(iPLMViewMode, index));
  pManager->SetRenderingStyles(iPLMViewMode, pStyles, iCount);
  // Gives back what GetManager took above. The styles have to stay registered after this, because
  // the operations under test look them up later through a manager they take themselves.
  ZORVisPLMRenderingStyleManager::Destroy();
}

// The style set on a bag representation for the view mode, or -1.
long StyleOn(const ZOR3DPLMBagRep* ipBagRep, unsigned int iPLMViewMode) {
  // The result is signed so that "no style set" (-1) can be told from style 0, which is what a
  // reset leaves on the bag.
  unsigned int index = 0;
  if (!ipBagRep || !ipBagRep->GetPLMRenderingStyle(iPLMViewMode, index)) return -1;
  return static_cast<long>(index);
}

// Accepts any representation: a null pointer or one that is not a bag comes out of the
// dynamic_cast as null and counts as 0 changes, so callers need not sort them first.
int StyleChangesOn(const ZORRep* ipRep) {
  const ZOR3DPLMBagRep* pBagRep = dynamic_cast<const ZOR3DPLMBagRep*>(ipRep);
  return pBagRep ? pBagRep->GetStyleChangeCount() : 0;
}

// Visu components made for one test and given up at its end.
class ZORVisuComponents {
 public:
  ZORVisuComponents() = default;
  ~ZORVisuComponents() {
    // Releases the hold that each component got when Make created it. The tests expect a hold
    // count of 1 after an operation, and this is that one.
    for (ZORTestVisuComponent* pComponent : _Components) pComponent->Release();
  }
  // A copy would hold the same pointers and release every component a second time.
  ZORVisuComponents(const ZORVisuComponents&) = delete;
  ZORVisuComponents& operator=(const ZORVisuComponents&) = delete;

  // The returned pointer is borrowed: the hold stays with this object, so the caller must not
  // release it or use it after this object is gone.
  ZORTestVisuComponent* Make(const char* iName, unsigned iAnswers) {
    ZORTestVisuComponent* pComponent = new ZORTestVisuComponent(iName, iAnswers);
    _Components.push_back(pComponent);
    return pComponent;
  }
  // A component whose navigation gives a bag representation and which has
  // every interface.
  ZORTestVisuComponent* MakeComplete(const char* iName) {
    ZORTestVisuComponent* pComponent = Make(iName, ZORVisuAnswersAll);
    pComponent->MakeNavigationBagRep();
    return pComponent;
  }

 private:
  std::vector<ZORTestVisuComponent*> _Components;
};

// A window whose compass management fails to give its flag, though it
// writes 1 into it.
class ZORFailingFlagWindow : public ZORPLMCompassFrmWindow {
 public:
  using ZORPLMCompassFrmWindow::ZORPLMCompassFrmWindow;
  // Writing 1 before failing sets a trap: a caller that read the flag without looking at the
  // result would send notifications. The FlagCallFails case relies on this.
  HRESULT GetStyleNotificationFlag(unsigned char& oFlag) override {
    oFlag = 1;
    return E_FAIL;
  }
};

// An object that writes its name into a journal when it is destroyed.
class ZORJournaledObject : public ZORBaseObject {
 public:
  // The journal is kept by reference and written to in the destructor, so it must outlive the
  // object, whichever hold turns out to be the last.
  ZORJournaledObject(const char* iName, std::vector<std::string>& ioJournal) : _Name(iName), _Journal(ioJournal) {}
  ~ZORJournaledObject() override { _Journal.push_back(_Name); }

 private:
  std::string _Name;
  std::vector<std::string>& _Journal;
};
}  // namespace

// ---------------------------------------------------------------------------
// SetPLMViewMode
// ---------------------------------------------------------------------------

TEST(ZORSetPLMViewMode, AcceptsMinusOneToFourAndRefusesTheRest) {
  struct Case {
    int ViewMode;
    bool Accepted;
  };
  // The accepted values run from -1 to 4, with the refused neighbours -2 and 5 tested beside
  // values further out.
  const Case cases[] = {{-1, true}, {0, true},   {1, true},  {2, true},     {3, true},
                        {4, true},  {-2, false}, {5, false}, {-100, false}, {7, false}};
  for (const Case& test : cases) {
    SCOPED_TRACE("view mode " + std::to_string(test.ViewMode));
    ZORViewer viewer;
    // Starting from 3 makes a refused call visible: the viewpoint must still hold 3 afterwards,
    // and none of the refused values is 3.
    viewer.GetMainViewpoint()->_PLMViewMode = 3;
    ZORViewer* pViewer = &viewer;
    ZORReportRecorder reports;

    HRESULT rc = ZORPLMCompShadingUtilities::SetPLMViewMode(test.ViewMode, pViewer);

    // The caller's pointer must come back unchanged, whether the mode was accepted or refused.
    EXPECT_EQ(pViewer, &viewer);
    if (test.Accepted) {
      EXPECT_EQ(S_OK, rc);
      EXPECT_EQ(test.ViewMode, viewer.GetMainViewpoint()->_PLMViewMode);
      EXPECT_TRUE(reports.HasNone());
    } else {
      EXPECT_EQ(E_INVALIDARG, rc);
      EXPECT_EQ(3, viewer.GetMainViewpoint()->_PLMViewMode);
      EXPECT_TRUE(reports.HasSingle(ZORTrueReporter, _SetViewModeCheck));
    }
  }
}

TEST(ZORSetPLMViewMode, ANullViewerIsReportedBeforeTheViewMode) {
  // View mode 2 is valid and 9 is not. With 9 both arguments are wrong, and the single report must
  // name the pointer, which shows that it is checked first.
  for (int viewMode : {2, 9}) {
    SCOPED_TRACE("view mode " + std::to_string(viewMode));
    ZORViewer* pViewer = nullptr;
    ZORReportRecorder reports;
    EXPECT_EQ(E_INVALIDARG, ZORPLMCompShadingUtilities::SetPLMViewMode(viewMode, pViewer));
    EXPECT_TRUE(reports.HasSingle(ZORPointerReporter, "iViewer"));
  }
}

TEST(ZORSetPLMViewMode, AViewerWithoutMainViewpointIsAcceptedAndLeftAlone) {
  ZORViewer viewer(ZORViewer::WithoutViewpoint);
  ZORViewer* pViewer = &viewer;
  ZORReportRecorder reports;
  EXPECT_EQ(S_OK, ZORPLMCompShadingUtilities::SetPLMViewMode(1, pViewer));
  EXPECT_TRUE(reports.HasNone());
}

// ---------------------------------------------------------------------------
// View-mode and size checks of the build and reset operations
// ---------------------------------------------------------------------------

namespace {
// One way of calling the build or reset operation. Build and Mode steer the call made by
// RunStyleOperation; Notifies is not passed on, it tells the test which outcome to expect.
struct ZORStyleOperation {
  const char* Name;
  bool Build;  // BuildShadingRepresentation, else ResetShadingRepresentation
  int Mode;
  bool Notifies;
};

// Lets build and reset run through the same test bodies. A reset takes no style indexes, so
// iIndexes has no effect when Build is false.
HRESULT RunStyleOperation(const ZORStyleOperation& iOperation, int iPLMViewMode,
                          ZORListPtrZORBaseUnknown& iVisuComponents, ZORRawCollint& iIndexes) {
  if (iOperation.Build)
    return ZORPLMCompShadingUtilities::BuildShadingRepresentation(iPLMViewMode, iVisuComponents, iIndexes,
                                                                  iOperation.Mode);
  return ZORPLMCompShadingUtilities::ResetShadingRepresentation(iPLMViewMode, iVisuComponents, iOperation.Mode);
}

// Mode 0 puts the style on the bag representation itself; mode 1 leaves the bag alone and sends a
// model notification instead.
const ZORStyleOperation _BuildDirect = {"BuildDirect", true, 0, false};
const ZORStyleOperation _BuildNotifying = {"BuildNotifying", true, 1, true};
const ZORStyleOperation _ResetDirect = {"ResetDirect", false, 0, false};
const ZORStyleOperation _ResetNotifying = {"ResetNotifying", false, 1, true};
}  // namespace

TEST(ZORShadingViewModeChecks, BuildAndResetRefuseViewModesOutsideZeroToFourWithTheViewModeInTheMessage) {
  struct Case {
    bool Build;
    int ViewMode;
    const char* Check;  // null: accepted
    const char* Message;
  };
  const Case cases[] = {
      {true, -1, _BuildViewModeCheck, "iPLMViewMode=-1"},
      {true, 5, _BuildViewModeCheck, "iPLMViewMode=5"},
      {true, -7, _BuildViewModeCheck, "iPLMViewMode=-7"},
      {true, 123, _BuildViewModeCheck, "iPLMViewMode=123"},
      {true, 0, nullptr, nullptr},
      {true, 4, nullptr, nullptr},
      {false, -1, _ResetViewModeCheck, "iPLMViewMode=-1"},
      {false, 5, _ResetViewModeCheck, "iPLMViewMode=5"},
      {false, -7, _ResetViewModeCheck, "iPLMViewMode=-7"},
      {false, 0, nullptr, nullptr},
      {false, 4, nullptr, nullptr},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(std::string(test.Build ? "build" : "reset") + " in view mode " + std::to_string(test.ViewMode));
    ZORVisuComponents components;
    ZORTestVisuComponent* pPart = components.MakeComplete("Part");
    ZORListPtrZORBaseUnknown visuComponents;
    visuComponents.Append(pPart->AsVisu());
    ZORRawCollint indexes;
    // One index for one component keeps the list sizes equal, so the view mode is the only thing a
    // build can refuse here.
    indexes.Append(1);
    ZORReportRecorder reports;

    HRESULT rc = RunStyleOperation(test.Build ? _BuildDirect : _ResetDirect, test.ViewMode, visuComponents, indexes);

    if (test.Check) {
      EXPECT_EQ(E_INVALIDARG, rc);
      // The message must quote the value that was passed, for example iPLMViewMode=123, and not
      // just the condition that failed.
      EXPECT_TRUE(reports.HasSingle(ZORTrueReporter, test.Check, test.Message));
      // A refusal has to come before the walk over the list: the component is not even asked for
      // an interface.
      EXPECT_EQ(0, pPart->GetQueryCount());
      EXPECT_EQ(0, pPart->GetNavigationBagRep()->GetStyleChangeCount());
    } else {
      EXPECT_EQ(S_OK, rc);
      EXPECT_TRUE(reports.HasNone());
      // One change is expected from a reset as well, since it puts style 0 on the bag rather than
      // leaving it untouched.
      EXPECT_EQ(1, pPart->GetNavigationBagRep()->GetStyleChangeCount());
    }
  }
}

TEST(ZORShadingViewModeChecks, BuildChecksTheViewModeBeforeTheListSizes) {
  ZORVisuComponents components;
  ZORTestVisuComponent* pPart = components.MakeComplete("Part");
  ZORListPtrZORBaseUnknown visuComponents;
  visuComponents.Append(pPart->AsVisu());
  ZORRawCollint indexes;
  indexes.Append(1);
  indexes.Append(2);

  {
    ZORReportRecorder reports;
    // Two faults at once: view mode 7 is out of range, and one component stands against two
    // indexes. The single report must be the one about the view mode.
    EXPECT_EQ(E_INVALIDARG, ZORPLMCompShadingUtilities::BuildShadingRepresentation(7, visuComponents, indexes, 0));
    EXPECT_TRUE(reports.HasSingle(ZORTrueReporter, _BuildViewModeCheck, "iPLMViewMode=7"));
  }
  ZORReportRecorder reports;
  // The recorder and the balance start after the first call's scope has ended, so they account for
  // the second call alone, whose view mode 2 is valid and whose sizes still differ.
  ZORSingletonBalance balance;
  EXPECT_EQ(E_INVALIDARG, ZORPLMCompShadingUtilities::BuildShadingRepresentation(2, visuComponents, indexes, 0));
  EXPECT_TRUE(reports.HasSingle(ZORTrueReporter, _SizeCheck));
  EXPECT_EQ(0, pPart->GetQueryCount());
  EXPECT_EQ(0, balance.AcquiredFrom(ZORVisPLMRenderingStyleManager::GetAccount()));
}

TEST(ZORShadingViewModeChecks, EmptyAndAllNullListsTouchNothing) {
  for (const ZORStyleOperation& operation : {_BuildDirect, _BuildNotifying, _ResetDirect, _ResetNotifying}) {
    for (int nbNulls : {0, 3}) {
      SCOPED_TRACE(std::string(operation.Name) + " with " + std::to_string(nbNulls) + " null entries");
      ZORListPtrZORBaseUnknown visuComponents;
      ZORRawCollint indexes;
      for (int entry = 0; entry < nbNulls; ++entry) {
        visuComponents.Append(nullptr);
        // Null entries still need an index each, otherwise a build would stop at the size check
        // and never reach the entries.
        indexes.Append(entry + 1);
      }
      ZORReportRecorder reports;
      ZORSingletonBalance balance;
      EXPECT_EQ(S_OK, RunStyleOperation(operation, 2, visuComponents, indexes));
      EXPECT_TRUE(reports.HasNone());
      // Null entries are passed over, not removed from the caller's list.
      EXPECT_EQ(nbNulls, visuComponents.Size());
      EXPECT_EQ(0, balance.AcquiredFrom(ZORVisPLMRenderingStyleManager::GetAccount()));
    }
  }
}

// ---------------------------------------------------------------------------
// What each operation does to each kind of visu component
// ---------------------------------------------------------------------------

namespace {
// The bag representation that is expected to receive the style, directly or through a
// notification: none, the one given by the navigation interface, or the component's own.
enum ZORBagTarget { ZORNoBag, ZORNavigationBag, ZOROwnBag };
// How the component answers when asked for its navigation bag: the interface is missing, it gives
// a bag, it returns a failure, or it succeeds with a null pointer.
enum ZORNavigationAnswer { ZORNoNavigation, ZORNavigationGivesBag, ZORNavigationFails, ZORNavigationGivesNull };
enum ZOROwnRep { ZORNoRep, ZORPlainRep, ZORBagRepOfItsOwn };

// Pairs a component's setup with the bag to expect. The rule behind the table is that a usable
// navigation bag wins; failing that, the component's own representation is taken if it is a bag;
// otherwise there is no 3D target.
struct ZORComponentKind {
  const char* Name;
  ZORNavigationAnswer Navigation;
  ZOROwnRep Rep;
  ZORBagTarget Expected;
};

// A failing GetBagRep still writes a bag representation into its out
// pointer: only the result says it is not to be used.
const ZORComponentKind _ComponentKinds[] = {
    {"GeoVisuWithoutRep", ZORNoNavigation, ZORNoRep, ZORNoBag},
    {"GeoVisuWithPlainRep", ZORNoNavigation, ZORPlainRep, ZORNoBag},
    {"GeoVisuWithBagRep", ZORNoNavigation, ZORBagRepOfItsOwn, ZOROwnBag},
    {"NavigationBag", ZORNavigationGivesBag, ZORBagRepOfItsOwn, ZORNavigationBag},
    {"NavigationBagWithoutRep", ZORNavigationGivesBag, ZORNoRep, ZORNavigationBag},
    {"NavigationFailsOwnBag", ZORNavigationFails, ZORBagRepOfItsOwn, ZOROwnBag},
    {"NavigationFailsPlainRep", ZORNavigationFails, ZORPlainRep, ZORNoBag},
    {"NavigationNullOwnBag", ZORNavigationGivesNull, ZORBagRepOfItsOwn, ZOROwnBag},
    {"NavigationNullPlainRep", ZORNavigationGivesNull, ZORPlainRep, ZORNoBag},
};

// Which of the other interfaces the component answers.
struct ZORComponentExtras {
  const char* Name;
  bool ModelEvents;
  bool Has2DRep;
};

const ZORComponentExtras _ComponentExtras[] = {
    {"Bare", false, false},
    {"ModelEvents", true, false},
    {"2DRep", false, true},
    {"ModelEventsAnd2DRep", true, true},
};

// Both operations in both modes, used by the parameterised suite and by the walk test on holds.
const ZORStyleOperation _StyleOperations[] = {_BuildDirect, _BuildNotifying, _ResetDirect, _ResetNotifying};

typedef std::tuple<ZORComponentKind, ZORComponentExtras, ZORStyleOperation> ZORComponentCase;

class ZORShadingOfOneComponent : public ::testing::TestWithParam<ZORComponentCase> {
 protected:
  // Style 3 lies within the 5 styles that SetUp registers and differs from 0, the index a reset
  // uses, so a build and a reset cannot be mistaken for each other.
  static constexpr unsigned int _ViewMode = 2;
  static constexpr unsigned int _StyleIndex = 3;

  void SetUp() override {
    RegisterStyles(_ViewMode, 5);
    const ZORComponentKind& kind = std::get<0>(GetParam());
    const ZORComponentExtras& extras = std::get<1>(GetParam());
    // The answers are flags added one by one. A component without navigation lacks that interface
    // altogether, which is not the same as having it and getting a failure or a null bag from it.
    unsigned answers = ZORVisuAnswersGeoVisuOnly;
    if (kind.Navigation != ZORNoNavigation) answers |= ZORVisuAnswersNav3D;
    if (extras.ModelEvents) answers |= ZORVisuAnswersModelEvents;
    if (extras.Has2DRep) answers |= ZORVisuAnswers2DRep;
    _pPart = _Components.Make("Part", answers);
    // The failing case needs a real bag too: it is what GetBagRep writes out alongside E_FAIL, and
    // the test then checks that this bag was not styled. For ZORNavigationGivesNull no bag is
    // made.
    if (kind.Navigation == ZORNavigationGivesBag || kind.Navigation == ZORNavigationFails)
      _pPart->MakeNavigationBagRep();
    if (kind.Navigation == ZORNavigationFails) _pPart->SetGetBagRepResult(E_FAIL);
    if (kind.Rep != ZORNoRep) _pPart->MakeRep(kind.Rep == ZORBagRepOfItsOwn);
  }

  ZORVisuComponents _Components;
  ZORTestVisuComponent* _pPart = nullptr;
};

// Joins the three names with underscores, as in NavigationBag_2DRep_BuildDirect. GoogleTest wants
// parameter names that are unique and made of letters, digits and underscores, so new table
// entries must keep to that.
std::string ComponentCaseName(const ::testing::TestParamInfo<ZORComponentCase>& iInfo) {
  return std::string(std::get<0>(iInfo.param).Name) + "_" + std::get<1>(iInfo.param).Name + "_" +
         std::get<2>(iInfo.param).Name;
}
}  // namespace

TEST_P(ZORShadingOfOneComponent, StylesTheBagItFindsAndItsCompass2DRepresentation) {
  const ZORComponentKind& kind = std::get<0>(GetParam());
  const ZORComponentExtras& extras = std::get<1>(GetParam());
  const ZORStyleOperation& operation = std::get<2>(GetParam());
  // A reset takes no index from its caller; it is expected to put style 0 on the bag or into the
  // notification.
  const unsigned int expectedIndex = operation.Build ? _StyleIndex : 0;

  ZORListPtrZORBaseUnknown visuComponents;
  visuComponents.Append(_pPart->AsVisu());
  ZORRawCollint indexes;
  indexes.Append(static_cast<int>(_StyleIndex));
  ZORReportRecorder reports;
  ZORSingletonBalance balance;

  EXPECT_EQ(S_OK, RunStyleOperation(operation, static_cast<int>(_ViewMode), visuComponents, indexes));
  EXPECT_TRUE(reports.HasNone());

  // The 3D style: on the bag found, directly, or as one notification.
  ZOR3DPLMBagRep* pTarget = nullptr;
  if (kind.Expected == ZORNavigationBag) pTarget = _pPart->GetNavigationBagRep();
  if (kind.Expected == ZOROwnBag) pTarget = dynamic_cast<ZOR3DPLMBagRep*>(_pPart->GetOwnRep());
  // When notifying, the bag found must show no change: it only decides whether a notification is
  // sent. Without any bag there is neither a direct change nor a notification.
  const bool bDirect = pTarget && !operation.Notifies;
  EXPECT_EQ(bDirect ? 1 : 0, StyleChangesOn(pTarget));
  if (bDirect) {
    EXPECT_EQ(static_cast<long>(expectedIndex), StyleOn(pTarget, _ViewMode));
  }
  // Catches a style put on the wrong representation as well as the right one. With no target, both
  // representations count as others, and null ones are harmless because StyleChangesOn gives 0 for
  // them.
  for (ZORRep* pOther : {static_cast<ZORRep*>(_pPart->GetNavigationBagRep()), _pPart->GetOwnRep()}) {
    if (pOther != pTarget) {
      EXPECT_EQ(0, StyleChangesOn(pOther));
    }
  }

  // A notifying call on a component without model events sends nothing, still succeeds, and does
  // not fall back on styling the bag directly.
  const bool bNotified = pTarget && operation.Notifies && extras.ModelEvents;
  // This has to be an ASSERT, since the first notification is read next and must exist.
  ASSERT_EQ(bNotified ? 1u : 0u, _pPart->GetNotifications().size());
  if (bNotified) {
    const ZORTestReceivedNotification& notification = _pPart->GetNotifications()[0];
    EXPECT_TRUE(notification.IsStyleModify);
    EXPECT_EQ(_pPart->AsUnknown(), notification.pObject);
    EXPECT_EQ(0, notification.Kind);
    EXPECT_EQ(_ViewMode, notification.PLMViewMode);
    EXPECT_EQ(expectedIndex, notification.StyleIndex);
  }

  // A bag from the navigation makes the component's own representation
  // irrelevant.
  EXPECT_EQ(kind.Expected == ZORNavigationBag ? 0 : 1, _pPart->GetRepCallCount());
  // The navigation is asked exactly once wherever the interface exists, also when the call fails
  // or gives null; the operation does not try again.
  EXPECT_EQ(kind.Navigation == ZORNoNavigation ? 0 : 1, _pPart->GetBagRepCallCount());

  // The 2D representation, whether or not a bag was found.
  if (extras.Has2DRep) {
    ZORPLMCompass2DRep* p2DRep = _pPart->Get2DRep();
    // A build applies a style and a reset takes it off, once each. This holds in notifying mode
    // too: the mode concerns the 3D side alone.
    EXPECT_EQ(operation.Build ? 1 : 0, p2DRep->GetApplyCount());
    EXPECT_EQ(operation.Build ? 0 : 1, p2DRep->GetResetCount());
    if (operation.Build) {
      EXPECT_EQ(EdgeAttOf(_ViewMode, _StyleIndex), p2DRep->GetStyle());
    }
    EXPECT_EQ(1u, ZORHoldCount(p2DRep));
  }
  // The manager is taken for a 2D representation to style, only by a build.
  EXPECT_EQ(extras.Has2DRep && operation.Build ? 1 : 0,
            balance.AcquiredFrom(ZORVisPLMRenderingStyleManager::GetAccount()));
  EXPECT_TRUE(balance.IsBalanced());
  // The one hold left is that of _Components, so each interface obtained during the call has been
  // released.
  EXPECT_EQ(1u, ZORHoldCount(_pPart->AsUnknown()));
}

// Combines 9 kinds, 4 sets of extras and 4 operations into 144 cases. A new entry in any table
// multiplies with the other two.
INSTANTIATE_TEST_SUITE_P(Kinds, ZORShadingOfOneComponent,
                         ::testing::Combine(::testing::ValuesIn(_ComponentKinds), ::testing::ValuesIn(_ComponentExtras),
                                            ::testing::ValuesIn(_StyleOperations)),
                         ComponentCaseName);

TEST(ZORShadingModes, OnlyModeOneSendsNotifications) {
  struct Case {
    bool Build;
    int Mode;
    bool Notifies;
  };
  // Modes 2 and -1 must behave like 0. A test for any nonzero mode in the operations would wrongly
  // notify for them.
  const Case cases[] = {{true, 0, false},  {true, 1, true},  {true, 2, false},  {true, -1, false},
                        {false, 0, false}, {false, 1, true}, {false, 2, false}, {false, -1, false}};
  RegisterStyles(1, 3);
  for (const Case& test : cases) {
    SCOPED_TRACE(std::string(test.Build ? "build" : "reset") + " with mode " + std::to_string(test.Mode));
    ZORVisuComponents components;
    ZORTestVisuComponent* pPart = components.MakeComplete("Part");
    ZORListPtrZORBaseUnknown visuComponents;
    visuComponents.Append(pPart->AsVisu());
    ZORRawCollint indexes;
    indexes.Append(2);

    const ZORStyleOperation operation = {"", test.Build, test.Mode, test.Notifies};
    EXPECT_EQ(S_OK, RunStyleOperation(operation, 1, visuComponents, indexes));

    EXPECT_EQ(test.Notifies ? 0 : 1, pPart->GetNavigationBagRep()->GetStyleChangeCount());
    EXPECT_EQ(test.Notifies ? 1u : 0u, pPart->GetNotifications().size());
  }
}

// ---------------------------------------------------------------------------
// Walks over several components
// ---------------------------------------------------------------------------

TEST(ZORShadingWalk, EachComponentGetsItsOwnIndexAndNullEntriesAreSkipped) {
  // Six styles make index 5, the highest used below, a registered one.
  RegisterStyles(3, 6);
  ZORVisuComponents components;
  ZORTestVisuComponent* pFirst = components.MakeComplete("First");
  ZORTestVisuComponent* pSecond = components.MakeComplete("Second");
  // The third component has no 2D representation and no model events, so three components are
  // styled in 3D while the manager is taken only twice.
  ZORTestVisuComponent* pThird = components.Make("Third", ZORVisuAnswersNav3D);
  pThird->MakeNavigationBagRep();
  ZORListPtrZORBaseUnknown visuComponents;
  ZORRawCollint indexes;
  visuComponents.Append(pFirst->AsVisu());
  indexes.Append(5);
  // The null entry has index 4 of its own. If the walk skipped the entry without stepping over its
  // index, the second component would get 4 instead of 1.
  visuComponents.Append(nullptr);
  indexes.Append(4);
  visuComponents.Append(pSecond->AsVisu());
  indexes.Append(1);
  visuComponents.Append(pThird->AsVisu());
  indexes.Append(2);
  // Created after RegisterStyles, which takes and gives back the manager itself and would
  // otherwise add to the counts.
  ZORSingletonBalance balance;

  EXPECT_EQ(S_OK, ZORPLMCompShadingUtilities::BuildShadingRepresentation(3, visuComponents, indexes, 0));

  EXPECT_EQ(5, StyleOn(pFirst->GetNavigationBagRep(), 3));
  EXPECT_EQ(1, StyleOn(pSecond->GetNavigationBagRep(), 3));
  EXPECT_EQ(2, StyleOn(pThird->GetNavigationBagRep(), 3));
  EXPECT_EQ(EdgeAttOf(3, 5), pFirst->Get2DRep()->GetStyle());
  EXPECT_EQ(EdgeAttOf(3, 1), pSecond->Get2DRep()->GetStyle());
  // Taken and given back once for each component with a 2D representation.
  EXPECT_EQ(2, balance.AcquiredFrom(ZORVisPLMRenderingStyleManager::GetAccount()));
  EXPECT_EQ(2, balance.GivenTo(ZORVisPLMRenderingStyleManager::GetAccount()));
  // The lists are only read.
  EXPECT_EQ(4, visuComponents.Size());
  EXPECT_EQ(4, indexes.Size());

  EXPECT_EQ(S_OK, ZORPLMCompShadingUtilities::ResetShadingRepresentation(3, visuComponents, 0));
  // StyleOn gives 0 here and not -1: after a reset the view mode still has a style entry on the
  // bag, set to index 0.
  for (ZORTestVisuComponent* pComponent : {pFirst, pSecond, pThird})
    EXPECT_EQ(0, StyleOn(pComponent->GetNavigationBagRep(), 3)) << pComponent->GetName();
  EXPECT_EQ(1, pFirst->Get2DRep()->GetResetCount());
  EXPECT_FALSE(pSecond->Get2DRep()->HasStyle());
  // The count is still the 2 of the build, so the reset did not take the manager at all.
  EXPECT_EQ(2, balance.AcquiredFrom(ZORVisPLMRenderingStyleManager::GetAccount()));
}

TEST(ZORShadingWalk, EveryHandleOnAComponentIsGivenUpBeforeTheNextComponent) {
  RegisterStyles(0, 3);
  for (const ZORStyleOperation& operation : _StyleOperations) {
    SCOPED_TRACE(operation.Name);
    ZORVisuComponents components;
    ZORTestVisuComponent* pFirst = components.MakeComplete("First");
    ZORTestVisuComponent* pSecond = components.MakeComplete("Second");
    unsigned long firstHoldsSeen = 0, first2DHoldsSeen = 0;
    bool bSeen = false;
    // The probe runs when the second component is queried, which is after the walk has left the
    // first. Recording just the first query catches the earliest moment at which a forgotten hold
    // on the first component would show.
    pSecond->SetQueryProbe([&](const IID&) {
      if (bSeen) return;
      bSeen = true;
      firstHoldsSeen = ZORHoldCount(pFirst->AsUnknown());
      first2DHoldsSeen = ZORHoldCount(pFirst->Get2DRep());
    });
    ZORListPtrZORBaseUnknown visuComponents;
    visuComponents.Append(pFirst->AsVisu());
    visuComponents.Append(pSecond->AsVisu());
    ZORRawCollint indexes;
    indexes.Append(1);
    indexes.Append(2);

    EXPECT_EQ(S_OK, RunStyleOperation(operation, 0, visuComponents, indexes));

    ASSERT_TRUE(bSeen);
    // A count of 1 is the hold of the components object alone. Being in the list adds none.
    EXPECT_EQ(1u, firstHoldsSeen);
    EXPECT_EQ(1u, first2DHoldsSeen);
    EXPECT_EQ(1u, ZORHoldCount(pSecond->AsUnknown()));
    EXPECT_EQ(1u, ZORHoldCount(pSecond->Get2DRep()));
  }
}

TEST(ZORShadingWalk, AStyleThatIsNotRegisteredOrAMissingManagerSkipsThe2DStyleButGivesTheManagerBack) {
  RegisterStyles(2, 3);
  struct Case {
    const char* Name;
    int ViewMode;
    int StyleIndex;
    bool ManagerAvailable;
  };
  // With 3 styles registered, the valid indexes are 0 to 2, so 3 is the first one beyond them. In
  // the last case index 1 is valid, and only the manager is lacking.
  const Case cases[] = {{"IndexBeyondTheStyles", 2, 3, true},
                        {"NegativeIndex", 2, -1, true},
                        {"ViewModeWithoutStyles", 4, 1, true},
                        {"NoManager", 2, 1, false}};
  for (const Case& test : cases) {
    SCOPED_TRACE(test.Name);
    const int viewMode = test.ViewMode;
    ZORVisuComponents components;
    ZORTestVisuComponent* pPart = components.MakeComplete("Part");
    ZORListPtrZORBaseUnknown visuComponents;
    visuComponents.Append(pPart->AsVisu());
    ZORRawCollint indexes;
    // The -1 travels as an int and is stored on the bag as an unsigned int. The check of the 3D
    // style below converts the expected value the same way.
    indexes.Append(test.StyleIndex);
    ZORReportRecorder reports;
    ZORSingletonBalance balance;
    HRESULT rc = S_OK;
    if (test.ManagerAvailable) {
      rc = ZORPLMCompShadingUtilities::BuildShadingRepresentation(viewMode, visuComponents, indexes, 0);
    } else {
      // The manager is unavailable for the length of this block only, so the checks that follow
      // run with it back in place.
      ZORUnavailableSingleton noManager(ZORVisPLMRenderingStyleManager::GetAccount());
      rc = ZORPLMCompShadingUtilities::BuildShadingRepresentation(viewMode, visuComponents, indexes, 0);
    }

    EXPECT_EQ(S_OK, rc);
    EXPECT_TRUE(reports.HasNone());
    EXPECT_EQ(0, pPart->Get2DRep()->GetApplyCount());
    // The 3D style goes on regardless, with the index as given.
    EXPECT_EQ(static_cast<long>(static_cast<unsigned int>(test.StyleIndex)),
              StyleOn(pPart->GetNavigationBagRep(), static_cast<unsigned int>(viewMode)));
    // One give-back is expected in every case, including the one where the manager came back null:
    // a get that yields null still has to be matched.
    EXPECT_EQ(1, balance.GivenTo(ZORVisPLMRenderingStyleManager::GetAccount()));
    EXPECT_EQ(test.ManagerAvailable ? 0 : 1, balance.NullGetsFrom(ZORVisPLMRenderingStyleManager::GetAccount()));
    EXPECT_TRUE(balance.IsBalanced());
  }
}

// ---------------------------------------------------------------------------
// BuildShadingRepresentationForRefinement
// ---------------------------------------------------------------------------

namespace {
// The windows a refinement build can meet: one without compass management, one whose flag can be
// set, and one whose flag call fails.
enum ZORWindowKind { ZORPlainWindow, ZORCompassWindow, ZORFailingCompassWindow };
}  // namespace

TEST(ZORBuildShadingForRefinement, NotifiesOnlyWhenTheWindowGivesFlagOne) {
  struct Case {
    const char* Name;
    ZORWindowKind Window;
    unsigned char Flag;
    bool Notifies;
  };
  // Flags 2 and 255 show that the value must be exactly 1; being nonzero is not enough. In every
  // case that does not notify, the build still succeeds and styles the bag directly.
  const Case cases[] = {
      {"WindowWithoutCompassManagement", ZORPlainWindow, 0, false},
      {"Flag0", ZORCompassWindow, 0, false},
      {"Flag1", ZORCompassWindow, 1, true},
      {"Flag2", ZORCompassWindow, 2, false},
      {"Flag255", ZORCompassWindow, 255, false},
      {"FlagCallFails", ZORFailingCompassWindow, 1, false},
  };
  RegisterStyles(4, 3);
  for (const Case& test : cases) {
    SCOPED_TRACE(test.Name);
    ZORFrmWindow* pWindow = nullptr;
    if (test.Window == ZORPlainWindow) {
      pWindow = new ZORFrmWindow("Plain");
    } else {
      ZORPLMCompassFrmWindow* pCompassWindow =
          test.Window == ZORCompassWindow ? new ZORPLMCompassFrmWindow("Compass") : new ZORFailingFlagWindow("Failing");
      pCompassWindow->SetStyleNotificationFlag(test.Flag);
      pWindow = pCompassWindow;
    }
    ZORVisuComponents components;
    ZORTestVisuComponent* pPart = components.MakeComplete("Part");
    ZORListPtrZORBaseUnknown visuComponents;
    visuComponents.Append(pPart->AsVisu());
    ZORRawCollint indexes;
    indexes.Append(2);
    ZORReportRecorder reports;

    EXPECT_EQ(S_OK,
              ZORPLMCompShadingUtilities::BuildShadingRepresentationForRefinement(4, visuComponents, indexes, pWindow));

    EXPECT_TRUE(reports.HasNone());
    EXPECT_EQ(test.Notifies ? 0 : 1, pPart->GetNavigationBagRep()->GetStyleChangeCount());
    ASSERT_EQ(test.Notifies ? 1u : 0u, pPart->GetNotifications().size());
    if (test.Notifies) {
      EXPECT_EQ(2u, pPart->GetNotifications()[0].StyleIndex);
    }
    // The 2D representation gets its style whatever the window answers; the flag decides only how
    // the 3D style is delivered.
    EXPECT_EQ(EdgeAttOf(4, 2), pPart->Get2DRep()->GetStyle());
    // The operation must not keep a hold on the window. The remaining one comes from its creation
    // and is given up on the next line.
    EXPECT_EQ(1u, ZORHoldCount(static_cast<ZORBaseObject*>(pWindow)));
    pWindow->Release();
  }
}

TEST(ZORBuildShadingForRefinement, ChecksTheWindowFirstAndHandsOnTheResultOfTheBuild) {
  ZORPLMCompassFrmWindow* pWindow = new ZORPLMCompassFrmWindow("Compass");
  ZORVisuComponents components;
  ZORTestVisuComponent* pPart = components.MakeComplete("Part");
  ZORListPtrZORBaseUnknown visuComponents;
  visuComponents.Append(pPart->AsVisu());
  // Left empty on purpose against one component. The first call then has three faults (null
  // window, view mode 9, unequal sizes), the second has two and the third one, and the report each
  // time shows which check comes first.
  ZORRawCollint indexes;
  {
    ZORReportRecorder reports;
    EXPECT_EQ(E_INVALIDARG,
              ZORPLMCompShadingUtilities::BuildShadingRepresentationForRefinement(9, visuComponents, indexes, nullptr));
    EXPECT_TRUE(reports.HasSingle(ZORPointerReporter, "ipWindow"));
  }
  {
    ZORReportRecorder reports;
    EXPECT_EQ(E_INVALIDARG, ZORPLMCompShadingUtilities::BuildShadingRepresentationForRefinement(-1, visuComponents,
                                                                                                indexes, pWindow));
    EXPECT_TRUE(reports.HasSingle(ZORTrueReporter, _BuildViewModeCheck, "iPLMViewMode=-1"));
  }
  {
    ZORReportRecorder reports;
    EXPECT_EQ(E_INVALIDARG,
              ZORPLMCompShadingUtilities::BuildShadingRepresentationForRefinement(1, visuComponents, indexes, pWindow));
    EXPECT_TRUE(reports.HasSingle(ZORTrueReporter, _SizeCheck));
  }
  // None of the three refused calls got as far as the component.
  EXPECT_EQ(0, pPart->GetQueryCount());
  EXPECT_EQ(1u, ZORHoldCount(static_cast<ZORBaseObject*>(pWindow)));
  pWindow->Release();
}

// ---------------------------------------------------------------------------
// ResetShadingRepresentationForRefinement
// ---------------------------------------------------------------------------

namespace {
class ZORResetForRefinement : public ::testing::Test {
 protected:
  // The lists mix objects with null entries, one in the middle and one at the end, so that giving
  // them up has to cope with both places.
  void SetUp() override {
    _pWindow = new ZORPLMCompassFrmWindow("Compass");
    // Each entry carries the one hold that its list owns.
    _First.Append(new ZORJournaledObject("First1", _Destroyed));
    _First.Append(nullptr);
    _First.Append(new ZORJournaledObject("First3", _Destroyed));
    _Second.Append(new ZORJournaledObject("Second1", _Destroyed));
    _Second.Append(new ZORJournaledObject("Second2", _Destroyed));
    _Second.Append(nullptr);
  }
  void TearDown() override {
    // Releases what a test left in the lists, for example after the null window, when nothing was
    // given up. Positions count from 1, and a list that was emptied gives no passes. It runs
    // before the members are destroyed, so _Destroyed is still there for the objects to write to.
    for (ZORListPtrZORBaseUnknown* pList : {&_First, &_Second})
      for (int position = 1; position <= pList->Size(); ++position)
        if ((*pList)[position]) (*pList)[position]->Release();
    _pWindow->Release();
  }

  ZORPLMCompassFrmWindow* _pWindow = nullptr;
  ZORListPtrZORBaseUnknown _First;
  ZORListPtrZORBaseUnknown _Second;
  std::vector<std::string> _Destroyed;
};
}  // namespace

TEST_F(ZORResetForRefinement, GivesUpTheSecondListThenTheFirstAndLeavesTheViewerWithoutViewMode) {
  ZORViewer viewer;
  // Any mode other than -1 would do; it makes the final -1 provably the work of the call.
  viewer.GetMainViewpoint()->_PLMViewMode = 2;
  _pWindow->SetCompassViewer(&viewer);
  ZORReportRecorder reports;

  EXPECT_EQ(S_OK, ZORPLMCompShadingUtilities::ResetShadingRepresentationForRefinement(_First, _Second, _pWindow));

  EXPECT_TRUE(reports.HasNone());
  // The journal gives the order: the whole second list front to back, then the first. The extra
  // parentheses keep the commas between the braces from splitting the macro's arguments.
  EXPECT_EQ((std::vector<std::string>{"Second1", "Second2", "First1", "First3"}), _Destroyed);
  EXPECT_EQ(0, _First.Size());
  EXPECT_EQ(0, _Second.Size());
  // Emptied for good: the lists keep no storage.
  EXPECT_EQ(0, _First.Capacity());
  EXPECT_EQ(0, _Second.Capacity());
  EXPECT_EQ(-1, viewer.GetMainViewpoint()->_PLMViewMode);
  EXPECT_EQ(1u, ZORHoldCount(static_cast<ZORBaseObject*>(_pWindow)));
}

TEST_F(ZORResetForRefinement, AWindowWithoutCompassViewerStillEmptiesTheLists) {
  ZORReportRecorder reports;

  EXPECT_EQ(E_INVALIDARG,
            ZORPLMCompShadingUtilities::ResetShadingRepresentationForRefinement(_First, _Second, _pWindow));

  // This is the same report that SetPLMViewMode makes for a null viewer. It arrives after the
  // lists are emptied, so an E_INVALIDARG from this operation does not mean that the lists are
  // untouched.
  EXPECT_TRUE(reports.HasSingle(ZORPointerReporter, "iViewer"));
  EXPECT_EQ(4u, _Destroyed.size());
  EXPECT_EQ(0, _First.Size());
  EXPECT_EQ(0, _Second.Size());
}

TEST_F(ZORResetForRefinement, AViewerWithoutMainViewpointIsNoFailure) {
  // Matches SetPLMViewMode, which accepts a viewer without a main viewpoint: there is no mode to
  // set, and the lists are given up as usual.
  ZORViewer viewer(ZORViewer::WithoutViewpoint);
  _pWindow->SetCompassViewer(&viewer);
  ZORReportRecorder reports;
  EXPECT_EQ(S_OK, ZORPLMCompShadingUtilities::ResetShadingRepresentationForRefinement(_First, _Second, _pWindow));
  EXPECT_TRUE(reports.HasNone());
  EXPECT_EQ(4u, _Destroyed.size());
}

TEST_F(ZORResetForRefinement, ANullWindowLeavesBothListsAsTheyAre) {
  ZORReportRecorder reports;
  EXPECT_EQ(E_INVALIDARG,
            ZORPLMCompShadingUtilities::ResetShadingRepresentationForRefinement(_First, _Second, nullptr));
  EXPECT_TRUE(reports.HasSingle(ZORPointerReporter, "ipWindow"));
  // Unlike a missing viewer, a null window is refused before anything is released, so the entries
  // are still owned by the lists and TearDown gives them up.
  EXPECT_TRUE(_Destroyed.empty());
  EXPECT_EQ(3, _First.Size());
  EXPECT_EQ(3, _Second.Size());
  EXPECT_EQ(1u, ZORHoldCount(_First[1]));
}

TEST_F(ZORResetForRefinement, AnObjectInBothListsIsGivenUpOncePerEntry) {
  ZORJournaledObject* pShared = new ZORJournaledObject("Shared", _Destroyed);
  // Two entries need two holds: the one from creation and this one. The second list gives up the
  // first of them, which leaves the object alive until the first list is emptied.
  pShared->AddRef();
  _First.Append(pShared);
  _Second.Append(pShared);
  ZORViewer viewer;
  _pWindow->SetCompassViewer(&viewer);

  EXPECT_EQ(S_OK, ZORPLMCompShadingUtilities::ResetShadingRepresentationForRefinement(_First, _Second, _pWindow));

  // Destroyed while the first list is emptied, when its last hold goes.
  EXPECT_EQ((std::vector<std::string>{"Second1", "Second2", "First1", "First3", "Shared"}), _Destroyed);
}

// One list given for both: the operation is defined for it. The list is
// given up once, as the second, each entry's hold once; the first is then
// empty.
TEST_F(ZORResetForRefinement, OneListGivenForBothIsGivenUpOnce) {
  ZORViewer viewer;
  _pWindow->SetCompassViewer(&viewer);
  ZORReportRecorder reports;

  // The same list is passed in both places, so _Second takes no part: its three entries must still
  // be there afterwards, and TearDown releases its objects.
  EXPECT_EQ(S_OK, ZORPLMCompShadingUtilities::ResetShadingRepresentationForRefinement(_First, _First, _pWindow));

  EXPECT_TRUE(reports.HasNone());
  // Each name appears once. Releasing the entries again for the second argument would touch
  // objects that are already destroyed.
  EXPECT_EQ((std::vector<std::string>{"First1", "First3"}), _Destroyed);
  EXPECT_EQ(0, _First.Size());
  EXPECT_EQ(3, _Second.Size());
  EXPECT_EQ(-1, viewer.GetMainViewpoint()->_PLMViewMode);
}
