// The road of the compass operations through a scene (see ZORHostRun.h).
#include "run/ZORHostRun.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <tuple>
#include <unordered_map>

#include "ZOR3DPLMBagRep.h"
#include "ZOREnvironment.h"
#include "ZORGraphicMaterial.h"
#include "run/ZORHostObject.h"
#include "run/ZORHostRecorder.h"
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
  static const std::vector<std::string> _Names = {"selection", "styles", "shading", "filters", "simulation", "dump"};
  return _Names;
}

namespace {

std::string Plural(std::size_t iCount, const char* iWord) {
  return std::to_string(iCount) + " " + iWord + (iCount == 1 ? "" : "s");
}

// The library's own rule: on exactly when the variable holds an odd
// decimal number.
bool DebugFlagFromEnvironment() {
  int value = 0;
  ZORUnicodeString(ZORGetEnv("PLMCOMPASS_DEBUG")).ConvertToNum(&value, "%d");
  return (value & 1) != 0;
}

int ToScale(float iFactor) { return static_cast<int>(std::lround(static_cast<double>(iFactor) * 255.0)); }

// The framework pointer of a host object, as the library is given objects.
ZORBaseUnknown* AsUnknown(ZORHostObject* ipObject) { return static_cast<ZORBaseObject*>(ipObject); }

// The visu component of an object, with one hold, or null.
ZORBaseUnknown* VisuComponentOf(ZORHostObject* ipObject) {
  void* pFound = nullptr;
  AsUnknown(ipObject)->QueryInterface(IID_ZORI3DGeoVisu, &pFound);
  return static_cast<ZORBaseUnknown*>(pFound);
}

class ZORHostRunner {
 public:
  ZORHostRunner(const ZORHostScene& iScene, const ZORHostRunOptions& iOptions, ZORHostResults& ioResults)
      : _Scene(iScene), _Options(iOptions), _Results(ioResults), _Session(iScene) {
    for (const std::string& note : _Session.GetNotes()) _Results.Notes.push_back(note);
    std::vector<std::pair<int, int>> order = _Scene.TreeOrder();
    _Depths.assign(_Scene.Objects.size(), 0);
    _TreeOrder.reserve(order.size());
    for (const auto& [position, depth] : order) {
      _Depths[static_cast<std::size_t>(position)] = depth;
      _TreeOrder.push_back(static_cast<std::size_t>(position));
    }
    DescribeObjects();
  }

  void Run() {
    if (Wanted("selection")) RunSelection();
    if (Wanted("styles")) RunStyles();
    if (Wanted("shading")) RunShading();
    if (Wanted("filters")) RunFilters();
    if (Wanted("simulation")) RunSimulation();
    if (Wanted("dump")) RunDump();
    CatchStray();
    CheckSingletons();
  }

 private:
  bool Wanted(const std::string& iStep) const {
    return std::find(_Options.Steps.begin(), _Options.Steps.end(), iStep) != _Options.Steps.end();
  }

  // Reports or trace lines that came outside a library call.
  void CatchStray() {
    for (const ZORHostAssertion& report : _Recorder.TakeReports())
      _Results.Notes.push_back("report outside a library call: " + report.Reporter + ": " + report.Expression);
    for (const std::string& line : _Recorder.TakeTrace())
      _Results.Notes.push_back("trace outside a library call: " + line);
  }

  void Tell(const std::string& iWhat) const {
    if (_Options.Progress) _Options.Progress(iWhat);
  }

  HRESULT Call(const char* iStep, const std::string& iOperation, const std::string& iArguments,
               const std::function<HRESULT()>& iCall) {
    CatchStray();
    Tell(std::string("[") + iStep + "] " + iOperation + "(" + iArguments + ")");
    HRESULT result = iCall();
    ZORHostCall call;
    call.Step = iStep;
    call.Operation = iOperation;
    call.Arguments = iArguments;
    call.Result = result;
    call.Reports = _Recorder.TakeReports();
    call.Trace = _Recorder.TakeTrace();
    _Results.Calls.push_back(std::move(call));
    return result;
  }

  void CallWithoutResult(const char* iStep, const std::string& iOperation, const std::string& iArguments,
                         const std::function<void()>& iCall) {
    Call(iStep, iOperation, iArguments, [&] {
      iCall();
      return S_OK;
    });
    _Results.Calls.back().HasResult = false;
  }

