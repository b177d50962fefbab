// Scene text as the reader reads it (see ZORHostSceneWriter.h).
#include "scene/json/ZORHostSceneWriter.h"

#include <utility>
#include <vector>

namespace {

// Gives the four components in the fixed order red, green, blue, transparency, with no clamping,
// so a component of 300 is written as 300.
ZORHostJson ColorJson(const ZORHostColor& iColor) {
  return ZORHostJson::array({iColor.Red, iColor.Green, iColor.Blue, iColor.Transparency});
}

// Compares order and length too: {0, 1, 2, 3} is left out by the callers, while {3, 2, 1, 0}, {0,
// 1} and an empty list are written in full.
bool AllFourViewModes(const std::vector<int>& iViewModes) { return iViewModes == std::vector<int>{0, 1, 2, 3}; }

// The CAD facts of an object; empty lists and a missing colour are left
// out.
ZORHostJson CadJson(const ZORHostCadFacts& iCad) {
  // Path and product are set even when empty; the other fields appear only when the object has
  // them.
  ZORHostJson cad = ZORHostJson::object();
  cad["path"] = iCad.Path;
  cad["product"] = iCad.Product;
  if (iCad.HasColor) cad["color"] = ColorJson(iCad.Color);
  if (!iCad.Layers.empty()) cad["layers"] = iCad.Layers;
  if (!iCad.Attributes.empty()) {
    ZORHostJson attributes = ZORHostJson::object();
    // Assigning by name means that of two attributes with the same name the later value stays.
    for (const ZORHostCadAttribute& attribute : iCad.Attributes) attributes[attribute.Name] = attribute.Value;
    cad["attributes"] = attributes;
  }
  return cad;
}

ZORHostJson ObjectJson(const ZORHostSceneObject& iObject) {
  ZORHostJson object = ZORHostJson::object();
  object["name"] = iObject.Name;
  // The default is worked out from the object itself, so a change to ZORHostDefaultObjectKind also
  // changes which objects carry a "kind" here.
  if (iObject.Kind != ZORHostDefaultObjectKind(iObject)) object["kind"] = ZORHostObjectKindName(iObject.Kind);
  if (!iObject.Children.empty()) object["children"] = iObject.Children;
  if (iObject.Visu != ZORHostVisuKind::None) object["visu"] = ZORHostVisuKindName(iObject.Visu);
  // The flags from here to "modelEvents" are written only when true: a missing flag stands for
  // false.
  if (iObject.Compass3D) object["compass3D"] = true;
  if (iObject.Ghosted) object["ghosted"] = true;
  if (iObject.NavRepInstance) object["navRepInstance"] = true;
  if (iObject.UITreeNode) object["uiTreeNode"] = true;
  if (iObject.Compass2DRep) object["compass2DRep"] = true;
  if (iObject.ModelEvents) object["modelEvents"] = true;
  // Decided by HasNavigation and not by the list, so an object with navigation but no texts keeps
  // an empty array, distinct from one without the field.
  if (iObject.HasNavigation) object["navigationTexts"] = iObject.NavigationTexts;
  // At most one style is written, as an object whose single key tells the choice, such as {"bi":
  // "Red"}. There is no default label, so a choice added to the enum without a case here would be
  // left out of the text.
  switch (iObject.Style.What) {
    case ZORHostStyleChoice::Default:
      break;
    case ZORHostStyleChoice::BI:
      object["style"] = {{"bi", iObject.Style.Name}};
      break;
    case ZORHostStyleChoice::Openness:
      object["style"] = {{"openness", iObject.Style.Name}};
      break;
    case ZORHostStyleChoice::Refinement:
      object["style"] = {{"refinement", iObject.Style.Name}};
      break;
  }
  if (iObject.Cad) object["cad"] = CadJson(*iObject.Cad);
  return object;
}

}  // namespace

