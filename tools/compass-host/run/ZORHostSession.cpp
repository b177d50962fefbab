// The framework session of a scene (see ZORHostSession.h).
#include "run/ZORHostSession.h"

#include <cstdint>

#include "ZORFrmEditor.h"
#include "ZORHSO.h"
#include "run/ZORHostObject.h"
#include "ZORIPLMCompass2DRep.h"
#include "ZOROmyOnlineOfflineSwitch.h"
#include "ZORPLMBIColor.h"
#include "ZORPLMBIServiceObject.h"
#include "ZORPLMCompBaseUtilities.h"
#include "ZORPLMCompQuadrantsOpennessManager.h"
#include "ZORPLMCompWorkbenchUtilities.h"
#include "ZORPLMCompass2DRep.h"
#include "ZORPLMCompassFrmWindow.h"
#include "ZORPLMCustomizationServices.h"
#include "ZORPathElement.h"
#include "ZORSession.h"
#include "ZORSysPreferenceRepository.h"
#include "ZORViewer.h"

// Builds the framework state that a scene describes, lends it out and takes it down again. The
// constructor clears the framework session, resolves the filter interface through this function,
// then runs the set-up steps in a fixed order: the objects come before the editor and the
// selection, since both look objects up by name. An object or path that cannot be made is noted
// and left out, so callers can meet null objects and a shorter selection. The naming methods go
// the other way, from framework pointers back to scene names.
const IID* ZORHostInterfaceIID(const std::string& iName) {
  if (iName == "ZORI3DGeoVisu") return &IID_ZORI3DGeoVisu;
  if (iName == "ZORIPLMNavRepInstance") return &IID_ZORIPLMNavRepInstance;
  if (iName == "ZORIImmUITreeNode") return &IID_ZORIImmUITreeNode;
  if (iName == "ZORIPLMCompass2DRep") return &IID_ZORIPLMCompass2DRep;
  if (iName == "ZORIModelEvents") return &IID_ZORIModelEvents;
  if (iName == "ZORIPLMCompassNav3DCompliant") return &IID_ZORIPLMCompassNav3DCompliant;
  if (iName == "ZORINavigateObject") return &IID_ZORINavigateObject;
  return nullptr;
}

ZORHostSession::ZORHostSession(const ZORHostScene& iScene) : _Scene(iScene) {
  // Start from a new session whatever ran before in this process.
  ZORResetSession();
  _pFilterIID = ZORHostInterfaceIID(_Scene.Filter.Interface);
  // Null means that the name is none of the seven known ones. The fallback keeps _pFilterIID
  // non-null, which GetFilterIID() needs because it dereferences it unchecked.
  if (!_pFilterIID) {
    _Notes.push_back("unknown filter interface \"" + _Scene.Filter.Interface + "\": ZORI3DGeoVisu is used");
    _pFilterIID = &IID_ZORI3DGeoVisu;
  }
  SetUpLookups();
  SetUpBIColors();
  SetUpOpenness();
  SetUpPreferences();
  SetUpObjects();
  SetUpEditor();
  SetUpWindow();
  SetUpSelection();
}

ZORHostSession::~ZORHostSession() {
  // This list counts from 1, unlike the vectors here. Each path still carries the hold it was
  // created with, given up before the list drops its pointers.
  for (int position = 1; position <= _Selection.Size(); ++position) _Selection[position]->Release();
  _Selection.RemoveAll(ZORCollec::ReleaseAllocation);
  if (_pWindow) {
    // _pViewer is destroyed only after this body ends, so the window must let go of its borrowed
    // viewer pointer first.
    _pWindow->SetCompassViewer(nullptr);
    _pWindow->Release();
  }
  for (ZORHostObject* pObject : _Objects)
    if (pObject) pObject->Release();
  _Objects.clear();
  // The editor, the BI service object, the managers and the repositories
  // belong to the framework session.
  ZORResetSession();
}