  void DescribeObjects() {
    _ResultOf.assign(_Scene.Objects.size(), 0);
    _Results.Objects.reserve(_TreeOrder.size());
    for (std::size_t position : _TreeOrder) {
      const ZORHostSceneObject& description = _Scene.Objects[position];
      ZORHostObjectResult object;
      object.Name = description.Name;
      object.Parent = description.Parent;
      object.Depth = _Depths[position];
      object.Kind = ZORHostObjectKindName(description.Kind);
      object.Visu = ZORHostVisuKindName(description.Visu);
      object.Displayed = description.IsDisplayed() && _Session.GetObject(position);
      object.StyleChoice = ZORHostStyleGroupName(description.Style.What);
      if (description.Style.What != ZORHostStyleChoice::Default) object.StyleChoice += " " + description.Style.Name;
      _ResultOf[position] = _Results.Objects.size();
      _Results.Objects.push_back(std::move(object));
    }
  }

  // Selection.

  void AddPathList(const char* iKey, const char* iTitle, const ZORListPtrZORPathElement* ipPaths) {
    ZORHostPathList list;
    list.Key = iKey;
    list.Title = iTitle;
    list.Made = ipPaths != nullptr;
    if (ipPaths)
      for (int position = 1; position <= ipPaths->Size(); ++position)
        list.Paths.push_back(_Session.PathNames((*ipPaths)[position]));
    _Results.PathLists.push_back(std::move(list));
  }

  static void GiveUp(ZORListPtrZORPathElement*& iopPaths) {
    if (!iopPaths) return;
    for (int position = 1; position <= iopPaths->Size(); ++position)
      if ((*iopPaths)[position]) (*iopPaths)[position]->Release();
    delete iopPaths;
    iopPaths = nullptr;
  }

  void RunSelection() {
    const ZORListPtrZORPathElement& selection = _Session.GetSelection();
    const ZORHostFilter& filter = _Scene.Filter;
    ZORListPtrZORBaseUnknown* pObjects = nullptr;
    ZORListPtrZORPathElement* pPaths = nullptr;
    Call("selection", "ZORPLMCompFilterUtilities::FilterSelectionList",
         Plural(static_cast<std::size_t>(selection.Size()), "path") + ", " + filter.Interface + ", mode " +
             std::to_string(filter.Mode) + ", nav rep instance first " + (filter.NavRepInstanceFirst ? "1" : "0"),
         [&] {
           return ZORPLMCompFilterUtilities::FilterSelectionList(selection, _Session.GetFilterIID(), pObjects, pPaths,
                                                                 filter.Mode, filter.NavRepInstanceFirst ? 1 : 0);
         });
    if (pObjects)
      for (int position = 1; position <= pObjects->Size(); ++position)
        _Results.KeptObjects.push_back(_Session.NameOf((*pObjects)[position]));
    AddPathList("filtered", "Paths of the kept objects (FilterSelectionList)", pPaths);

    ZORListPtrZORPathElement* pUnfiltered = nullptr;
    Call("selection", "ZORPLMCompFilterUtilities::NoFilterSelectionList",
         Plural(static_cast<std::size_t>(selection.Size()), "path"),
         [&] { return ZORPLMCompFilterUtilities::NoFilterSelectionList(selection, pUnfiltered); });
    AddPathList("unfiltered", "Unfiltered clones (NoFilterSelectionList)", pUnfiltered);

    std::string pairs = pObjects ? Plural(static_cast<std::size_t>(pObjects->Size()), "kept object") : "no object list";
    ZORListPtrZORPathElement* pBuilt = nullptr;
    Call("selection", "ZORPLMCompFilterUtilities::BuildFilteredPathElementList", pairs, [&] {
      return ZORPLMCompFilterUtilities::BuildFilteredPathElementList(pObjects, pPaths, pBuilt);
    });
    AddPathList("built", "Paths ending at the kept objects (BuildFilteredPathElementList)", pBuilt);

    ZORListPtrZORPathElement* pSubPaths = nullptr;
    Call("selection", "ZORPLMCompFilterUtilities::BuildFilteredPathElementListFromClassId",
         pairs + ", class " + filter.ClassId, [&] {
           return ZORPLMCompFilterUtilities::BuildFilteredPathElementListFromClassId(
               pObjects, pPaths, filter.ClassId.c_str(), pSubPaths);
         });
    AddPathList("subPaths", "Sub-paths down to the class (BuildFilteredPathElementListFromClassId)", pSubPaths);

    ZORListPtrZORPathElement* pClones = nullptr;
    Call("selection", "ZORPLMCompFilterUtilities::CloneFilteredPathElementList",
         pPaths ? Plural(static_cast<std::size_t>(pPaths->Size()), "path") : "no path list",
         [&] { return ZORPLMCompFilterUtilities::CloneFilteredPathElementList(pPaths, pClones); });
    AddPathList("clones", "Clones of the kept paths (CloneFilteredPathElementList)", pClones);

    if (pObjects) {
      for (int position = 1; position <= pObjects->Size(); ++position)
        if ((*pObjects)[position]) (*pObjects)[position]->Release();
      delete pObjects;
    }
    GiveUp(pPaths);
    GiveUp(pUnfiltered);
    GiveUp(pBuilt);
    GiveUp(pSubPaths);
    GiveUp(pClones);
  }

