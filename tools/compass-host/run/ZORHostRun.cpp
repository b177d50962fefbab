// The road of the compass operations through a scene (see ZORHostRun.h).
//
// Each step hands its results to the sinks as soon as it has them and keeps
// nothing of them afterwards: the lists are lent as walks over the
// framework's own lists and the scene (ZORHostItems), and a list the run
// no longer needs is given up before the next call. What a step must keep
// across its calls (the style each displayed object shows in each view
// mode) is kept in small records, never as text.
#include "run/ZORHostRun.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <tuple>

#include "ZOR3DPLMBagRep.h"
#include "ZOREnvironment.h"
#include "ZORGraphicMaterial.h"
#include "run/ZORHostObject.h"
#include "run/ZORHostRecorder.h"
#include "run/ZORHostResultCollector.h"
#include "run/ZORHostSession.h"
#include "ZORList.h"
#include "ZORListPtrZORBaseUnknown.h"
#include "ZORListPtrZORPathElement.h"
#include "ZORListValZORBaseUnknown_var.h"
#include "ZORListValZORString.h"
#include "ZORObjectCensus.h"
#include "ZORPLMBIColor.h"
#include "ZORPLMCompDumpUtilities.h"
#include "ZORPLMCompFilterUtilities.h"
#include "ZORPLMCompQuadrantsOpennessManager.h"
#include "ZORPLMCompShadingUtilities.h"
#include "ZORPLMCompSimulationUtilities.h"
#include "ZORPLMCompass2DRep.h"
#include "ZORPLMCompassFrmWindow.h"
#include "ZORPathElement.h"
#include "ZORRawCollint.h"
#include "ZORRep.h"
#include "ZORRepPath.h"
#include "ZORSingletonAccount.h"
#include "ZORUnicodeString.h"
#include "ZORViewer.h"
#include "ZORViewpoint.h"
#include "ZORVisPLMRenderingStyleManager.h"

const std::vector<std::string>& ZORHostStepNames() {
  // The order in which the runner takes the steps. The run header lists its steps by walking these
  // names, so a step added to the runner must be added here too, or the header will not show it.
  static const std::vector<std::string> _Names = {"selection", "styles", "shading", "filters", "simulation", "dump"};
  return _Names;
}

namespace {

typedef ZORHostItems<std::string> ZORHostNames;
typedef ZORHostItems<std::vector<std::string>> ZORHostPaths;

std::string Plural(std::size_t iCount, const char* iWord) {
  // Adds a plain "s" unless the count is 1: "0 paths", "1 path", "2 paths". Words with another
  // plural do not fit.
  return std::to_string(iCount) + " " + iWord + (iCount == 1 ? "" : "s");
}

// The library's own rule: on exactly when the variable holds an odd
// decimal number.
bool DebugFlagFromEnvironment() {
  // Starts at 0, so that a conversion that writes nothing leaves the flag off. The lowest bit
  // decides: 3 is on, 2 is off.
  int value = 0;
  ZORUnicodeString(ZORGetEnv("PLMCOMPASS_DEBUG")).ConvertToNum(&value, "%d");
  return (value & 1) != 0;
}

int ToScale(float iFactor) { return static_cast<int>(std::lround(static_cast<double>(iFactor) * 255.0)); }

// The framework pointer of a host object, as the library is given objects.
ZORBaseUnknown* AsUnknown(ZORHostObject* ipObject) { return static_cast<ZORBaseObject*>(ipObject); }

// The visu component of an object, with one hold, or null.
ZORBaseUnknown* VisuComponentOf(ZORHostObject* ipObject) {
  // The result code is not looked at: the pointer starts null, and the caller goes by whether it
  // was filled. The hold that QueryInterface takes passes to the caller.
  void* pFound = nullptr;
  AsUnknown(ipObject)->QueryInterface(IID_ZORI3DGeoVisu, &pFound);
  return static_cast<ZORBaseUnknown*>(pFound);
}

// A list of paths that a library call handed out, given up (each path's
// hold, then the list) when the guard goes, or earlier by GiveUp.
class ZORHostPathListGuard {
 public:
  ZORHostPathListGuard() = default;
  ~ZORHostPathListGuard() { GiveUp(); }
  ZORHostPathListGuard(const ZORHostPathListGuard&) = delete;
  ZORHostPathListGuard& operator=(const ZORHostPathListGuard&) = delete;

  // Returned by reference, so that a library call can write its new list straight into the guard.
  // The guard must be empty at that moment, since a list already in it would be overwritten and
  // lost.
  ZORListPtrZORPathElement*& Get() { return _pPaths; }
  void GiveUp() {
    if (!_pPaths) return;
    for (int position = 1; position <= _pPaths->Size(); ++position)
      if ((*_pPaths)[position]) (*_pPaths)[position]->Release();
    delete _pPaths;
    // Nulled so that the destructor does nothing after an early GiveUp.
    _pPaths = nullptr;
  }

 private:
  ZORListPtrZORPathElement* _pPaths = nullptr;
};

// The holds of a list of objects that the host owns, each non-null entry's
// given up when the guard goes.
class ZORHostListHolds {
 public:
  // Keeps a reference, so the guard must be declared after its list and thus go before it.
  explicit ZORHostListHolds(ZORListPtrZORBaseUnknown& ioList) : _List(ioList) {}
  ~ZORHostListHolds() { GiveUp(_List); }
  // Releases the entries but leaves them in the list, so a second call on the same list would
  // release them again. Whoever else gives up a hold must null or remove the entry.
  static void GiveUp(ZORListPtrZORBaseUnknown& ioList) {
    for (int position = 1; position <= ioList.Size(); ++position)
      if (ioList[position]) ioList[position]->Release();
  }
  ZORHostListHolds(const ZORHostListHolds&) = delete;
  ZORHostListHolds& operator=(const ZORHostListHolds&) = delete;

  // The entries that still carry a hold.
  std::size_t Count() const {
    // A non-null entry counts as held. This works only as long as those who release an entry also
    // take it out of the list or null it.
    std::size_t count = 0;
    for (int position = 1; position <= _List.Size(); ++position)
      if (_List[position]) ++count;
    return count;
  }

 private:
  ZORListPtrZORBaseUnknown& _List;
};

// What one displayed object shows in one view mode, as the shading step
// keeps it until every view mode is done.
struct ZORHostShownStyle {
  int Requested = 0;
  // -1 stands for no style, because 0 is a real style index.
  int Shown3D = -1;
  uint32_t Color2D = 0;
  // Stored as one byte and turned into words only when the objects are told: there is one such
  // record for each displayed object in each view mode.
  enum Way : uint8_t { Unchanged, Direct, Notification };
  Way Via = Unchanged;
  bool MissingStyle = false;
  bool Has2D = false;
  bool Styled2D = false;
};

// What one displayed object shows after the reset.
struct ZORHostShownReset {
  bool Styled2D = false;
  int Notifications = 0;
};

class ZORHostRunner {
 public:
  // The scene, options, header and sinks are kept by reference and must outlive the runner. The
  // body turns the scene's tree walk into two lookups. Pairs (1, 0), (2, 1), (0, 2) of position
  // and depth give _TreeOrder {1, 2, 0}, in walk order, and _Depths {2, 0, 1}, by scene position.
  ZORHostRunner(const ZORHostScene& iScene, const ZORHostRunOptions& iOptions, const ZORHostRunHeader& iHeader,
                const std::vector<ZORHostResultSink*>& iSinks)
      : _Scene(iScene), _Options(iOptions), _Header(iHeader), _Sinks(iSinks), _Session(iScene) {
    for (const std::string& note : _Session.GetNotes()) _Notes.push_back(note);
    std::vector<std::pair<int, int>> order = _Scene.TreeOrder();
    _Depths.assign(_Scene.Objects.size(), 0);
    _TreeOrder.reserve(order.size());
    for (const auto& [position, depth] : order) {
      _Depths[static_cast<std::size_t>(position)] = depth;
      _TreeOrder.push_back(static_cast<std::size_t>(position));
    }
  }