void ZORHostSession::SetUpLookups() {
  // A scene that names no workshop or workbench keeps what the reset left, which is distinct from
  // setting an empty name.
  if (_Scene.HasWorkshop) ZORPLMCustomizationServices::SetCurrentWorkshop(_Scene.Workshop.c_str());
  if (_Scene.HasWorkbench) ZORPLMCompWorkbenchUtilities::SetCurrentWorkbench(_Scene.Workbench.c_str());
  ZOROmyOnlineOfflineSwitch::SetOnline(_Scene.Online ? 1 : 0);
  for (bool reading : _Scene.OnlineReadings) ZOROmyOnlineOfflineSwitch::QueueReading(reading ? 1 : 0);
}

void ZORHostSession::SetUpBIColors() {
  ZORPLMBIServiceObject* pService = new ZORPLMBIServiceObject();
  if (!pService) {
    _Notes.push_back("the BI service object could not be made");
    return;
  }
  for (const ZORHostBIColor& color : _Scene.BIColors) {
    const ZORHostColor& rgba = color.Color;
    ZORPLMBIColor* pColor = new ZORPLMBIColor(color.Key.c_str(), rgba.Red, rgba.Green, rgba.Blue, rgba.Transparency);
    if (!pColor) {
      _Notes.push_back("the BI colour \"" + color.Key + "\" could not be made");
      continue;
    }
    if (color.ColorFails) pColor->SetRGBAColorResult(E_FAIL);
    // One colour object serves all its view modes: with ViewModes {0, 2} the same pointer is added
    // twice, under 0 and under 2.
    for (int viewMode : color.ViewModes) pService->AddBIColor(static_cast<unsigned int>(viewMode), pColor);
    // When two colours share a key, both are added to the service but FindBIColor() gives the
    // later one.
    _BIColors[color.Key] = pColor;
    pColor->Release();
  }
  ZORPLMCompBaseUtilities::SetSessionObjectImplementingBIItfMngt(static_cast<ZORIPLMCustomizationManager*>(pService));
  pService->Release();
}

void ZORHostSession::SetUpOpenness() {
  ZORPLMCompQuadrantsOpennessManager* pManager = ZORPLMCompQuadrantsOpennessManager::GetManager();
  if (!pManager) {
    _Notes.push_back("the quadrants openness manager is not available: no openness context defined");
    return;
  }
  for (const ZORHostOpennessContext& context : _Scene.OpennessContexts) {
    // Defined before its colours are added, so a context without colours exists too.
    pManager->DefineContext(context.Name.c_str());
    for (const ZORHostOpennessColor& color : context.Colors)
      for (int viewMode : color.ViewModes)
        pManager->AddContextColor(context.Name.c_str(), static_cast<unsigned int>(viewMode), color.Name.c_str(),
                                  color.Color.Red, color.Color.Green, color.Color.Blue, color.Color.Transparency);
  }
  ZORPLMCompQuadrantsOpennessManager::Destroy();
}

void ZORHostSession::SetUpPreferences() {
  ZORSysPreferenceRepository* pRepository = ZORSysPreferenceRepository::CreatePreferenceRepository("BI_Preferences");
  if (!pRepository) {
    _Notes.push_back("the repository \"BI_Preferences\" could not be made");
    return;
  }
  // Four values are read from each preference, so Values must hold at least four.
  for (const ZORHostPreference& preference : _Scene.Preferences)
    pRepository->WritePreference(preference.Name.c_str(), preference.Values.data(), 4);
}