  // Styles.

  std::vector<unsigned long> StyleRevisions() {
    std::vector<unsigned long> revisions(ZORVISPLMMAXVIEWMODE, 0);
    ZORVisPLMRenderingStyleManager* pManager = ZORVisPLMRenderingStyleManager::GetManager();
    if (pManager)
      for (unsigned int mode = 0; mode < ZORVISPLMMAXVIEWMODE; ++mode) revisions[mode] = pManager->GetRevision(mode);
    ZORVisPLMRenderingStyleManager::Destroy();
    return revisions;
  }

  void RunStyles() {
    ZORRawCollint red, green, blue, transparency;
    for (const ZORHostRefinementColor& color : _Scene.RefinementColors) {
      red.Append(color.Color.Red);
      green.Append(color.Color.Green);
      blue.Append(color.Color.Blue);
      transparency.Append(color.Color.Transparency);
    }
    ZORRawCollint indexes;
    std::vector<unsigned long> before = StyleRevisions();
    ZORFrmWindow* pWindow = _Session.GetWindow();
    Call("styles", "ZORPLMCompShadingUtilities::BuildPLMRenderingStylesForRefinement",
         Plural(_Scene.RefinementColors.size(), "refinement colour"), [&] {
           return ZORPLMCompShadingUtilities::BuildPLMRenderingStylesForRefinement(pWindow, red, green, blue,
                                                                                   transparency, indexes);
         });
    for (int position = 1; position <= indexes.Size(); ++position)
      _Results.RefinementIndexes.push_back(indexes[position]);

    // The indexes come view mode after view mode, for those that were
    // registered; a view mode that failed appends none.
    std::vector<unsigned long> after = StyleRevisions();
    std::size_t perMode = _Scene.RefinementColors.size();
    std::size_t next = 0;
    std::size_t built = 0;
    for (unsigned int mode = 0; mode < ZORVISPLMMAXVIEWMODE; ++mode) {
      if (after[mode] == before[mode]) continue;
      ++built;
      for (std::size_t k = 0; k < perMode && next < _Results.RefinementIndexes.size(); ++k, ++next)
        _RefinementIndexes[mode].push_back(_Results.RefinementIndexes[next]);
    }
    if (_Results.RefinementIndexes.size() != perMode * built)
      _Results.Notes.push_back("the refinement style indexes handed out (" +
                               std::to_string(_Results.RefinementIndexes.size()) + ") are not " +
                               std::to_string(perMode) + " for each of the " + std::to_string(built) +
                               " view modes registered");
    for (unsigned int mode = 0; mode < 4; ++mode)
      if (after[mode] == before[mode])
        _Results.Notes.push_back("view mode " + std::to_string(mode) + " was not given styles");

    ReadStyleTables();
    ReadOpenness();
  }