  void Run() {
    // Some events are sent even when their step is not wanted: sinks count on the kept objects,
    // styles and objects in each run, so a skipped step tells them empty or with defaults. The
    // filters and the simulation send nothing when skipped.
    if (Wanted("selection"))
      RunSelection();
    else
      Tell([](ZORHostResultSink& ioSink) { ioSink.OnKeptObjects(ZORHostNames()); });
    if (Wanted("styles")) RunStyles();
    Tell([this](ZORHostResultSink& ioSink) { ioSink.OnStyles(_Styles); });
    if (Wanted("shading")) RunShading();
    // Must follow RunShading and come before the records below are cleared, as the objects' styles
    // are read from those records while the sinks walk them.
    TellObjects();
    _ShownStyles = {};
    _ShownResets = {};
    _ResetShown3D = {};
    if (Wanted("filters")) RunFilters();
    if (Wanted("simulation")) RunSimulation();
    if (Wanted("dump")) RunDump();
    // Picks up what was reported or traced after the last library call; no later Call would do it.
    CatchStray();
    CheckSingletons();
  }

  // The host's remarks, for the end of the run.
  std::vector<std::string> TakeNotes() { return std::move(_Notes); }

 private:
  bool Wanted(const std::string& iStep) const {
    return std::find(_Options.Steps.begin(), _Options.Steps.end(), iStep) != _Options.Steps.end();
  }

  // Hands one event to the sinks in the order they were given. A sink that throws ends the run at
  // once, and the sinks after it do not get the event.
  template <typename Event>
  void Tell(const Event& iEvent) {
    for (ZORHostResultSink* pSink : _Sinks) iEvent(*pSink);
  }

  // Reports or trace lines that came outside a library call.
  void CatchStray() {
    // A fault kept by the recorder is thrown before any note is made, because what was caught
    // after it is incomplete.
    _Recorder.CheckCaught();
    for (const ZORHostAssertion& report : _Recorder.TakeReports())
      _Notes.push_back("report outside a library call: " + report.Reporter + ": " + report.Expression);
    _Recorder.GetTrace().ForEach(
        [this](const std::string& iLine) { _Notes.push_back("trace outside a library call: " + iLine); });
    // Forgotten only once the lines are copied into the notes. Left in the spool, they would be
    // told as the trace of the next call.
    _Recorder.ForgetTrace();
  }

  void Progress(const std::string& iWhat) const {
    if (_Options.Progress) _Options.Progress(iWhat);
  }

  // The way each step calls a library operation: empty the recorder, announce the call, run it,
  // then send its result, reports and trace to the sinks as one record. The result goes back to
  // the step, and a failing one is not treated as an error here. Code that calls the library
  // around this method has its messages noted as stray.
  HRESULT Call(const char* iStep, const std::string& iOperation, const std::string& iArguments,
               const std::function<HRESULT()>& iCall, bool iHasResult = true) {
    // Whatever came in since the previous call, for instance while a step read a manager, becomes
    // a note here and is not charged to this call.
    CatchStray();
    Progress(std::string("[") + iStep + "] " + iOperation + "(" + iArguments + ")");
    HRESULT result = iCall();
    // Checked before the sinks are told, so a call whose messages could not be caught whole ends
    // the run and is not reported with parts missing.
    _Recorder.CheckCaught();
    ZORHostCall call;
    call.Step = iStep;
    call.Operation = iOperation;
    call.Arguments = iArguments;
    call.HasResult = iHasResult;
    call.Result = result;
    call.Reports = _Recorder.TakeReports();
    // A walk over the recorder's spool, not a copy. Each sink can walk it again, so the lines may
    // be forgotten only after the last sink has had the call.
    ZORHostNames trace = _Recorder.GetTrace();
    Tell([&](ZORHostResultSink& ioSink) { ioSink.OnCall(call, trace); });
    _Recorder.ForgetTrace();
    return result;
  }

  void CallWithoutResult(const char* iStep, const std::string& iOperation, const std::string& iArguments,
                         const std::function<void()>& iCall) {
    // S_OK only fills the place of a result; the false passed at the end tells the sinks to show
    // none.
    Call(
        iStep, iOperation, iArguments,
        [&] {
          iCall();
          return S_OK;
        },
        false);
  }

  // The position in the scene of a host object.
  std::size_t PositionOf(const ZORHostObject* ipObject) const {
    // The object keeps a reference to its description inside the scene's vector, so the distance
    // from the first element is its position. This holds only for objects made from this scene,
    // and only while that vector is not reallocated.
    return static_cast<std::size_t>(&ipObject->GetDescription() - _Scene.Objects.data());
  }

  // The names of the entries of a list of the framework, as the session
  // names them.
  template <typename List>
  ZORHostNames NamesOf(const List& iList) const {
    // Only the size is read now; the names are looked up when a sink walks. The list must
    // therefore stay alive and unchanged until the event is over.
    return ZORHostNames(static_cast<std::size_t>(iList.Size()), [this, &iList](const ZORHostNames::Visit& iVisit) {
      for (int position = 1; position <= iList.Size(); ++position) iVisit(_Session.NameOf(iList[position]));
    });
  }

  // Selection.

  void TellPathList(const char* iKey, const char* iTitle, const ZORListPtrZORPathElement* ipPaths) {
    ZORHostPathListView list;
    list.Key = iKey;
    list.Title = iTitle;
    // Keeps two cases apart: no list handed out is told as not made, while an empty list is told
    // as made with no paths.
    list.Made = ipPaths != nullptr;
    if (ipPaths)
      list.Paths = ZORHostPaths(static_cast<std::size_t>(ipPaths->Size()), [this, ipPaths](const ZORHostPaths::Visit& iVisit) {
        // One vector serves all the paths of a walk, so a sink that wants to keep the names must
        // copy them.
        std::vector<std::string> names;
        for (int position = 1; position <= ipPaths->Size(); ++position) {
          _Session.PathNames((*ipPaths)[position], names);
          iVisit(names);
        }
      });
    Tell([&list](ZORHostResultSink& ioSink) { ioSink.OnPathList(list); });
  }