void ZORHostSession::SetUpObjects() {
  // Sized and filled with null up front so that an index here equals the scene position. An object
  // that fails leaves a null gap instead of shifting those after it.
  _Objects.assign(_Scene.Objects.size(), nullptr);
  // Of two objects of one name (a scene made by hand; the reader refuses
  // them), the name finds the last.
  const std::size_t count = _Scene.Objects.size();
  _Positions.Build(count, [this, count](std::size_t iReversed) -> std::string_view {
    return _Scene.Objects[count - 1 - iReversed].Name;
  });
  for (std::size_t position = 0; position < _Scene.Objects.size(); ++position) {
    const ZORHostSceneObject& description = _Scene.Objects[position];
    ZORHostObject* pObject = ZORHostObject::Create(description);
    if (!pObject) {
      _Notes.push_back("the object \"" + description.Name + "\" could not be made");
      continue;
    }
    // A shown object has its representation built, as the visualization
    // does when it first draws it.
    if (description.IsDisplayed() && !pObject->BuildRep())
      _Notes.push_back("the representation of \"" + description.Name + "\" could not be made");
    if (description.Compass2DRep && !pObject->Get2DRep())
      _Notes.push_back("the compass 2D representation of \"" + description.Name + "\" could not be made");
    // Keyed by the base object because one object can be reached through several interface
    // pointers; NameOf() reduces its argument the same way before it looks here.
    if (pObject->Get2DRep())
      _2DRepOwners[ZORGetBaseObject(static_cast<ZORBaseObject*>(pObject->Get2DRep()))] = position;
    _Objects[position] = pObject;
  }
}

void ZORHostSession::SetUpEditor() {
  ZORFrmEditor* pEditor = new ZORFrmEditor();
  if (!pEditor) {
    _Notes.push_back("the editor could not be made");
    return;
  }
  // The editor is made current before its creation hold is given up: pEditor is used further down,
  // and from then on only the framework session keeps it alive.
  ZORFrmEditor::SetCurrentEditor(pEditor);
  pEditor->Release();
  ZORHSO* pHSO = pEditor->GetHSO();
  if (!pHSO) {
    _Notes.push_back("the editor has no highlighted set");
    return;
  }
  // A highlighted name that finds no object is skipped without a note.
  for (const std::string& name : _Scene.Highlighted)
    if (ZORHostObject* pObject = FindObject(name)) pHSO->AddElement(static_cast<ZORBaseObject*>(pObject));
  pHSO->EndAddElements();
  // Comes last, so that the calls that filled the set here do not stand in the history of the run.
  pHSO->ClearCallHistory();
}

void ZORHostSession::SetUpWindow() {
  _pWindow = new ZORPLMCompassFrmWindow(_Scene.Window.Name.c_str());
  if (!_pWindow) {
    _Notes.push_back("the window could not be made");
    return;
  }
  _pWindow->SetStyleNotificationFlag(_Scene.Window.StyleNotifications ? 1 : 0);
  if (_Scene.Window.CompassViewer) {
    // The session owns the viewer and the window only borrows it. Without a compass _pViewer stays
    // null, which is what GetViewer() then answers.
    _pViewer = std::make_unique<ZORViewer>();
    _pWindow->SetCompassViewer(_pViewer.get());
  } else {
    _pWindow->SetCompassVisibility(0);
  }
}

// Turns each list of step names into a path, top element first. A path is kept whole or not at
// all: an unknown step, a failed addition or an empty list drops it with a note.
void ZORHostSession::SetUpSelection() {
  // Paths one after the other mostly share their top steps: a step named as
  // in the path before is the object found then.
  const std::vector<std::string>* pPrevious = nullptr;
  std::vector<ZORHostObject*> previousObjects, objects;
  for (std::size_t index = 0; index < _Scene.Selection.size(); ++index) {
    const std::vector<std::string>& steps = _Scene.Selection[index];
    ZORPathElement* pPath = nullptr;
    bool complete = true;
    objects.clear();
    for (const std::string& step : steps) {
      std::size_t depth = objects.size();
      // After {A, B, C}, the path {A, B, D} reuses the objects at depths 0 and 1 and looks up only
      // D. The size test is needed because the path before may have broken off early, leaving
      // fewer objects than names. Reuse is right even below a differing step, since a lookup
      // depends on the name alone.
      ZORHostObject* pObject = pPrevious && depth < previousObjects.size() && (*pPrevious)[depth] == step
                                   ? previousObjects[depth]
                                   : FindObject(step);
      objects.push_back(pObject);
      if (!pObject) {
        complete = false;
        break;
      }
      const ZORBaseUnknown* pElement = static_cast<ZORBaseObject*>(pObject);
      if (!pPath) {
        pPath = new ZORPathElement(pElement);
        if (!pPath) break;
      } else if (FAILED(pPath->AddChildElement(pElement))) {
        complete = false;
        break;
      }
    }
    pPrevious = &steps;
    previousObjects.swap(objects);
    if (!pPath || !complete) {
      // Paths are numbered from 1 in the note. After a dropped path, positions in _Selection no
      // longer match those in the scene.
      _Notes.push_back("selection path " + std::to_string(index + 1) + " could not be made");
      if (pPath) pPath->Release();
      continue;
    }
    // The path's creation hold passes to the list; the destructor releases it.
    _Selection.Append(pPath);
  }
}