  // The openness colours of a view mode as the manager gives them: the
  // style index of each, from what the library recorded, and its name.
  std::map<int, std::string> OpennessRows(ZORPLMCompQuadrantsOpennessManager& iManager, unsigned int iViewMode) {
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
      std::map<int, std::pair<std::string, std::string>> claims;
      for (const ZORHostBIColor& color : _Scene.BIColors)
        if (ZORPLMBIColor* pColor = _Session.FindBIColor(color.Key))
          if (std::find(color.ViewModes.begin(), color.ViewModes.end(), static_cast<int>(mode)) !=
                  color.ViewModes.end() &&
              pColor->GetMaterialIndex(mode) >= 0)
            claims[pColor->GetMaterialIndex(mode)] = {"BI", color.Key};
      if (pOpenness)
        for (const auto& [index, name] : OpennessRows(*pOpenness, mode)) claims[index] = {"openness", name};
      for (std::size_t k = 0; k < _RefinementIndexes[mode].size() && k < _Scene.RefinementColors.size(); ++k)
        claims[_RefinementIndexes[mode][k]] = {"refinement", _Scene.RefinementColors[k].Name};

      unsigned int count = pStyles ? pStyles->GetStyleCount(mode) : 0;
      for (unsigned int index = 0; index < count; ++index) {
        const ZORVisPLMRenderingStyleData* pRecord = pStyles->GetRenderingStyle(mode, index);
        if (!pRecord) continue;
        ZORHostStyleRow row;
        row.Index = index;
        auto claim = claims.find(static_cast<int>(index));
        if (index == 0)
          row.Group = "default";
        else if (claim != claims.end()) {
          row.Group = claim->second.first;
          row.Name = claim->second.second;
        } else
          row.Group = "unknown";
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
      _Results.StyleTables.push_back(std::move(table));
    }
    ZORVisPLMRenderingStyleManager::Destroy();
    if (pOpenness) ZORPLMCompQuadrantsOpennessManager::Destroy();
  }

  void ReadOpenness() {
    ZORPLMCompQuadrantsOpennessManager* pManager = ZORPLMCompQuadrantsOpennessManager::GetManager();
    if (!pManager) return;
    ZORListValZORString loaded;
    pManager->GetLoadedContexts(loaded);
    for (int position = 1; position <= loaded.Size(); ++position)
      _Results.OpennessContextsLoaded.push_back(loaded[position].GetStdString());
    _Results.AddContextCalls = pManager->GetCallCount(ZORPLMCompQuadrantsOpennessManager::AddContextCall);
    _Results.ReplaceContextCalls = pManager->GetCallCount(ZORPLMCompQuadrantsOpennessManager::ReplaceContextCall);
    ZORPLMCompQuadrantsOpennessManager::Destroy();
  }

  // The style index of each colour in each view mode, from the style
  // tables: the first record that names it.
  void IndexStyles() {
    for (const ZORHostStyleTable& table : _Results.StyleTables)
      for (const ZORHostStyleRow& row : table.Rows)
        _StyleIndexes.emplace(std::make_tuple(table.ViewMode, row.Group, row.Name), static_cast<int>(row.Index));
  }

  // The style index of an object's colour in a view mode; (0, true) when the
  // colour has no style there.
  std::pair<int, bool> StyleIndexFor(const ZORHostSceneObject& iObject, int iViewMode) const {
    const ZORHostStyleChoice& choice = iObject.Style;
    if (choice.What == ZORHostStyleChoice::Default) return {0, false};
    auto found =
        _StyleIndexes.find(std::make_tuple(iViewMode, std::string(ZORHostStyleGroupName(choice.What)), choice.Name));
    if (found == _StyleIndexes.end()) return {0, true};
    return {found->second, false};
  }

  // Shading.

  struct ZORHostShownObject {
    std::size_t Position;
    ZORHostObject* pObject;
  };