  // Puts the session's selection through five operations. The first makes the object list and the
  // path list, which three of the later ones read; those two lists therefore live to the end of
  // the method. The unfiltered clones come from the selection alone.
  void RunSelection() {
    const ZORListPtrZORPathElement& selection = _Session.GetSelection();
    const ZORHostFilter& filter = _Scene.Filter;
    ZORListPtrZORBaseUnknown* pObjects = nullptr;
    // The kept objects' holds, given up on every way out.
    struct ObjectsGuard {
      // A reference to the pointer, not its value: the guard is made while the pointer is still
      // null, and the library fills it later.
      ZORListPtrZORBaseUnknown*& List;
      ~ObjectsGuard() {
        if (!List) return;
        for (int position = 1; position <= List->Size(); ++position)
          if ((*List)[position]) (*List)[position]->Release();
        delete List;
      }
    } objectsGuard{pObjects};
    ZORHostPathListGuard paths;
    Call("selection", "ZORPLMCompFilterUtilities::FilterSelectionList",
         Plural(static_cast<std::size_t>(selection.Size()), "path") + ", " + filter.Interface + ", mode " +
             std::to_string(filter.Mode) + ", nav rep instance first " + (filter.NavRepInstanceFirst ? "1" : "0"),
         [&] {
           // The result is not tested here. Should the pointers stay null, the lists are told as
           // empty or not made, and the later calls are still made with those nulls.
           return ZORPLMCompFilterUtilities::FilterSelectionList(selection, _Session.GetFilterIID(), pObjects,
                                                                 paths.Get(), filter.Mode,
                                                                 filter.NavRepInstanceFirst ? 1 : 0);
         });
    // Read only after the call, because the guard held null until the library filled it.
    ZORListPtrZORPathElement* pPaths = paths.Get();
    Tell([&](ZORHostResultSink& ioSink) {
      ioSink.OnKeptObjects(pObjects ? NamesOf(*pObjects) : ZORHostNames());
    });
    TellPathList("filtered", "Paths of the kept objects (FilterSelectionList)", pPaths);

    // Each list that no later call reads is given up as soon as it is told.
    ZORHostPathListGuard unfiltered;
    Call("selection", "ZORPLMCompFilterUtilities::NoFilterSelectionList",
         Plural(static_cast<std::size_t>(selection.Size()), "path"),
         [&] { return ZORPLMCompFilterUtilities::NoFilterSelectionList(selection, unfiltered.Get()); });
    TellPathList("unfiltered", "Unfiltered clones (NoFilterSelectionList)", unfiltered.Get());
    unfiltered.GiveUp();

    std::string pairs = pObjects ? Plural(static_cast<std::size_t>(pObjects->Size()), "kept object") : "no object list";
    ZORHostPathListGuard built;
    Call("selection", "ZORPLMCompFilterUtilities::BuildFilteredPathElementList", pairs, [&] {
      return ZORPLMCompFilterUtilities::BuildFilteredPathElementList(pObjects, pPaths, built.Get());
    });
    TellPathList("built", "Paths ending at the kept objects (BuildFilteredPathElementList)", built.Get());
    built.GiveUp();

    ZORHostPathListGuard subPaths;
    Call("selection", "ZORPLMCompFilterUtilities::BuildFilteredPathElementListFromClassId",
         pairs + ", class " + filter.ClassId, [&] {
           return ZORPLMCompFilterUtilities::BuildFilteredPathElementListFromClassId(
               pObjects, pPaths, filter.ClassId.c_str(), subPaths.Get());
         });
    TellPathList("subPaths", "Sub-paths down to the class (BuildFilteredPathElementListFromClassId)", subPaths.Get());
    subPaths.GiveUp();

    ZORHostPathListGuard clones;
    Call("selection", "ZORPLMCompFilterUtilities::CloneFilteredPathElementList",
         pPaths ? Plural(static_cast<std::size_t>(pPaths->Size()), "path") : "no path list",
         [&] { return ZORPLMCompFilterUtilities::CloneFilteredPathElementList(pPaths, clones.Get()); });
    TellPathList("clones", "Clones of the kept paths (CloneFilteredPathElementList)", clones.Get());
  }

  // Styles.

  std::vector<unsigned long> StyleRevisions() {
    // A snapshot of the revision of each view mode, zero throughout without a manager. RunStyles
    // takes one before and one after the build and compares them to see which view modes were
    // given styles.
    std::vector<unsigned long> revisions(ZORVISPLMMAXVIEWMODE, 0);
    ZORVisPLMRenderingStyleManager* pManager = ZORVisPLMRenderingStyleManager::GetManager();
    if (pManager)
      for (unsigned int mode = 0; mode < ZORVISPLMMAXVIEWMODE; ++mode) revisions[mode] = pManager->GetRevision(mode);
    // Gives back the hold taken by GetManager above. CheckSingletons notes each pair that does not
    // match at the end of the run.
    ZORVisPLMRenderingStyleManager::Destroy();
    return revisions;
  }

  void RunStyles() {
    // Four parallel lists: entry k + 1 of each belongs to refinement colour k of the scene. The
    // style indexes are matched to colour names by the same order, so all four must be filled
    // together.
    ZORRawCollint red, green, blue, transparency;
    for (const ZORHostRefinementColor& color : _Scene.RefinementColors) {
      red.Append(color.Color.Red);
      green.Append(color.Color.Green);
      blue.Append(color.Color.Blue);
      transparency.Append(color.Color.Transparency);
    }
    ZORRawCollint indexes;
    // Taken directly before the build, so that a revision that differs afterwards can be put down
    // to it.
    std::vector<unsigned long> before = StyleRevisions();
    ZORFrmWindow* pWindow = _Session.GetWindow();
    Call("styles", "ZORPLMCompShadingUtilities::BuildPLMRenderingStylesForRefinement",
         Plural(_Scene.RefinementColors.size(), "refinement colour"), [&] {
           return ZORPLMCompShadingUtilities::BuildPLMRenderingStylesForRefinement(pWindow, red, green, blue,
                                                                                   transparency, indexes);
         });
    for (int position = 1; position <= indexes.Size(); ++position)
      _Styles.RefinementIndexes.push_back(indexes[position]);

    // The indexes come view mode after view mode, for those that were
    // registered; a view mode that failed appends none.
    std::vector<unsigned long> after = StyleRevisions();
    // Deals the flat index list out to the view modes. With 3 colours, styles registered in view
    // modes 0 and 2, and indexes 4 5 6 7 8 9, view mode 0 gets 4 5 6 and view mode 2 gets 7 8 9.
    // View mode 1 is passed over and uses up no index.
    std::size_t perMode = _Scene.RefinementColors.size();
    std::size_t next = 0;
    std::size_t built = 0;
    for (unsigned int mode = 0; mode < ZORVISPLMMAXVIEWMODE; ++mode) {
      if (after[mode] == before[mode]) continue;
      ++built;
      // The second test stops at the end of a list that is too short; the view modes after that
      // point then get fewer indexes or none.
      for (std::size_t k = 0; k < perMode && next < _Styles.RefinementIndexes.size(); ++k, ++next)
        _RefinementIndexes[mode].push_back(_Styles.RefinementIndexes[next]);
    }
    // In the example above 6 indexes match 3 times 2. With any other count the split may have
    // given indexes to the wrong view mode or colour, which the note lets a reader know.
    if (_Styles.RefinementIndexes.size() != perMode * built)
      _Notes.push_back("the refinement style indexes handed out (" + std::to_string(_Styles.RefinementIndexes.size()) +
                       ") are not " + std::to_string(perMode) + " for each of the " + std::to_string(built) +
                       " view modes registered");
    // Only view modes 0 to 3 are remarked on here; a higher one without new styles passes in
    // silence.
    for (unsigned int mode = 0; mode < 4; ++mode)
      if (after[mode] == before[mode]) _Notes.push_back("view mode " + std::to_string(mode) + " was not given styles");

    // Comes after the split above, because the tables name the refinement styles from
    // _RefinementIndexes.
    ReadStyleTables();
    ReadOpenness();
  }