// Unlike the optional fields of an object, the top-level lists are written even when empty, so
// every document has the same top-level fields.
ZORHostJson ZORHostSceneToJson(const ZORHostScene& iScene) {
  ZORHostJson document = ZORHostJson::object();
  document["name"] = iScene.Name;

  ZORHostJson session = ZORHostJson::object();
  // Null stands for no workshop, which an empty string could not tell from an empty name. Both
  // arms are wrapped because the conditional needs one common type.
  session["workshop"] = iScene.HasWorkshop ? ZORHostJson(iScene.Workshop) : ZORHostJson(nullptr);
  session["workbench"] = iScene.HasWorkbench ? ZORHostJson(iScene.Workbench) : ZORHostJson(nullptr);
  session["online"] = iScene.Online;
  if (!iScene.OnlineReadings.empty()) session["onlineReadings"] = iScene.OnlineReadings;
  document["session"] = session;

  // The JSON library turns a braced list into an object when each element is a pair that starts
  // with a string; an element of another shape would make the whole an array.
  document["window"] = {{"name", iScene.Window.Name},
                        {"styleNotifications", iScene.Window.StyleNotifications},
                        {"compassViewer", iScene.Window.CompassViewer}};
  document["filter"] = {{"interface", iScene.Filter.Interface},
                        {"mode", iScene.Filter.Mode},
                        {"navRepInstanceFirst", iScene.Filter.NavRepInstanceFirst},
                        {"classId", iScene.Filter.ClassId}};

  // Starts as an explicit array, so that a scene without objects gives [] and not null.
  ZORHostJson objects = ZORHostJson::array();
  for (const ZORHostSceneObject& object : iScene.Objects) objects.push_back(ObjectJson(object));
  document["objects"] = objects;

  ZORHostJson biColors = ZORHostJson::array();
  for (const ZORHostBIColor& color : iScene.BIColors) {
    ZORHostJson entry = {{"key", color.Key}, {"rgba", ColorJson(color.Color)}};
    if (!AllFourViewModes(color.ViewModes)) entry["viewModes"] = color.ViewModes;
    if (color.ColorFails) entry["colorFails"] = true;
    biColors.push_back(entry);
  }
  document["biColors"] = biColors;

  ZORHostJson contexts = ZORHostJson::array();
  for (const ZORHostOpennessContext& context : iScene.OpennessContexts) {
    ZORHostJson colors = ZORHostJson::array();
    for (const ZORHostOpennessColor& color : context.Colors) {
      ZORHostJson entry = {{"name", color.Name}, {"rgba", ColorJson(color.Color)}};
      if (!AllFourViewModes(color.ViewModes)) entry["viewModes"] = color.ViewModes;
      colors.push_back(entry);
    }
    // Appends one object with two fields, because contexts is already an array.
    contexts.push_back({{"name", context.Name}, {"colors", colors}});
  }
  document["opennessContexts"] = contexts;

  // Built from its entries at once: the names are unique, and adding them
  // one by one would look each up among those before.
  std::vector<std::pair<const std::string, ZORHostJson>> preferences;
  // The const key matches the entries of a JSON object but cannot be moved from, so reserving the
  // room spares copies as the list grows.
  preferences.reserve(iScene.Preferences.size());
  for (const ZORHostPreference& preference : iScene.Preferences)
    preferences.emplace_back(preference.Name, ZORHostJson::array({preference.Values[0], preference.Values[1],
                                                                  preference.Values[2], preference.Values[3]}));
  document["preferences"] = ZORHostJson::object_t(preferences.begin(), preferences.end());

  ZORHostJson refinement = ZORHostJson::array();
  for (const ZORHostRefinementColor& color : iScene.RefinementColors)
    refinement.push_back({{"name", color.Name}, {"rgba", ColorJson(color.Color)}});
  document["refinementColors"] = refinement;

  document["selection"] = iScene.Selection;
  document["highlighted"] = iScene.Highlighted;
  return document;
}

std::string ZORHostSceneText(const ZORHostScene& iScene) { return ZORHostFormatJson(ZORHostSceneToJson(iScene)); }