  void RunShading() {
    IndexStyles();
    // The host's two lists: the displayed objects and their visu
    // components, each entry with one hold that the lists own until the
    // refinement reset gives them up.
    ZORListPtrZORBaseUnknown objects, visus;
    std::vector<ZORHostShownObject> shown;
    for (std::size_t position : _TreeOrder) {
      ZORHostObject* pObject = _Session.GetObject(position);
      if (!pObject || !_Scene.Objects[position].IsDisplayed()) continue;
      AsUnknown(pObject)->AddRef();
      objects.Append(AsUnknown(pObject));
      visus.Append(VisuComponentOf(pObject));
      shown.push_back({position, pObject});
    }
    ZORViewer* pViewer = _Session.GetViewer();
    ZORFrmWindow* pWindow = _Session.GetWindow();
    std::string listText = Plural(shown.size(), "visu component");

    for (int mode : _Options.ViewModes) {
      ZORRawCollint indexes;
      std::vector<bool> missing;
      for (const ZORHostShownObject& entry : shown) {
        std::pair<int, bool> index = StyleIndexFor(_Scene.Objects[entry.Position], mode);
        indexes.Append(index.first);
        missing.push_back(index.second);
      }
      Call("shading", "ZORPLMCompShadingUtilities::SetPLMViewMode",
           "view mode " + std::to_string(mode) + (pViewer ? ", compass viewer" : ", no viewer"),
           [&] { return ZORPLMCompShadingUtilities::SetPLMViewMode(mode, pViewer); });

      std::vector<int> styleChanges, notifications, applies;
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
        ZORHostObjectViewStyle style;
        style.ViewMode = mode;
        style.Requested = indexes[static_cast<int>(index) + 1];
        style.MissingStyle = missing[index];
        ZOR3DPLMBagRep* pBag = pObject->GetBagRepresentation();
        unsigned int styleIndex = 0;
        if (pBag && mode >= 0 && pBag->GetPLMRenderingStyle(static_cast<unsigned int>(mode), styleIndex))
          style.Shown3D = static_cast<int>(styleIndex);
        bool changed = pBag && pBag->GetStyleChangeCount() != styleChanges[index];
        if (changed) style.Via = pObject->GetNotificationCount() != notifications[index] ? "notification" : "direct";
        ZORPLMCompass2DRep* p2DRep = pObject->Get2DRep();
        style.Has2D = p2DRep != nullptr;
        if (p2DRep && p2DRep->GetApplyCount() != applies[index] && p2DRep->HasStyle()) {
          style.Styled2D = true;
          style.Color2D = p2DRep->GetStyle().GetColor();
        }
        _Results.Objects[_ResultOf[shown[index].Position]].Styles.push_back(style);
      }
    }

    // The reset: style 0 back on every component in each view mode, then
    // the refinement reset, which gives the two lists up.
    int notificationMode = _Scene.Window.StyleNotifications ? 1 : 0;
    for (int mode : _Options.ViewModes)
      Call("shading", "ZORPLMCompShadingUtilities::ResetShadingRepresentation",
           "view mode " + std::to_string(mode) + ", " + listText + ", mode " + std::to_string(notificationMode),
           [&] { return ZORPLMCompShadingUtilities::ResetShadingRepresentation(mode, visus, notificationMode); });
    for (const ZORHostShownObject& entry : shown) {
      ZORHostObjectResult& result = _Results.Objects[_ResultOf[entry.Position]];
      ZOR3DPLMBagRep* pBag = entry.pObject->GetBagRepresentation();
      for (int mode : _Options.ViewModes) {
        unsigned int styleIndex = 0;
        bool has = pBag && pBag->GetPLMRenderingStyle(static_cast<unsigned int>(mode), styleIndex);
        result.ResetShown3D.push_back(has ? static_cast<int>(styleIndex) : -1);
      }
      result.ResetStyled2D = entry.pObject->Get2DRep() && entry.pObject->Get2DRep()->HasStyle();
      result.Notifications = entry.pObject->GetNotificationCount();
    }
    Call("shading", "ZORPLMCompShadingUtilities::ResetShadingRepresentationForRefinement",
         Plural(static_cast<std::size_t>(objects.Size()), "object") + ", " + listText,
         [&] { return ZORPLMCompShadingUtilities::ResetShadingRepresentationForRefinement(objects, visus, pWindow); });
    _Results.HasViewer = pViewer != nullptr;
    if (pViewer && pViewer->GetMainViewpoint())
      _Results.ViewerViewModeAfterReset = pViewer->GetMainViewpoint()->_PLMViewMode;

    int left = 0;
    for (ZORListPtrZORBaseUnknown* pList : {&objects, &visus})
      for (int position = 1; position <= pList->Size(); ++position)
        if ((*pList)[position]) {
          (*pList)[position]->Release();
          ++left;
        }
    if (left > 0)
      _Results.Notes.push_back("the refinement reset left " + Plural(static_cast<std::size_t>(left), "hold") +
                               " in the host's lists; the host gave them up");
  }

  // Shading input filters.