  // The openness colours of a view mode as the manager gives them: the
  // style index of each, from what the library recorded, and its name.
  std::map<int, std::string> OpennessRows(ZORPLMCompQuadrantsOpennessManager& iManager, unsigned int iViewMode) {
    // The two lists come from separate calls and are joined by position: the third index takes the
    // third name. An index without a name gets an empty one, and an index that appears twice keeps
    // the later name.
    std::map<int, std::string> rows;
    ZORRawCollint indexes;
    iManager.GetIndexesAndNumberOfColorsInformation(iViewMode, indexes);
    ZORRawCollint red, green, blue, transparency;
    ZORListValZORString names;
    int count = 0;
    iManager.GetAllColorsOfQuadrantsOfOpennessContexts(iViewMode, red, green, blue, transparency, names, count);
    for (int position = 1; position <= indexes.Size(); ++position)
      rows[indexes[position]] = position <= names.Size() ? names[position].GetStdString() : std::string();
    return rows;
  }

  void ReadStyleTables() {
    ZORPLMCompQuadrantsOpennessManager* pOpenness = ZORPLMCompQuadrantsOpennessManager::GetManager();
    ZORVisPLMRenderingStyleManager* pStyles = ZORVisPLMRenderingStyleManager::GetManager();
    for (unsigned int mode = 0; mode < ZORVISPLMMAXVIEWMODE; ++mode) {
      ZORHostStyleTable table;
      table.ViewMode = static_cast<int>(mode);
      // Who uses each style index of this view mode, as group and name. The sources are entered as
      // BI, openness, refinement, and a later one overwrites an earlier one: an index claimed by
      // both a BI and a refinement colour is shown as refinement.
      std::map<int, std::pair<std::string, std::string>> claims;
      // A BI colour claims an index only if the session has it, the scene lists it for this view
      // mode, and its material index is not negative.
      for (const ZORHostBIColor& color : _Scene.BIColors)
        if (ZORPLMBIColor* pColor = _Session.FindBIColor(color.Key))
          if (std::find(color.ViewModes.begin(), color.ViewModes.end(), static_cast<int>(mode)) !=
                  color.ViewModes.end() &&
              pColor->GetMaterialIndex(mode) >= 0)
            claims[pColor->GetMaterialIndex(mode)] = {"BI", color.Key};
      if (pOpenness)
        for (const auto& [index, name] : OpennessRows(*pOpenness, mode)) claims[index] = {"openness", name};
      // Bounded by both lists, since a view mode may have been given fewer indexes than there are
      // colours.
      for (std::size_t k = 0; k < _RefinementIndexes[mode].size() && k < _Scene.RefinementColors.size(); ++k)
        claims[_RefinementIndexes[mode][k]] = {"refinement", _Scene.RefinementColors[k].Name};

      // Without a manager the count is 0, yet the table is still added below, so there is one
      // table for each view mode and its place equals its view mode.
      unsigned int count = pStyles ? pStyles->GetStyleCount(mode) : 0;
      for (unsigned int index = 0; index < count; ++index) {
        const ZORVisPLMRenderingStyleData* pRecord = pStyles->GetRenderingStyle(mode, index);
        // Skipped records leave gaps, so a row's place in the table can differ from its style
        // index; use the row's Index.
        if (!pRecord) continue;
        ZORHostStyleRow row;
        row.Index = index;
        auto claim = claims.find(static_cast<int>(index));
        // Index 0 is the default style whatever the claims say. A record that nobody claims is
        // kept as "unknown", so that it still shows in the table.
        if (index == 0)
          row.Group = "default";
        else if (claim != claims.end()) {
          row.Group = claim->second.first;
          row.Name = claim->second.second;
        } else
          row.Group = "unknown";
        // Without a material the colours stay 0, and HasMaterial tells that apart from black.
        if (const ZORGraphicMaterial* pMaterial = pRecord->GetMeshMaterial()) {
          float rgb[3] = {0, 0, 0};
          pMaterial->GetColor(ZORAmbientColor, rgb);
          row.HasMaterial = true;
          row.Red = ToScale(rgb[0]);
          row.Green = ToScale(rgb[1]);
          row.Blue = ToScale(rgb[2]);
          row.Transparency = ToScale(pMaterial->GetCoefficient(ZORTransparencyCoefficient));
        }
        row.EdgeAttributes = pRecord->GetEdgeAtt().GetAttributes();
        row.EdgeColor = pRecord->GetEdgeAtt().GetColor();
        row.EdgeVisibility = pRecord->GetEdgeVisibility();
        table.Rows.push_back(row);
      }
      _Styles.StyleTables.push_back(std::move(table));
    }
    ZORVisPLMRenderingStyleManager::Destroy();
    // Both managers are given back only now, because the records and names above are read from
    // them. The openness manager is given back only if there was one.
    if (pOpenness) ZORPLMCompQuadrantsOpennessManager::Destroy();
  }

  void ReadOpenness() {
    ZORPLMCompQuadrantsOpennessManager* pManager = ZORPLMCompQuadrantsOpennessManager::GetManager();
    // Nothing was obtained, so nothing is given back: the return skips the Destroy at the end, and
    // the openness results keep their defaults.
    if (!pManager) return;
    ZORListValZORString loaded;
    pManager->GetLoadedContexts(loaded);
    for (int position = 1; position <= loaded.Size(); ++position)
      _Styles.OpennessContextsLoaded.push_back(loaded[position].GetStdString());
    _Styles.AddContextCalls = pManager->GetCallCount(ZORPLMCompQuadrantsOpennessManager::AddContextCall);
    _Styles.ReplaceContextCalls = pManager->GetCallCount(ZORPLMCompQuadrantsOpennessManager::ReplaceContextCall);
    ZORPLMCompQuadrantsOpennessManager::Destroy();
  }

  // The style index of each colour in each view mode, from the style
  // tables: the first record that names it.
  void IndexStyles() {
    // Rows run by rising index and emplace keeps an existing entry, so of two records with the
    // same group and name the lower index stays. If the styles step did not run, the tables are
    // empty and each colour other than the default is later found missing.
    for (const ZORHostStyleTable& table : _Styles.StyleTables)
      for (const ZORHostStyleRow& row : table.Rows)
        _StyleIndexes.emplace(std::make_tuple(table.ViewMode, row.Group, row.Name), static_cast<int>(row.Index));
  }