ZORHostObject* ZORHostSession::FindObject(const std::string& iName) const {
  const std::size_t count = _Scene.Objects.size();
  long reversed = _Positions.Find(iName, [this, count](std::size_t iReversed) -> std::string_view {
    return _Scene.Objects[count - 1 - iReversed].Name;
  });
  // The index counts from the end: with three objects, reversed 0 is position 2 and reversed 2 is
  // position 0. Null means either an unknown name or an object that could not be made.
  return reversed < 0 ? nullptr : _Objects[count - 1 - static_cast<std::size_t>(reversed)];
}

ZORPLMBIColor* ZORHostSession::FindBIColor(const std::string& iKey) const {
  auto found = _BIColors.find(iKey);
  return found == _BIColors.end() ? nullptr : found->second;
}

std::string ZORHostSession::NameOf(const ZORBaseUnknown* ipInterface) const {
  if (_NameCache.empty()) _NameCache.resize(kNameCacheSize);
  // Each pointer has one slot, and a later pointer that falls on it overwrites the entry. The
  // shift drops the low four bits, which vary little between aligned addresses: 0x12340 becomes
  // 4660, then slot 564 of 4096.
  NameCacheEntry& entry = _NameCache[(reinterpret_cast<std::uintptr_t>(ipInterface) >> 4) % kNameCacheSize];
  // An unused entry holds null, so a null argument would match it and reach a null pObject without
  // the second test.
  if (entry.pInterface == ipInterface && ipInterface) return entry.pObject->GetName();
  if (ZORHostObject* pObject = ZORHostObjectOf(ipInterface)) {
    entry = {ipInterface, pObject};
    return pObject->GetName();
  }
  if (ipInterface) {
    // Names of 2D representations are not cached; each request comes through this map.
    auto found = _2DRepOwners.find(ZORGetBaseObject(ipInterface));
    if (found != _2DRepOwners.end()) return _Scene.Objects[found->second].Name + " (2D)";
  }
  return "?";
}

void ZORHostSession::PathNames(const ZORPathElement* ipPath, std::vector<std::string>& oNames) const {
  // Emptied before the null test, so a caller that reuses its vector never sees the names of an
  // earlier path.
  oNames.clear();
  if (!ipPath) return;
  for (int depth = 0; depth < ipPath->GetSize(); ++depth) oNames.push_back(NameOf(ipPath->GetElement(depth)));
}

ZORHostItems<std::string> ZORHostSession::HighlightedNames() const {
  ZORFrmEditor* pEditor = ZORFrmEditor::GetCurrentEditor();
  ZORHSO* pHSO = pEditor ? pEditor->GetHSO() : nullptr;
  if (!pHSO) return {};
  // The count is taken now, while the visit reads the size again when it runs. The visit captures
  // the session and the set by pointer, so both must still be alive then.
  return ZORHostItems<std::string>(static_cast<std::size_t>(pHSO->GetSize()),
                                   [this, pHSO](const ZORHostItems<std::string>::Visit& iVisit) {
                                     for (int position = 0; position < pHSO->GetSize(); ++position)
                                       iVisit(NameOf(pHSO->GetMember(position)));
                                   });
}
