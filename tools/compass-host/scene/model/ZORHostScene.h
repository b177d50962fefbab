// ZORHostScene.h
//
// A product scene as the compass host describes it: the product structure
// and what each object answers, the session around it (workshop, workbench,
// online state, window), the colours of the compass (BI colours per view
// mode, openness contexts, the user's "BI_Preferences" overrides, the
// refinement colours), the selection and the editor's highlighted set.
//
//   ZORHostScene scene = ZORHostBuiltInScene();            // or ZORReadHostSceneFile(file)
//   const ZORHostSceneObject* pDeck = scene.FindObject("Deck");
//
// The scene is plain data, owned by value; it holds no framework object.
// The session setup (ZORHostSession.h) builds the framework objects from it.
// A scene that comes out of the reader is consistent: names are unique,
// children and selection steps name existing objects, every object has at
// most one parent and the structure has no cycle.
#ifndef ZORHostScene_H
#define ZORHostScene_H

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "common/ZORHostOutOfLine.h"
#include "scene/model/ZORHostCadFacts.h"
#include "scene/model/ZORHostColor.h"

// What an object is in the product structure; it decides the object's
// framework class (ZORHostProduct, ZORHostAssembly, ZORHostPart), which
// the sub-path selection by class identifier sees.
enum class ZORHostObjectKind { Product, Assembly, Part };

// What the 3D visualization of an object draws: nothing (the object does
// not answer ZORI3DGeoVisu), a plain representation, or a 3D bag
// representation that takes PLM rendering styles.
enum class ZORHostVisuKind { None, Rep, BagRep };

// Which colour of the compass an object is shaded with.
struct ZORHostStyleChoice {
  enum Group { Default, BI, Openness, Refinement };
  Group What = Default;
  // The BI colour key, the openness colour name or the refinement colour
  // name; empty for the default style.
  std::string Name;

  bool operator==(const ZORHostStyleChoice&) const = default;
};

struct ZORHostSceneObject {
  std::string Name;
  ZORHostObjectKind Kind = ZORHostObjectKind::Part;
  std::vector<std::string> Children;
  // Derived by the reader from the children lists: empty for a top object.
  std::string Parent;

  ZORHostVisuKind Visu = ZORHostVisuKind::None;
  // Answers ZORIPLMCompassNav3DCompliant: its bag representation (when it has
  // one) and whether it is ghosted.
  bool Compass3D = false;
  bool Ghosted = false;
  // Answers ZORIPLMNavRepInstance, ZORIImmUITreeNode, ZORIPLMCompass2DRep,
  // ZORIModelEvents.
  bool NavRepInstance = false;
  bool UITreeNode = false;
  bool Compass2DRep = false;
  bool ModelEvents = false;
  // Answers ZORINavigateObject with these texts when HasNavigation is true.
  bool HasNavigation = false;
  std::vector<std::string> NavigationTexts;

  ZORHostStyleChoice Style;

  // What the CAD product says of the instance; absent for an object that
  // no CAD file gave. Held out of line: an object without it takes one
  // pointer for it.
  ZORHostOutOfLine<ZORHostCadFacts> Cad;

  bool IsDisplayed() const { return Visu != ZORHostVisuKind::None; }
  bool operator==(const ZORHostSceneObject&) const = default;
};

// One customised BI colour; the same colour object serves every view mode
// listed.
struct ZORHostBIColor {
  std::string Key;
  ZORHostColor Color;
  std::vector<int> ViewModes;
  // The colour cannot give its components (GetRGBAColorToUse fails).
  bool ColorFails = false;

  bool operator==(const ZORHostBIColor&) const = default;
};

struct ZORHostOpennessColor {
  std::string Name;
  ZORHostColor Color;
  std::vector<int> ViewModes;

  bool operator==(const ZORHostOpennessColor&) const = default;
};

// A named openness context that the quadrants openness manager can load.
struct ZORHostOpennessContext {
  std::string Name;
  std::vector<ZORHostOpennessColor> Colors;

  bool operator==(const ZORHostOpennessContext&) const = default;
};

struct ZORHostRefinementColor {
  std::string Name;
  ZORHostColor Color;

  bool operator==(const ZORHostRefinementColor&) const = default;
};

// The user's override of an openness colour, under the colour's name in the
// preference repository "BI_Preferences".
struct ZORHostPreference {
  std::string Name;
  std::array<unsigned int, 4> Values{};

  bool operator==(const ZORHostPreference&) const = default;
};

// The document window and its compass.
struct ZORHostWindow {
  std::string Name = "Product1";
  // The window asks for 3D styles to go as model notifications.
  bool StyleNotifications = false;
  // The window shows a compass, with a viewer.
  bool CompassViewer = true;

  bool operator==(const ZORHostWindow&) const = default;
};

// How the selection is filtered.
struct ZORHostFilter {
  // Name of the interface asked for on each path (ZORHostInterfaceNames()).
  std::string Interface = "ZORI3DGeoVisu";
  int Mode = 0;
  bool NavRepInstanceFirst = false;
  // Class identifier of the sub-path selection (ZORHostClassIdNames()).
  std::string ClassId = "ZORHostAssembly";

  bool operator==(const ZORHostFilter&) const = default;
};

struct ZORHostScene {
  std::string Name;

  // The current workshop and workbench; a session without one answers the
  // lookup with a failure.
  bool HasWorkshop = false;
  std::string Workshop;
  bool HasWorkbench = false;
  std::string Workbench;

  bool Online = true;
  // Readings of the online state queued before the run: the first readings
  // of the run take them in order, later ones answer Online.
  std::vector<bool> OnlineReadings;

  std::vector<ZORHostSceneObject> Objects;
  std::vector<ZORHostBIColor> BIColors;
  std::vector<ZORHostOpennessContext> OpennessContexts;
  std::vector<ZORHostPreference> Preferences;
  std::vector<ZORHostRefinementColor> RefinementColors;
  // Each path runs from a top object down to the picked object.
  std::vector<std::vector<std::string>> Selection;
  std::vector<std::string> Highlighted;
  ZORHostWindow Window;
  ZORHostFilter Filter;

  const ZORHostSceneObject* FindObject(const std::string& iName) const;
  // Position of the object in Objects, or -1.
  int FindObjectPosition(const std::string& iName) const;
  // The objects in tree order: each top object in the order of Objects,
  // followed depth first by its descendants in the order of their
  // children lists. Each entry gives the object's position and its depth
  // (0 for a top object).
  std::vector<std::pair<int, int>> TreeOrder() const;

  bool operator==(const ZORHostScene&) const = default;
};

// The interface names a filter may ask for.
const std::vector<std::string>& ZORHostInterfaceNames();

// The class identifiers a filter may cut sub-paths at: the class of each
// kind of object, then the classes they derive from, as the run's objects
// answer IsAKindOf (the run's tests hold the two together).
const std::vector<std::string>& ZORHostClassIdNames();

// The kind of an object whose scene does not give one: a top object with
// children is a product, an object with a parent and children an assembly,
// anything else a part.
ZORHostObjectKind ZORHostDefaultObjectKind(const ZORHostSceneObject& iObject);

// "product", "assembly", "part"; "none", "rep", "bag".
const char* ZORHostObjectKindName(ZORHostObjectKind iKind);
const char* ZORHostVisuKindName(ZORHostVisuKind iKind);
// "default", "BI", "openness", "refinement".
const char* ZORHostStyleGroupName(ZORHostStyleChoice::Group iGroup);

#endif