  // The style index of a colour in a view mode; (0, true) when the colour
  // has no style there.
  std::pair<int, bool> StyleIndexFor(const ZORHostStyleChoice& iChoice, int iViewMode) const {
    // The default asks for style 0 on purpose and is not marked missing. A named colour that is
    // not found also asks for 0, but with the mark.
    if (iChoice.What == ZORHostStyleChoice::Default) return {0, false};
    auto found =
        _StyleIndexes.find(std::make_tuple(iViewMode, std::string(ZORHostStyleGroupName(iChoice.What)), iChoice.Name));
    if (found == _StyleIndexes.end()) return {0, true};
    return {found->second, false};
  }

  // Shading.

  struct ZORHostShownObject {
    std::size_t Position;
    ZORHostObject* pObject;
    // The object's colour among the distinct colours of the shown objects.
    std::size_t Colour;
  };

  void RunShading() {
    // The step first gathers the displayed objects, then for each view mode sets the mode, shades
    // and reads back the outcome, and at last resets everything. Each outcome is copied into small
    // records right after its call, because the next view mode moves the same counters and 2D
    // styles on.
    IndexStyles();
    // The host's two lists: the displayed objects and their visu
    // components, each entry with one hold that the lists own until the
    // refinement reset gives them up.
    ZORListPtrZORBaseUnknown objects, visus;
    // What the reset leaves in them is the host's to give up, also when a
    // sink stops the step before the reset.
    ZORHostListHolds objectHolds(objects), visuHolds(visus);
    std::vector<ZORHostShownObject> shown;
    // The colours the objects take, each once, so that each is looked up
    // once per view mode.
    std::vector<const ZORHostStyleChoice*> colours;
    // With the choices Released, Q_Open, Released, the list of colours gets two entries and the
    // objects take the numbers 0, 1, 0. The size passed to emplace counts only for a new key; for
    // a known one the earlier number is found.
    std::map<std::pair<int, std::string>, std::size_t> colourOf;
    // Runs parallel to the tree order; -1 marks an object that is not shaded.
    _ShownIndex.assign(_TreeOrder.size(), -1);
    for (std::size_t order = 0; order < _TreeOrder.size(); ++order) {
      std::size_t position = _TreeOrder[order];
      ZORHostObject* pObject = _Session.GetObject(position);
      if (!pObject || !_Scene.Objects[position].IsDisplayed()) continue;
      // The object list needs a hold of its own here, while the visu component added below already
      // brings the one from QueryInterface.
      AsUnknown(pObject)->AddRef();
      objects.Append(AsUnknown(pObject));
      // Appended even when null, so that position i + 1 in both lists and in the style indexes
      // still means shown object i.
      visus.Append(VisuComponentOf(pObject));
      const ZORHostStyleChoice& choice = _Scene.Objects[position].Style;
      auto [colour, isNew] = colourOf.emplace(std::make_pair(static_cast<int>(choice.What), choice.Name), colours.size());
      if (isNew) colours.push_back(&choice);
      _ShownIndex[order] = static_cast<long>(shown.size());
      shown.push_back({position, pObject, colour->second});
    }
    ZORViewer* pViewer = _Session.GetViewer();
    ZORFrmWindow* pWindow = _Session.GetWindow();
    std::string listText = Plural(shown.size(), "visu component");
    const std::size_t modeCount = _Options.ViewModes.size();
    // One flat array, the view modes of an object side by side: with 3 view modes, object 2 in the
    // second view mode is record 2 * 3 + 1 = 7.
    _ShownStyles.assign(shown.size() * modeCount, ZORHostShownStyle());

    for (std::size_t modeIndex = 0; modeIndex < modeCount; ++modeIndex) {
      int mode = _Options.ViewModes[modeIndex];
      std::vector<std::pair<int, bool>> colourIndexes;
      // Looked up once for each distinct colour and then spread over the objects, so many objects
      // of one colour cost a single search for each view mode.
      for (const ZORHostStyleChoice* pChoice : colours) colourIndexes.push_back(StyleIndexFor(*pChoice, mode));
      ZORRawCollint indexes;
      for (const ZORHostShownObject& entry : shown) indexes.Append(colourIndexes[entry.Colour].first);
      Call("shading", "ZORPLMCompShadingUtilities::SetPLMViewMode",
           "view mode " + std::to_string(mode) + (pViewer ? ", compass viewer" : ", no viewer"),
           [&] { return ZORPLMCompShadingUtilities::SetPLMViewMode(mode, pViewer); });

      // The counters as they stand before shading. They are read after SetPLMViewMode, so that
      // anything that call changed is not put down to the shading call.
      std::vector<int> styleChanges, notifications, applies;
      styleChanges.reserve(shown.size());
      notifications.reserve(shown.size());
      applies.reserve(shown.size());
      for (const ZORHostShownObject& entry : shown) {
        ZOR3DPLMBagRep* pBag = entry.pObject->GetBagRepresentation();
        styleChanges.push_back(pBag ? pBag->GetStyleChangeCount() : 0);
        notifications.push_back(entry.pObject->GetNotificationCount());
        applies.push_back(entry.pObject->Get2DRep() ? entry.pObject->Get2DRep()->GetApplyCount() : 0);
      }
      Call("shading", "ZORPLMCompShadingUtilities::BuildShadingRepresentationForRefinement",
           "view mode " + std::to_string(mode) + ", " + listText, [&] {
             return ZORPLMCompShadingUtilities::BuildShadingRepresentationForRefinement(mode, visus, indexes,
                                                                                       pWindow);
           });
      for (std::size_t index = 0; index < shown.size(); ++index) {
        ZORHostObject* pObject = shown[index].pObject;
        ZORHostShownStyle& style = _ShownStyles[index * modeCount + modeIndex];
        // The library's lists count from 1 and the records from 0, hence the + 1.
        style.Requested = indexes[static_cast<int>(index) + 1];
        style.MissingStyle = colourIndexes[shown[index].Colour].second;
        ZOR3DPLMBagRep* pBag = pObject->GetBagRepresentation();
        unsigned int styleIndex = 0;
        // The view mode is tested first, because a negative one would turn into a very large
        // unsigned number. If no style is found, Shown3D stays -1.
        if (pBag && mode >= 0 && pBag->GetPLMRenderingStyle(static_cast<unsigned int>(mode), styleIndex))
          style.Shown3D = static_cast<int>(styleIndex);
        // The counters tell whether and how this call set the style. If the object's notification
        // count also moved, the style came by notification, otherwise directly. If the style count
        // did not move, Via stays Unchanged, even though Shown3D may hold an earlier style.
        bool changed = pBag && pBag->GetStyleChangeCount() != styleChanges[index];
        if (changed)
          style.Via = pObject->GetNotificationCount() != notifications[index] ? ZORHostShownStyle::Notification
                                                                              : ZORHostShownStyle::Direct;
        ZORPLMCompass2DRep* p2DRep = pObject->Get2DRep();
        style.Has2D = p2DRep != nullptr;
        // HasStyle alone is not enough, as the style could be left from an earlier view mode. The
        // apply count must have moved during this call as well.
        if (p2DRep && p2DRep->GetApplyCount() != applies[index] && p2DRep->HasStyle()) {
          style.Styled2D = true;
          style.Color2D = p2DRep->GetStyle().GetColor();
        }
      }
    }

    // The reset: style 0 back on every component in each view mode, then
    // the refinement reset, which gives the two lists up.
    int notificationMode = _Scene.Window.StyleNotifications ? 1 : 0;
    for (int mode : _Options.ViewModes)
      Call("shading", "ZORPLMCompShadingUtilities::ResetShadingRepresentation",
           "view mode " + std::to_string(mode) + ", " + listText + ", mode " + std::to_string(notificationMode),
           [&] { return ZORPLMCompShadingUtilities::ResetShadingRepresentation(mode, visus, notificationMode); });
    // Read after all view modes are reset but before the refinement reset, so the records show
    // what the first kind of reset alone achieved. -1 again means that no style is shown.
    _ResetShown3D.assign(shown.size() * modeCount, -1);
    _ShownResets.assign(shown.size(), ZORHostShownReset());
    for (std::size_t index = 0; index < shown.size(); ++index) {
      ZORHostObject* pObject = shown[index].pObject;
      ZOR3DPLMBagRep* pBag = pObject->GetBagRepresentation();
      for (std::size_t modeIndex = 0; modeIndex < modeCount; ++modeIndex) {
        unsigned int styleIndex = 0;
        if (pBag && pBag->GetPLMRenderingStyle(static_cast<unsigned int>(_Options.ViewModes[modeIndex]), styleIndex))
          _ResetShown3D[index * modeCount + modeIndex] = static_cast<int>(styleIndex);
      }
      _ShownResets[index].Styled2D = pObject->Get2DRep() && pObject->Get2DRep()->HasStyle();
      _ShownResets[index].Notifications = pObject->GetNotificationCount();
    }
    Call("shading", "ZORPLMCompShadingUtilities::ResetShadingRepresentationForRefinement",
         Plural(static_cast<std::size_t>(objects.Size()), "object") + ", " + listText,
         [&] { return ZORPLMCompShadingUtilities::ResetShadingRepresentationForRefinement(objects, visus, pWindow); });
    // Kept in members because the viewer is told later with the objects. The view mode stays -1
    // when there is no viewer or it has no main viewpoint.
    _HasViewer = pViewer != nullptr;
    if (pViewer && pViewer->GetMainViewpoint()) _ViewerViewModeAfterReset = pViewer->GetMainViewpoint()->_PLMViewMode;

    // Counted before the two guards run, since they release these entries when the method ends. A
    // reset that gave up all holds leaves 0 and no note.
    std::size_t left = objectHolds.Count() + visuHolds.Count();
    if (left > 0)
      _Notes.push_back("the refinement reset left " + Plural(left, "hold") +
                       " in the host's lists; the host gave them up");
  }

