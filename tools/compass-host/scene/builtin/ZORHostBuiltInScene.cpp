#include "scene/builtin/ZORHostBuiltInScene.h"

#include "scene/json/ZORHostSceneReader.h"

const char* const ZORHostBuiltInSceneSource = "built-in scene";

namespace {

// Why the scene is as it is:
// - the workshop "Design" with the workbench "Assembly" finds the first
//   candidate context, "Design_Assembly_PLMCompassOpennessContext", although
//   the second candidate is loadable too;
// - "BI_Standard" and "BI_Obsolete" stand in two view modes each, and
//   "Q_Locked" only in view modes 2 and 3, so the style tables differ;
// - the user overrides "Q_Restricted";
// - the selection holds a path through the tree node "Drawings" (left out),
//   the deck plate twice (kept once), a path to the hub motor that yields
//   the front wheel above it, a navigation rep instance found before the
//   visu asked for, and the battery pack assembly itself;
// - "Kickstand" has a plain representation, which takes no 3D style, and
//   "Rear fender" and "Brake disc" are ghosted, which the shading input
//   filter removes.
const char* const _BuiltInSceneText = R"scene({
  "name": "Electric scooter",
  "session": {"workshop": "Design", "workbench": "Assembly", "online": true},
  "window": {"name": "Scooter.1", "styleNotifications": false, "compassViewer": true},
  "filter": {"interface": "ZORI3DGeoVisu", "mode": 0, "navRepInstanceFirst": true, "classId": "ZORHostAssembly"},
  "objects": [
    {"name": "Scooter", "children": ["Deck", "Steering", "Front wheel", "Rear wheel", "Battery pack", "Drawings"],
     "visu": "bag", "compass3D": true, "compass2DRep": true, "navigationTexts": ["Scooter", " (A.2)"]},

    {"name": "Deck", "children": ["Deck plate", "Grip tape", "Kickstand", "Rear fender"],
     "visu": "bag", "compass3D": true, "navigationTexts": ["Deck", " (A.1)"]},
    {"name": "Deck plate", "visu": "bag", "compass3D": true, "compass2DRep": true,
     "navigationTexts": ["Deck plate", " DP-200"], "style": {"refinement": "Released"}},
    {"name": "Grip tape", "visu": "bag", "style": {"bi": "BI_Purchased"}},
    {"name": "Kickstand", "visu": "rep", "compass2DRep": true, "style": {"refinement": "In work"}},
    {"name": "Rear fender", "visu": "bag", "ghosted": true, "style": {"refinement": "Released"}},

    {"name": "Steering", "children": ["Stem", "Handlebar", "Left grip", "Right grip", "Brake lever", "Throttle"],
     "visu": "bag", "navigationTexts": ["Steering"]},
    {"name": "Stem", "visu": "bag", "navRepInstance": true, "navigationTexts": ["Stem", " ST-100"],
     "style": {"openness": "Q_Open"}},
    {"name": "Handlebar", "visu": "bag", "compass2DRep": true, "style": {"refinement": "Released"}},
    {"name": "Left grip", "visu": "bag", "style": {"bi": "BI_Purchased"}},
    {"name": "Right grip", "visu": "bag", "style": {"bi": "BI_Purchased"}},
    {"name": "Brake lever", "visu": "bag", "modelEvents": true, "style": {"refinement": "In work"}},
    {"name": "Throttle", "visu": "bag", "compass2DRep": true, "style": {"openness": "Q_Restricted"}},

    {"name": "Front wheel", "children": ["Hub motor", "Front rim", "Front tyre"], "visu": "bag", "compass3D": true,
     "navRepInstance": true, "navigationTexts": ["Front wheel", " FW-10"]},
    {"name": "Hub motor", "visu": "bag", "compass3D": true, "navigationTexts": ["Hub motor", " HM-350"],
     "style": {"refinement": "Frozen"}},
    {"name": "Front rim", "visu": "bag", "style": {"refinement": "Released"}},
    {"name": "Front tyre", "visu": "bag", "style": {"bi": "BI_Standard"}},

    {"name": "Rear wheel", "children": ["Rear rim", "Rear tyre", "Brake disc"], "visu": "bag"},
    {"name": "Rear rim", "visu": "bag", "style": {"refinement": "Released"}},
    {"name": "Rear tyre", "visu": "bag", "style": {"bi": "BI_Standard"}},
    {"name": "Brake disc", "visu": "bag", "ghosted": true, "style": {"bi": "BI_Obsolete"}},

    {"name": "Battery pack", "children": ["Cell module", "Battery management board", "Battery casing"],
     "visu": "bag", "compass3D": true, "modelEvents": true, "style": {"openness": "Q_Locked"}},
    {"name": "Cell module", "visu": "bag", "compass3D": true, "style": {"refinement": "Frozen"}},
    {"name": "Battery management board", "visu": "bag", "compass2DRep": true, "style": {"refinement": "In work"}},
    {"name": "Battery casing", "visu": "bag", "style": {"openness": "Q_Restricted"}},

    {"name": "Drawings", "kind": "assembly", "children": ["Assembly drawing"], "uiTreeNode": true,
     "navigationTexts": ["Drawings"]},
    {"name": "Assembly drawing", "visu": "rep", "navigationTexts": ["Assembly drawing", " D-001"]}
  ],
  "biColors": [
    {"key": "BI_Purchased", "rgba": [30, 110, 200, 0]},
    {"key": "BI_Standard", "rgba": [150, 150, 150, 0], "viewModes": [0, 1]},
    {"key": "BI_Obsolete", "rgba": [200, 40, 40, 60], "viewModes": [2, 3]}
  ],
  "opennessContexts": [
    {"name": "Design_Assembly_PLMCompassOpennessContext", "colors": [
      {"name": "Q_Open", "rgba": [40, 170, 90, 0]},
      {"name": "Q_Restricted", "rgba": [240, 170, 0, 30]},
      {"name": "Q_Locked", "rgba": [120, 0, 160, 0], "viewModes": [2, 3]}
    ]},
    {"name": "Design_PLMCompassOpennessContext", "colors": [
      {"name": "Q_Open", "rgba": [0, 255, 0, 0]}
    ]},
    {"name": "Simulation_PLMCompassOpennessContext", "colors": [
      {"name": "Q_Meshed", "rgba": [90, 90, 200, 0]}
    ]}
  ],
  "preferences": {"Q_Restricted": [255, 140, 0, 30]},
  "refinementColors": [
    {"name": "Released", "rgba": [0, 160, 80, 0]},
    {"name": "In work", "rgba": [255, 200, 0, 0]},
    {"name": "Frozen", "rgba": [0, 120, 255, 40]}
  ],
  "selection": [
    ["Scooter", "Deck", "Deck plate"],
    ["Scooter", "Steering", "Stem"],
    ["Scooter", "Steering", "Handlebar"],
    ["Scooter", "Front wheel", "Hub motor"],
    ["Scooter", "Drawings", "Assembly drawing"],
    ["Scooter", "Deck", "Deck plate"],
    ["Scooter", "Battery pack"]
  ],
  "highlighted": ["Handlebar", "Brake lever", "Cell module"]
})scene";

}  // namespace

ZORHostScene ZORHostBuiltInScene() { return ZORParseHostScene(_BuiltInSceneText, ZORHostBuiltInSceneSource); }