  void RunFilters() {
    _Results.FiltersRan = true;
    ZORListValZORBaseUnknown_var inputs;
    ZORListPtrZORBaseUnknown visus;
    std::unordered_map<const ZORHostObject*, std::size_t> positions;
    positions.reserve(_TreeOrder.size());
    for (std::size_t position : _TreeOrder) {
      ZORHostObject* pObject = _Session.GetObject(position);
      if (!pObject) continue;
      positions[pObject] = position;
      inputs.Append(AsUnknown(pObject));
      visus.Append(VisuComponentOf(pObject));
      _Results.ShadingInputs.push_back({pObject->GetName(), _Depths[position],
                                        static_cast<int>(_Scene.Objects[position].Children.size()), 0});
    }
    std::string inputText = Plural(static_cast<std::size_t>(inputs.Size()), "item");
    Call("filters", "ZORPLMCompShadingUtilities::FilterGhostedGeometryForShading", inputText,
         [&] { return ZORPLMCompShadingUtilities::FilterGhostedGeometryForShading(inputs, visus); });
    for (int position = 1; position <= inputs.Size(); ++position)
      _Results.AfterGhostFilter.push_back(_Session.NameOf(inputs[position]));

    // The tree facts of the items the ghost filter kept.
    ZORRawCollint children, depths, depthOneCounts;
    for (int position = 1; position <= inputs.Size(); ++position) {
      ZORHostObject* pObject = ZORHostObjectOf(inputs[position]);
      std::size_t scenePosition = pObject ? positions[pObject] : 0;
      children.Append(pObject ? static_cast<int>(_Scene.Objects[scenePosition].Children.size()) : 0);
      depths.Append(pObject ? _Depths[scenePosition] : 0);
    }
    Call("filters", "ZORPLMCompShadingUtilities::FilterTerminalGeometryForShading",
         Plural(static_cast<std::size_t>(inputs.Size()), "item"), [&] {
           return ZORPLMCompShadingUtilities::FilterTerminalGeometryForShading(inputs, visus, children, depths,
                                                                               depthOneCounts);
         });
    for (int position = 1; position <= inputs.Size(); ++position) {
      ZORHostShadingItem item;
      item.Name = _Session.NameOf(inputs[position]);
      item.Depth = position <= depths.Size() ? depths[position] : 0;
      item.Children = position <= children.Size() ? children[position] : 0;
      item.DepthOneCount = position <= depthOneCounts.Size() ? depthOneCounts[position] : 0;
      _Results.AfterTerminalFilter.push_back(item);
    }
    for (int position = 1; position <= visus.Size(); ++position)
      if (visus[position]) visus[position]->Release();
  }

  // Simulation.

  void RunSimulation() {
    _Results.SimulationRan = true;
    _Results.HighlightedBefore = _Session.HighlightedNames();
    ZORListPtrZORBaseUnknown saved;
    Call("simulation", "ZORPLMCompSimulationUtilities::SaveCurrentHSOList", "an empty list",
         [&] { return ZORPLMCompSimulationUtilities::SaveCurrentHSOList(saved); });
    for (int position = 1; position <= saved.Size(); ++position)
      _Results.Saved.push_back(_Session.NameOf(saved[position]));
    _Results.HighlightedDuringSimulation = _Session.HighlightedNames();

    list<ZORRepPath> repPaths;
    const ZORViewer* pViewer = _Session.GetViewer();
    const ZORListPtrZORPathElement& selection = _Session.GetSelection();
    Call("simulation", "ZORPLMCompSimulationUtilities::BuildRepPathFromSelection",
         std::string(pViewer ? "compass viewer" : "no viewer") + ", " +
             Plural(static_cast<std::size_t>(selection.Size()), "path"),
         [&] { return ZORPLMCompSimulationUtilities::BuildRepPathFromSelection(pViewer, &selection, &repPaths); });
    for (int position = 0; position < repPaths.Size(); ++position) {
      std::vector<std::string> reps;
      if (ZORRepPath* pRepPath = repPaths[position])
        for (int depth = 0; depth < pRepPath->GetSize(); ++depth)
          reps.push_back(pRepPath->GetRep(depth) ? pRepPath->GetRep(depth)->GetName() : "?");
      _Results.RepPaths.push_back(reps);
    }

    HRESULT restored =
        Call("simulation", "ZORPLMCompSimulationUtilities::RestoreHSOList",
             Plural(static_cast<std::size_t>(saved.Size()), "saved object") + ", mode 1",
             [&] { return ZORPLMCompSimulationUtilities::RestoreHSOList(saved, 1); });
    if (FAILED(restored))
      Call("simulation", "ZORPLMCompSimulationUtilities::RemoveAllHSOList",
           Plural(static_cast<std::size_t>(saved.Size()), "saved object"),
           [&] { return ZORPLMCompSimulationUtilities::RemoveAllHSOList(saved); });
    _Results.HighlightedAfter = _Session.HighlightedNames();

    for (int position = 0; position < repPaths.Size(); ++position) delete repPaths[position];
  }