  // Every object in tree order, with what the shading step kept of it.
  void TellObjects() {
    ZORHostObjectsView view;
    view.HasViewer = _HasViewer;
    view.ViewerViewModeAfterReset = _ViewerViewModeAfterReset;
    view.Objects = ZORHostItems<ZORHostObjectResult>(
        _TreeOrder.size(), [this](const ZORHostItems<ZORHostObjectResult>::Visit& iVisit) {
          const std::size_t modeCount = _Options.ViewModes.size();
          // One record is reused for the whole walk, so each field must be set or cleared for each
          // object. A field left out would show the previous object's value.
          ZORHostObjectResult object;
          for (std::size_t order = 0; order < _TreeOrder.size(); ++order) {
            std::size_t position = _TreeOrder[order];
            const ZORHostSceneObject& description = _Scene.Objects[position];
            object.Name = description.Name;
            object.Parent = description.Parent;
            object.Depth = _Depths[position];
            object.Kind = ZORHostObjectKindName(description.Kind);
            object.Visu = ZORHostVisuKindName(description.Visu);
            // An object counts as displayed only if the scene says so and the session has it;
            // RunShading applies the same two tests.
            object.Displayed = description.IsDisplayed() && _Session.GetObject(position);
            object.StyleChoice = ZORHostStyleGroupName(description.Style.What);
            // Gives "refinement Released" for a named colour; the default has no name to add.
            if (description.Style.What != ZORHostStyleChoice::Default) {
              object.StyleChoice += ' ';
              object.StyleChoice += description.Style.Name;
            }
            object.Styles.clear();
            object.ResetShown3D.clear();
            object.ResetStyled2D = false;
            object.Notifications = 0;
            // The list is empty when the shading step did not run, so the size is tested first.
            // Such objects are told without styles.
            long shown = order < _ShownIndex.size() ? _ShownIndex[order] : -1;
            if (shown >= 0) {
              std::size_t index = static_cast<std::size_t>(shown);
              for (std::size_t modeIndex = 0; modeIndex < modeCount; ++modeIndex) {
                const ZORHostShownStyle& kept = _ShownStyles[index * modeCount + modeIndex];
                ZORHostObjectViewStyle style;
                style.ViewMode = _Options.ViewModes[modeIndex];
                style.Requested = kept.Requested;
                style.MissingStyle = kept.MissingStyle;
                style.Shown3D = kept.Shown3D;
                style.Via = kept.Via == ZORHostShownStyle::Notification ? "notification"
                            : kept.Via == ZORHostShownStyle::Direct     ? "direct"
                                                                        : "";
                style.Has2D = kept.Has2D;
                style.Styled2D = kept.Styled2D;
                style.Color2D = kept.Color2D;
                object.Styles.push_back(std::move(style));
                object.ResetShown3D.push_back(_ResetShown3D[index * modeCount + modeIndex]);
              }
              object.ResetStyled2D = _ShownResets[index].Styled2D;
              object.Notifications = _ShownResets[index].Notifications;
            }
            iVisit(object);
          }
        });
    Tell([&view](ZORHostResultSink& ioSink) { ioSink.OnObjects(view); });
  }

  // Shading input filters.

  // The items of the filters' lists, from the objects they hold.
  ZORHostItems<ZORHostShadingItem> FilterItems(const ZORListValZORBaseUnknown_var& iInputs,
                                               const ZORRawCollint* ipDepths, const ZORRawCollint* ipChildren,
                                               const ZORRawCollint* ipDepthOneCounts) const {
    // Serves two callers: without depths the tree facts come from the scene, as for the filter's
    // inputs, and with depths they come from the lists that the terminal filter worked on. Nothing
    // is copied, so all the lists passed must outlive the walk.
    return ZORHostItems<ZORHostShadingItem>(
        static_cast<std::size_t>(iInputs.Size()), [=, this, &iInputs](const ZORHostItems<ZORHostShadingItem>::Visit& iVisit) {
          ZORHostShadingItem item;
          for (int position = 1; position <= iInputs.Size(); ++position) {
            item.Name = _Session.NameOf(iInputs[position]);
            // A list that is null or too short gives 0, so that a library list of unexpected
            // length cannot be read past its end.
            auto at = [position](const ZORRawCollint* ipList) {
              return ipList && position <= ipList->Size() ? (*ipList)[position] : 0;
            };
            if (ipDepths) {
              item.Depth = at(ipDepths);
              item.Children = at(ipChildren);
              item.DepthOneCount = at(ipDepthOneCounts);
            } else {
              // The inputs, from the scene.
              ZORHostObject* pObject = ZORHostObjectOf(iInputs[position]);
              // An entry that is no object of the host has no place in the scene; its position is
              // then unused, and its facts are told as 0.
              std::size_t scenePosition = pObject ? PositionOf(pObject) : 0;
              item.Depth = pObject ? _Depths[scenePosition] : 0;
              item.Children = pObject ? static_cast<int>(_Scene.Objects[scenePosition].Children.size()) : 0;
              item.DepthOneCount = 0;
            }
            iVisit(item);
          }
        });
  }

