// ZORHostSession.h
//
// The framework session of a scene: everything a host application would
// have in place when its compass commands run.
//
//   {
//     ZORHostSession session(scene);
//     ZORPLMCompFilterUtilities::FilterSelectionList(session.GetSelection(), session.GetFilterIID(), ...);
//     ...
//   }   // every hold given up, then ZORResetSession()
//
// The constructor sets the current workshop and workbench, the online state
// (and the queued readings), the BI service object with the BI colours of
// each view mode, the openness contexts of the quadrants openness manager,
// the "BI_Preferences" repository with the user's overrides, the product
// objects with their representations, the current editor with its
// highlighted set, the window with its style-notification flag and its
// compass viewer, and the selection paths. What could not be made (out of
// memory) is left out and told in GetNotes().
//
// The session owns all of it: the objects, window and paths carry one hold
// of the session's, which the destructor gives up before it resets the
// framework session. Pointers handed out are lent for the session's life.
// The scene is borrowed: it must outlive the session, whose objects read
// their descriptions from it.
#ifndef ZORHostSession_H
#define ZORHostSession_H

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "run/ZORHostItems.h"
#include "common/ZORHostNameIndex.h"
#include "scene/model/ZORHostScene.h"
#include "ZORListPtrZORPathElement.h"
#include "ZORTypes.h"

class ZORBaseUnknown;
class ZORHostObject;
class ZORPathElement;
class ZORPLMBIColor;
class ZORPLMBIServiceObject;
class ZORPLMCompassFrmWindow;
class ZORViewer;

class ZORHostSession {
 public:
  explicit ZORHostSession(const ZORHostScene& iScene);
  ~ZORHostSession();
  ZORHostSession(const ZORHostSession&) = delete;
  ZORHostSession& operator=(const ZORHostSession&) = delete;

  const ZORHostScene& GetScene() const { return _Scene; }

  // The object of the scene object at that position of the scene, or null
  // when it could not be made.
  ZORHostObject* GetObject(std::size_t iScenePosition) const { return _Objects[iScenePosition]; }
  ZORHostObject* FindObject(const std::string& iName) const;

  ZORPLMCompassFrmWindow* GetWindow() const { return _pWindow; }
  // The compass viewer, or null for a window without compass.
  ZORViewer* GetViewer() const { return _pViewer.get(); }
  // The BI colour of that key, lent, or null.
  ZORPLMBIColor* FindBIColor(const std::string& iKey) const;

  // The selection as framework paths, in the scene's order.
  const ZORListPtrZORPathElement& GetSelection() const { return _Selection; }
  // The interface the selection is filtered for.
  const IID& GetFilterIID() const { return *_pFilterIID; }

  // The name of the scene object behind an interface pointer (a product
  // object or its 2D representation), or "?" for anything else.
  std::string NameOf(const ZORBaseUnknown* ipInterface) const;
  // The names along a path, from its top element down, into oNames; the
  // path's cursor is left as it was.
  void PathNames(const ZORPathElement* ipPath, std::vector<std::string>& oNames) const;
  // The names of the current highlighted set's members, in order, walked
  // when asked (the set as it is then).
  ZORHostItems<std::string> HighlightedNames() const;

  const std::vector<std::string>& GetNotes() const { return _Notes; }

 private:
  void SetUpLookups();
  void SetUpBIColors();
  void SetUpOpenness();
  void SetUpPreferences();
  void SetUpObjects();
  void SetUpEditor();
  void SetUpWindow();
  void SetUpSelection();

  const ZORHostScene& _Scene;
  std::vector<ZORHostObject*> _Objects;
  // The scene position of each object by name; the names are the scene's.
  ZORHostNameIndex _Positions;
  // The scene position of the object behind each compass 2D representation.
  std::unordered_map<const void*, std::size_t> _2DRepOwners;
  std::unordered_map<std::string, ZORPLMBIColor*> _BIColors;
  ZORPLMCompassFrmWindow* _pWindow = nullptr;
  std::unique_ptr<ZORViewer> _pViewer;
  ZORListPtrZORPathElement _Selection;
  const IID* _pFilterIID = nullptr;
  std::vector<std::string> _Notes;
  // The host objects that NameOf found last, by their interface pointer: a
  // path list names the same few top objects again and again. An object
  // stays alive as long as the session, so no entry can outlive its object.
  struct NameCacheEntry {
    const ZORBaseUnknown* pInterface = nullptr;
    const ZORHostObject* pObject = nullptr;
  };
  static constexpr std::size_t kNameCacheSize = 4096;
  mutable std::vector<NameCacheEntry> _NameCache;
};

// The identifier of an interface named in ZORHostInterfaceNames(), or null.
const IID* ZORHostInterfaceIID(const std::string& iName);

#endif