  // Path dump.

  void RunDump() {
    if (!_Results.DebugFlag) {
      _Results.Notes.push_back("the path dump is off: PLMCOMPASS_DEBUG does not hold an odd number");
      return;
    }
    const ZORListPtrZORPathElement& selection = _Session.GetSelection();
    for (int position = 1; position <= selection.Size(); ++position)
      CallWithoutResult("dump", "ZORPLMCompDumpUtilities::DumpPathElementOfLabel",
                        "label " + std::to_string(position) + ", selection path " + std::to_string(position),
                        [&] { ZORPLMCompDumpUtilities::DumpPathElementOfLabel(position, selection[position]); });
  }

  void CheckSingletons() {
    ZORSingletonAccount::ForEach([this](ZORSingletonAccount& iAccount) {
      if (iAccount.GetHoldsOut() != 0)
        _Results.Notes.push_back(std::string(iAccount.GetName()) + ": " +
                                 std::to_string(iAccount.GetHoldsOut()) + " GetManager not matched by Destroy");
      if (iAccount.GetUnbalancedGiveCount() != 0)
        _Results.Notes.push_back(std::string(iAccount.GetName()) + ": " +
                                 std::to_string(iAccount.GetUnbalancedGiveCount()) + " Destroy without GetManager");
    });
  }

  const ZORHostScene& _Scene;
  const ZORHostRunOptions& _Options;
  ZORHostResults& _Results;
  ZORHostRecorder _Recorder;
  ZORHostSession _Session;
  std::vector<std::size_t> _TreeOrder;
  // Per position in the scene: the object's depth, and where its results are.
  std::vector<int> _Depths;
  std::vector<std::size_t> _ResultOf;
  std::map<unsigned int, std::vector<int>> _RefinementIndexes;
  std::map<std::tuple<int, std::string, std::string>, int> _StyleIndexes;
};

}  // namespace

ZORHostResults ZORRunHost(const ZORHostScene& iScene, const std::string& iSource, const ZORHostRunOptions& iOptions) {
  ZORHostResults results;
  results.SceneName = iScene.Name;
  results.SceneSource = iSource;
  results.HasWorkshop = iScene.HasWorkshop;
  results.Workshop = iScene.Workshop;
  results.HasWorkbench = iScene.HasWorkbench;
  results.Workbench = iScene.Workbench;
  results.Online = iScene.Online;
  results.StyleNotifications = iScene.Window.StyleNotifications;
  results.ViewModes = iOptions.ViewModes;
  for (const std::string& step : ZORHostStepNames())
    if (std::find(iOptions.Steps.begin(), iOptions.Steps.end(), step) != iOptions.Steps.end())
      results.Steps.push_back(step);
  results.DebugFlag = DebugFlagFromEnvironment();

  long repPathsBefore = ZORRepPath::GetLiveCount();
  // The objects of the run are listed, so that those left alive can be
  // named; listing that the run started stops with it.
  const bool wasListing = ZORObjectCensus::IsListing();
  ZORObjectCensus::StartListing();
  if (iOptions.Progress) iOptions.Progress("setting up the framework session");
  {
    ZORHostRunner runner(iScene, iOptions, results);
    runner.Run();
  }
  if (iOptions.Progress) iOptions.Progress("looking for framework objects left alive");
  // The session is reset: whatever is still alive was leaked by someone.
  ZORObjectCensus::ForEach([&](const ZORBaseObject& iObject) {
    results.Leaks.push_back(std::string(iObject.IsA()) + " (" + std::to_string(iObject.GetHoldCount()) + " holds)");
  });
  if (!wasListing) ZORObjectCensus::StopListing();
  long repPathsLeft = ZORRepPath::GetLiveCount() - repPathsBefore;
  if (repPathsLeft > 0) results.Leaks.push_back("ZORRepPath (" + std::to_string(repPathsLeft) + " paths)");
  return results;
}