  void RunFilters() {
    ZORListValZORBaseUnknown_var inputs;
    ZORListPtrZORBaseUnknown visus;
    // The visu components' holds, given up on every way out.
    ZORHostListHolds visuHolds(visus);
    for (std::size_t position : _TreeOrder) {
      ZORHostObject* pObject = _Session.GetObject(position);
      if (!pObject) continue;
      inputs.Append(AsUnknown(pObject));
      // Appended even when null, to keep the visu components in step with the inputs.
      visus.Append(VisuComponentOf(pObject));
    }
    ZORHostItems<ZORHostShadingItem> inputItems = FilterItems(inputs, nullptr, nullptr, nullptr);
    // Told before the first filter is called, because the filters thin this very list and the walk
    // reads it as it stands.
    Tell([&](ZORHostResultSink& ioSink) { ioSink.OnFilterInputs(inputItems); });
    std::string inputText = Plural(static_cast<std::size_t>(inputs.Size()), "item");
    Call("filters", "ZORPLMCompShadingUtilities::FilterGhostedGeometryForShading", inputText,
         [&] { return ZORPLMCompShadingUtilities::FilterGhostedGeometryForShading(inputs, visus); });
    Tell([&](ZORHostResultSink& ioSink) { ioSink.OnGhostFilterKept(NamesOf(inputs)); });

    // The tree facts of the items the ghost filter kept.
    ZORRawCollint children, depths, depthOneCounts;
    // Built only now, since the ghost filter may have dropped entries and moved the rest up. The
    // terminal filter takes these lists position by position, so an object that is not the host's
    // gets 0 and is not left out.
    for (int position = 1; position <= inputs.Size(); ++position) {
      ZORHostObject* pObject = ZORHostObjectOf(inputs[position]);
      std::size_t scenePosition = pObject ? PositionOf(pObject) : 0;
      children.Append(pObject ? static_cast<int>(_Scene.Objects[scenePosition].Children.size()) : 0);
      depths.Append(pObject ? _Depths[scenePosition] : 0);
    }
    Call("filters", "ZORPLMCompShadingUtilities::FilterTerminalGeometryForShading",
         Plural(static_cast<std::size_t>(inputs.Size()), "item"), [&] {
           return ZORPLMCompShadingUtilities::FilterTerminalGeometryForShading(inputs, visus, children, depths,
                                                                               depthOneCounts);
         });
    // Walks the lists as the terminal filter left them; the depth-one counts exist only from that
    // call on.
    ZORHostItems<ZORHostShadingItem> kept = FilterItems(inputs, &depths, &children, &depthOneCounts);
    Tell([&](ZORHostResultSink& ioSink) { ioSink.OnTerminalFilterKept(kept); });
  }

  // Simulation.

  void TellSimulationList(ZORHostSimulationList iWhich, const ZORHostNames& iNames) {
    Tell([&](ZORHostResultSink& ioSink) { ioSink.OnSimulationList(iWhich, iNames); });
  }

  void RunSimulation() {
    // The order matters, because the highlighted set is asked for afresh each time: before the
    // save, after it, and after the restore. Moving one of these lines would tell the set of
    // another moment.
    TellSimulationList(ZORHostSimulationList::HighlightedBefore, _Session.HighlightedNames());
    ZORListPtrZORBaseUnknown saved;
    // From the save until a restore that succeeds or RemoveAllHSOList, the
    // saved objects carry the library's holds: a sink that stops the step
    // in between leaves them to the host to give up.
    struct SavedHolds {
      ZORListPtrZORBaseUnknown& List;
      bool Held = false;
      ~SavedHolds() {
        if (Held) ZORHostListHolds::GiveUp(List);
      }
    } savedHolds{saved};
    Call("simulation", "ZORPLMCompSimulationUtilities::SaveCurrentHSOList", "an empty list", [&] {
      // Set before the call, so that the holds are also given up when the call returns but a fault
      // caught during it is then thrown.
      savedHolds.Held = true;
      return ZORPLMCompSimulationUtilities::SaveCurrentHSOList(saved);
    });
    TellSimulationList(ZORHostSimulationList::Saved, NamesOf(saved));
    TellSimulationList(ZORHostSimulationList::HighlightedDuring, _Session.HighlightedNames());

    list<ZORRepPath> repPaths;
    struct RepPathsGuard {
      list<ZORRepPath>& Paths;
      ~RepPathsGuard() {
        // The library fills this list with representation paths that the host owns. It counts from
        // 0, unlike the lists of objects and path elements, and deleting a null entry does
        // nothing.
        for (int position = 0; position < Paths.Size(); ++position) delete Paths[position];
      }
    } repPathsGuard{repPaths};
    const ZORViewer* pViewer = _Session.GetViewer();
    const ZORListPtrZORPathElement& selection = _Session.GetSelection();
    Call("simulation", "ZORPLMCompSimulationUtilities::BuildRepPathFromSelection",
         std::string(pViewer ? "compass viewer" : "no viewer") + ", " +
             Plural(static_cast<std::size_t>(selection.Size()), "path"),
         [&] { return ZORPLMCompSimulationUtilities::BuildRepPathFromSelection(pViewer, &selection, &repPaths); });
    ZORHostPaths reps(static_cast<std::size_t>(repPaths.Size()), [&repPaths](const ZORHostPaths::Visit& iVisit) {
      std::vector<std::string> names;
      for (int position = 0; position < repPaths.Size(); ++position) {
        // Cleared for each path. A null path is still visited, with no names, so the count stays
        // right, and a missing representation shows as "?", so those below it keep their depth.
        names.clear();
        if (ZORRepPath* pRepPath = repPaths[position])
          for (int depth = 0; depth < pRepPath->GetSize(); ++depth)
            names.push_back(pRepPath->GetRep(depth) ? pRepPath->GetRep(depth)->GetName() : "?");
        iVisit(names);
      }
    });
    Tell([&](ZORHostResultSink& ioSink) { ioSink.OnRepPaths(reps); });

    HRESULT restored = Call("simulation", "ZORPLMCompSimulationUtilities::RestoreHSOList",
                            Plural(static_cast<std::size_t>(saved.Size()), "saved object") + ", mode 1", [&] {
                              HRESULT rc = ZORPLMCompSimulationUtilities::RestoreHSOList(saved, 1);
                              // Updated inside the call, before the recorder or a sink can throw.
                              // After a successful restore the holds are gone, and releasing them
                              // again would take holds that belong to others.
                              savedHolds.Held = FAILED(rc);
                              return rc;
                            });
    // After a failed restore the saved objects still carry their holds, and this call gives them
    // up. The flag is cleared first, so the guard does not release them a second time.
    if (FAILED(restored))
      Call("simulation", "ZORPLMCompSimulationUtilities::RemoveAllHSOList",
           Plural(static_cast<std::size_t>(saved.Size()), "saved object"), [&] {
             savedHolds.Held = false;
             return ZORPLMCompSimulationUtilities::RemoveAllHSOList(saved);
           });
    TellSimulationList(ZORHostSimulationList::HighlightedAfter, _Session.HighlightedNames());
  }

  // Path dump.

  void RunDump() {
    // Goes by the flag read when the run began. When it is off no call is made, and a note
    // explains why the step shows nothing.
    if (!_Header.DebugFlag) {
      _Notes.push_back("the path dump is off: PLMCOMPASS_DEBUG does not hold an odd number");
      return;
    }
    const ZORListPtrZORPathElement& selection = _Session.GetSelection();
    // The label is the position in the selection, from 1, so a trace line can be matched to its
    // path.
    for (int position = 1; position <= selection.Size(); ++position)
      CallWithoutResult("dump", "ZORPLMCompDumpUtilities::DumpPathElementOfLabel",
                        "label " + std::to_string(position) + ", selection path " + std::to_string(position),
                        [&] { ZORPLMCompDumpUtilities::DumpPathElementOfLabel(position, selection[position]); });
  }

  void CheckSingletons() {
    // Runs after the last step, when the host's own GetManager and Destroy pairs should be closed.
    // A manager obtained three times and given back twice shows up with one hold out.
    ZORSingletonAccount::ForEach([this](ZORSingletonAccount& iAccount) {
      if (iAccount.GetHoldsOut() != 0)
        _Notes.push_back(std::string(iAccount.GetName()) + ": " + std::to_string(iAccount.GetHoldsOut()) +
                         " GetManager not matched by Destroy");
      if (iAccount.GetUnbalancedGiveCount() != 0)
        _Notes.push_back(std::string(iAccount.GetName()) + ": " + std::to_string(iAccount.GetUnbalancedGiveCount()) +
                         " Destroy without GetManager");
    });
  }

  const ZORHostScene& _Scene;
  const ZORHostRunOptions& _Options;
  const ZORHostRunHeader& _Header;
  const std::vector<ZORHostResultSink*>& _Sinks;
  // Stands before the session on purpose: members are built in this order and destroyed in
  // reverse, so the recorder is already catching while the session is set up and still catching
  // while it is taken down.
  ZORHostRecorder _Recorder;
  ZORHostSession _Session;
  std::vector<std::string> _Notes;
  std::vector<std::size_t> _TreeOrder;
  // Per position in the scene: the object's depth.
  std::vector<int> _Depths;
  ZORHostStyleResults _Styles;
  // Filled by RunStyles and read with operator[], which gives an empty list for a view mode
  // without refinement styles.
  std::map<unsigned int, std::vector<int>> _RefinementIndexes;
  std::map<std::tuple<int, std::string, std::string>, int> _StyleIndexes;
  // What the shading step keeps of each displayed object until the objects
  // are told: per tree position its index among them (-1: not shaded), and
  // per index its records, view mode after view mode.
  std::vector<long> _ShownIndex;
  std::vector<ZORHostShownStyle> _ShownStyles;
  std::vector<int> _ResetShown3D;
  std::vector<ZORHostShownReset> _ShownResets;
  bool _HasViewer = false;
  int _ViewerViewModeAfterReset = -1;
};

}  // namespace

std::vector<std::string> ZORRunHost(const ZORHostScene& iScene, const std::string& iSource,
                                    const ZORHostRunOptions& iOptions, const std::vector<ZORHostResultSink*>& iSinks) {
  ZORHostRunHeader header;
  header.SceneName = iScene.Name;
  header.SceneSource = iSource;
  header.HasWorkshop = iScene.HasWorkshop;
  header.Workshop = iScene.Workshop;
  header.HasWorkbench = iScene.HasWorkbench;
  header.Workbench = iScene.Workbench;
  header.Online = iScene.Online;
  header.StyleNotifications = iScene.Window.StyleNotifications;
  header.ViewModes = iOptions.ViewModes;
  // Walks the known names, not the options: steps given as dump, styles, styles come out as
  // styles, dump, while unknown names drop out.
  for (const std::string& step : ZORHostStepNames())
    if (std::find(iOptions.Steps.begin(), iOptions.Steps.end(), step) != iOptions.Steps.end())
      header.Steps.push_back(step);
  header.DebugFlag = DebugFlagFromEnvironment();
  // Sent before the session is set up, so the sinks have the header even when the setup fails.
  for (ZORHostResultSink* pSink : iSinks) pSink->OnBegin(header);

  // Paths that were alive before this run are subtracted below, so that they are not counted as
  // its leaks.
  long repPathsBefore = ZORRepPath::GetLiveCount();
  // The objects of the run are listed, so that those left alive can be
  // named; listing that the run started stops with it, also when a sink
  // stops the run.
  struct ZORHostListing {
    // Initialised before the constructor's body runs, so it holds the state from before
    // StartListing. If listing was already on, it is left on.
    const bool WasListing = ZORObjectCensus::IsListing();
    ZORHostListing() { ZORObjectCensus::StartListing(); }
    ~ZORHostListing() {
      if (!WasListing) ZORObjectCensus::StopListing();
    }
  } listing;
  if (iOptions.Progress) iOptions.Progress("setting up the framework session");
  std::vector<std::string> notes;
  {
    // The block ends the runner, and with it the session, before the census is read; otherwise the
    // session's own objects would be listed as leaks. The notes are taken out first, as they would
    // go with the runner.
    ZORHostRunner runner(iScene, iOptions, header, iSinks);
    runner.Run();
    notes = runner.TakeNotes();
  }
  if (iOptions.Progress) iOptions.Progress("looking for framework objects left alive");
  // The session is reset: whatever is still alive was leaked by someone.
  std::vector<std::string> leaks;
  ZORObjectCensus::ForEach([&](const ZORBaseObject& iObject) {
    leaks.push_back(std::string(iObject.IsA()) + " (" + std::to_string(iObject.GetHoldCount()) + " holds)");
  });
  long repPathsLeft = ZORRepPath::GetLiveCount() - repPathsBefore;
  if (repPathsLeft > 0) leaks.push_back("ZORRepPath (" + std::to_string(repPathsLeft) + " paths)");
  // Reached only when nothing was thrown: a run stopped by a sink sends no OnEnd.
  for (ZORHostResultSink* pSink : iSinks) pSink->OnEnd(notes, leaks);
  return leaks;
}

ZORHostResults ZORRunHost(const ZORHostScene& iScene, const std::string& iSource, const ZORHostRunOptions& iOptions) {
  ZORHostResults results;
  ZORHostResultCollector collector(results);
  // The list of leaks returned here can be ignored, because the collector has already put it into
  // the results.
  ZORRunHost(iScene, iSource, iOptions, {&collector});
  return results;
}
