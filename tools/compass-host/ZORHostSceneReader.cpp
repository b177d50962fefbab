/*
 * Reads a scene from a JSON file, stream or text and checks it before handing it over; a fault
 * found on the way throws ZORHostInputError, so no half-read scene comes back. A file passes
 * through the stream reader to the text parser, where the JSON library builds a document while a
 * callback rejects fields given twice. The scene parser then reads that document section by
 * section, and only afterwards resolves the names that objects, styles and selections use, since a
 * name may be used before it is described. Syntax faults are placed by line and column, faults in
 * the content by JSON pointer.
 */
#include "ZORHostSceneReader.h"

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <map>
#include <set>
#include <sstream>

#include "ZORHostInputError.h"
#include "ZORHostJsonFormat.h"

namespace {

// JSON pointers separate their steps with "/" and escape with "~", so both must be replaced inside
// a field name: "a/b~c" becomes "a~1b~0c". Each character is handled once, so the "~" of an
// inserted "~1" is not escaped again.
std::string EscapePointerToken(const std::string& iToken) {
  std::string escaped;
  for (char character : iToken) {
    if (character == '~')
      escaped += "~0";
    else if (character == '/')
      escaped += "~1";
    else
      escaped += character;
  }
  return escaped;
}

// Paths grow one step at a time on the way down: "/objects" with index 2 gives "/objects/2", and
// with key "name" then "/objects/2/name". Only keys need escaping, as an index is all digits.
std::string Child(const std::string& iPath, const std::string& iKey) { return iPath + "/" + EscapePointerToken(iKey); }
std::string Child(const std::string& iPath, std::size_t iIndex) { return iPath + "/" + std::to_string(iIndex); }

// Goes through the JSON library, so quotes and control characters in a name come out escaped and a
// line break in it cannot split the message.
std::string Quoted(const std::string& iText) { return ZORHostJson(iText).dump(); }

// How a value shows in a message: its kind, and its text when it is short.
std::string Describe(const ZORHostJson& iValue) {
  switch (iValue.type()) {
    case ZORHostJson::value_t::null:
      return "null";
    case ZORHostJson::value_t::boolean:
      return iValue.get<bool>() ? "true" : "false";
    case ZORHostJson::value_t::string:
      return "the string " + iValue.dump();
    case ZORHostJson::value_t::number_integer:
    case ZORHostJson::value_t::number_unsigned:
    case ZORHostJson::value_t::number_float:
      return "the number " + iValue.dump();
    // Objects and arrays show only their kind, since their text could run to any length.
    case ZORHostJson::value_t::object:
      return "an object";
    case ZORHostJson::value_t::array:
      return "an array";
    // The library has further kinds, such as binary, which JSON text does not produce.
    default:
      return "a value of another kind";
  }
}

// Turns the checked JSON document into a scene. Every fault throws one
// ZORHostInputError at the JSON pointer of the value at fault.
class ZORHostSceneParser {
 public:
  // One parser serves one document: the name tables below are filled while it reads and are not
  // cleared, so a second document would meet the names of the first.
  explicit ZORHostSceneParser(const std::string& iFile) : _File(iFile) {}

  ZORHostScene Parse(const ZORHostJson& iDocument) {
    ZORHostScene scene;
    // The empty path is the JSON pointer of the whole document.
    ExpectObject(iDocument, "");
    CheckFields(iDocument, "",
                {"name", "session", "window", "filter", "objects", "biColors", "opennessContexts", "preferences",
                 "refinementColors", "selection", "highlighted"});
    // Each section is optional, and a missing one leaves the scene's own defaults in place, so
    // "{}" is accepted.
    if (const ZORHostJson* pName = Find(iDocument, "name")) scene.Name = ReadString(*pName, "/name");
    if (const ZORHostJson* pSession = Find(iDocument, "session")) ReadSession(*pSession, "/session", scene);
    if (const ZORHostJson* pWindow = Find(iDocument, "window")) ReadWindow(*pWindow, "/window", scene.Window);
    if (const ZORHostJson* pFilter = Find(iDocument, "filter")) ReadFilter(*pFilter, "/filter", scene.Filter);
    if (const ZORHostJson* pObjects = Find(iDocument, "objects")) ReadObjects(*pObjects, "/objects", scene);
    if (const ZORHostJson* pColors = Find(iDocument, "biColors")) ReadBIColors(*pColors, "/biColors", scene);
    if (const ZORHostJson* pContexts = Find(iDocument, "opennessContexts"))
      ReadOpennessContexts(*pContexts, "/opennessContexts", scene);
    if (const ZORHostJson* pPreferences = Find(iDocument, "preferences"))
      ReadPreferences(*pPreferences, "/preferences", scene);
    if (const ZORHostJson* pColors = Find(iDocument, "refinementColors"))
      ReadRefinementColors(*pColors, "/refinementColors", scene);

    // Done once the object list is complete, because the positions are only of use if the list no
    // longer grows. ReadObjects has already refused a repeated name, so emplace drops nothing.
    for (std::size_t position = 0; position < scene.Objects.size(); ++position)
      _Positions.emplace(scene.Objects[position].Name, position);
    // The order matters from here on. Linking fills in the parent names that the selection check
    // compares against, and the style check needs the three colour lists read above.
    LinkStructure(scene);
    CheckStyles(scene);
    if (const ZORHostJson* pSelection = Find(iDocument, "selection")) ReadSelection(*pSelection, "/selection", scene);
    if (const ZORHostJson* pHighlighted = Find(iDocument, "highlighted"))
      ReadHighlighted(*pHighlighted, "/highlighted", scene);
    return scene;
  }

 private:
  // Marked noreturn so that functions with a result, such as ReadChoice, can end in a call to it
  // without a return statement.
  [[noreturn]] void Fail(const std::string& iPath, const std::string& iMessage) const {
    throw ZORHostInputError(_File, iPath, iMessage);
  }

  // A null pointer means that the field is absent. A field written as null is found, and the
  // reader of its type then refuses it unless the caller lets null through, as ReadSession does
  // for two fields.
  static const ZORHostJson* Find(const ZORHostJson& iObject, const char* iKey) {
    auto found = iObject.find(iKey);
    return found == iObject.end() ? nullptr : &*found;
  }

  void ExpectObject(const ZORHostJson& iValue, const std::string& iPath) const {
    if (!iValue.is_object()) Fail(iPath, "expected an object, got " + Describe(iValue));
  }
  void ExpectArray(const ZORHostJson& iValue, const std::string& iPath) const {
    if (!iValue.is_array()) Fail(iPath, "expected an array, got " + Describe(iValue));
  }

  // Unknown fields are faults: a misspelt field would otherwise be ignored
  // without a word.
  void CheckFields(const ZORHostJson& iObject, const std::string& iPath,
                   std::initializer_list<const char*> iAllowed) const {
    // Checks only that the names present are known; a field that must be there is left to Require.
    // The value has to be an object already, so callers run ExpectObject first.
    for (auto field = iObject.begin(); field != iObject.end(); ++field) {
      bool known = false;
      for (const char* pAllowed : iAllowed) known = known || field.key() == pAllowed;
      if (!known) {
        std::string allowed;
        for (const char* pAllowed : iAllowed) allowed += (allowed.empty() ? "" : ", ") + std::string(pAllowed);
        // The pointer names the unknown field itself, so a field "nmae" in the window is reported
        // at "/window/nmae".
        Fail(Child(iPath, field.key()), "unknown field " + Quoted(field.key()) + " (known fields: " + allowed + ")");
      }
    }
  }

  const ZORHostJson& Require(const ZORHostJson& iObject, const char* iKey, const std::string& iPath) const {
    const ZORHostJson* pValue = Find(iObject, iKey);
    // The path is that of the enclosing object, as a missing field has no place of its own.
    if (!pValue) Fail(iPath, std::string("missing field ") + Quoted(iKey));
    return *pValue;
  }

  std::string ReadString(const ZORHostJson& iValue, const std::string& iPath) const {
    if (!iValue.is_string()) Fail(iPath, "expected a string, got " + Describe(iValue));
    return iValue.get<std::string>();
  }

  // Names are looked up and compared as keys, and an empty parent name stands for "no parent". An
  // object with an empty name would break that, so it is refused here.
  std::string ReadName(const ZORHostJson& iValue, const std::string& iPath) const {
    std::string name = ReadString(iValue, iPath);
    if (name.empty()) Fail(iPath, "a name must not be empty");
    return name;
  }

  bool ReadBool(const ZORHostJson& iValue, const std::string& iPath) const {
    if (!iValue.is_boolean()) Fail(iPath, "expected true or false, got " + Describe(iValue));
    return iValue.get<bool>();
  }

  // An integer that fits an int; iWhat names it in the message.
  int ReadInt(const ZORHostJson& iValue, const std::string& iPath, const std::string& iWhat) const {
    // The written form decides: 3.0 is a floating-point number to the JSON library and is refused,
    // although its value is whole.
    if (!iValue.is_number_integer()) Fail(iPath, iWhat + " is not an integer: got " + Describe(iValue));
    // The library keeps a number without a minus sign as unsigned. It is compared in that type,
    // because a very large one would not survive a move to a signed type: 2147483647 passes,
    // 2147483648 fails.
    if (iValue.is_number_unsigned()) {
      std::uint64_t value = iValue.get<std::uint64_t>();
      if (value > static_cast<std::uint64_t>(INT_MAX))
        Fail(iPath, iWhat + " " + iValue.dump() + " does not fit an int");
      return static_cast<int>(value);
    }
    // Numbers written with a minus sign come here. -2147483648 still fits an int, -2147483649 does
    // not.
    std::int64_t value = iValue.get<std::int64_t>();
    if (value < INT_MIN || value > INT_MAX) Fail(iPath, iWhat + " " + iValue.dump() + " does not fit an int");
    return static_cast<int>(value);
  }

  std::vector<std::string> ReadStrings(const ZORHostJson& iValue, const std::string& iPath) const {
    ExpectArray(iValue, iPath);
    std::vector<std::string> strings;
    // Each entry is read under its own index, so a wrong one is reported at, say, "/highlighted/3"
    // and not at the list as a whole. An empty array gives an empty list.
    for (std::size_t index = 0; index < iValue.size(); ++index)
      strings.push_back(ReadString(iValue[index], Child(iPath, index)));
    return strings;
  }

  ZORHostColor ReadColor(const ZORHostJson& iValue, const std::string& iPath) const {
    ExpectArray(iValue, iPath);
    // The count is settled before any entry is read, so the loop below can index 0 to 3 freely.
    if (iValue.size() != 4)
      Fail(iPath, "expected 4 colour components (red, green, blue, transparency), got " +
                      std::to_string(iValue.size()));
    // Only for the messages: a second entry of 3000000000 is reported as "colour component (green)
    // 3000000000 does not fit an int".
    static const char* const _Components[4] = {"red", "green", "blue", "transparency"};
    int components[4];
    for (std::size_t index = 0; index < 4; ++index)
      components[index] = ReadInt(iValue[index], Child(iPath, index),
                                  std::string("colour component (") + _Components[index] + ")");
    return ZORHostColor{components[0], components[1], components[2], components[3]};
  }

  // Keeps the modes in the order given. An empty array is accepted and means no view mode at all,
  // which differs from leaving the field out, where the callers put in their default.
  std::vector<int> ReadViewModes(const ZORHostJson& iValue, const std::string& iPath) const {
    ExpectArray(iValue, iPath);
    std::vector<int> viewModes;
    for (std::size_t index = 0; index < iValue.size(); ++index) {
      std::string path = Child(iPath, index);
      int viewMode = ReadInt(iValue[index], path, "view mode");
      if (viewMode < 0 || viewMode > 4) Fail(path, "view mode " + std::to_string(viewMode) + " is not from 0 to 4");
      // A plain scan is enough: five values pass the range test and none is kept twice, so the
      // list holds five entries at most.
      for (int listed : viewModes)
        if (listed == viewMode) Fail(path, "view mode " + std::to_string(viewMode) + " is listed twice");
      viewModes.push_back(viewMode);
    }
    return viewModes;
  }

  template <class TEnum>
  TEnum ReadChoice(const ZORHostJson& iValue, const std::string& iPath,
                   std::initializer_list<std::pair<const char*, TEnum>> iChoices) const {
    // The text must match a choice exactly, including upper and lower case.
    std::string text = ReadString(iValue, iPath);
    std::string names;
    // The names are collected while the choices are compared, so that when none matches the list
    // for the message is already complete.
    for (const auto& choice : iChoices) {
      if (text == choice.first) return choice.second;
      names += (names.empty() ? "" : ", ") + Quoted(choice.first);
    }
    Fail(iPath, "expected one of " + names + ", got " + Quoted(text));
  }

  void ReadSession(const ZORHostJson& iValue, const std::string& iPath, ZORHostScene& ioScene) const {
    ExpectObject(iValue, iPath);
    CheckFields(iValue, iPath, {"workshop", "workbench", "online", "onlineReadings"});
    // A null workshop counts as absent, like a missing field, and leaves HasWorkshop untouched. An
    // empty string is a given workshop and sets it. The workbench below follows the same rule.
    if (const ZORHostJson* pWorkshop = Find(iValue, "workshop"); pWorkshop && !pWorkshop->is_null()) {
      ioScene.HasWorkshop = true;
      ioScene.Workshop = ReadString(*pWorkshop, Child(iPath, "workshop"));
    }
    if (const ZORHostJson* pWorkbench = Find(iValue, "workbench"); pWorkbench && !pWorkbench->is_null()) {
      ioScene.HasWorkbench = true;
      ioScene.Workbench = ReadString(*pWorkbench, Child(iPath, "workbench"));
    }
    if (const ZORHostJson* pOnline = Find(iValue, "online")) ioScene.Online = ReadBool(*pOnline, Child(iPath, "online"));
    // Readings keep their order in the list, one true or false for each entry.
    if (const ZORHostJson* pReadings = Find(iValue, "onlineReadings")) {
      std::string path = Child(iPath, "onlineReadings");
      ExpectArray(*pReadings, path);
      for (std::size_t index = 0; index < pReadings->size(); ++index)
        ioScene.OnlineReadings.push_back(ReadBool((*pReadings)[index], Child(path, index)));
    }
  }

  void ReadWindow(const ZORHostJson& iValue, const std::string& iPath, ZORHostWindow& oWindow) const {
    ExpectObject(iValue, iPath);
    CheckFields(iValue, iPath, {"name", "styleNotifications", "compassViewer"});
    if (const ZORHostJson* pName = Find(iValue, "name")) oWindow.Name = ReadString(*pName, Child(iPath, "name"));
    if (const ZORHostJson* pFlag = Find(iValue, "styleNotifications"))
      oWindow.StyleNotifications = ReadBool(*pFlag, Child(iPath, "styleNotifications"));
    if (const ZORHostJson* pViewer = Find(iValue, "compassViewer"))
      oWindow.CompassViewer = ReadBool(*pViewer, Child(iPath, "compassViewer"));
  }

  void ReadFilter(const ZORHostJson& iValue, const std::string& iPath, ZORHostFilter& oFilter) const {
    ExpectObject(iValue, iPath);
    CheckFields(iValue, iPath, {"interface", "mode", "navRepInstanceFirst", "classId"});
    // Only a given interface is compared with the names of ZORHostInterfaceNames. Without the
    // field the filter keeps its default, which is not checked here.
    if (const ZORHostJson* pInterface = Find(iValue, "interface")) {
      std::string path = Child(iPath, "interface");
      oFilter.Interface = ReadString(*pInterface, path);
      bool known = false;
      std::string names;
      // The loop runs to the end even after a match, because it also gathers the full list of
      // names for the message.
      for (const std::string& name : ZORHostInterfaceNames()) {
        known = known || name == oFilter.Interface;
        names += (names.empty() ? "" : ", ") + Quoted(name);
      }
      if (!known) Fail(path, "unknown interface " + Quoted(oFilter.Interface) + " (known interfaces: " + names + ")");
    }
    if (const ZORHostJson* pMode = Find(iValue, "mode")) oFilter.Mode = ReadInt(*pMode, Child(iPath, "mode"), "mode");
    if (const ZORHostJson* pFirst = Find(iValue, "navRepInstanceFirst"))
      oFilter.NavRepInstanceFirst = ReadBool(*pFirst, Child(iPath, "navRepInstanceFirst"));
    if (const ZORHostJson* pClassId = Find(iValue, "classId"))
      oFilter.ClassId = ReadString(*pClassId, Child(iPath, "classId"));
  }

  // Children are kept as plain names here and looked up later in LinkStructure, so a father may be
  // described before or after its children. It also fills the two name sets, which is why it is
  // not const.
  void ReadObjects(const ZORHostJson& iValue, const std::string& iPath, ZORHostScene& ioScene) {
    ExpectArray(iValue, iPath);
    for (std::size_t index = 0; index < iValue.size(); ++index) {
      const ZORHostJson& value = iValue[index];
      std::string path = Child(iPath, index);
      ExpectObject(value, path);
      CheckFields(value, path,
                  {"name", "kind", "children", "visu", "compass3D", "ghosted", "navRepInstance", "uiTreeNode",
                   "compass2DRep", "modelEvents", "navigationTexts", "style"});
      ZORHostSceneObject object;
      object.Name = ReadName(Require(value, "name", path), Child(path, "name"));
      // The set insertion is both the test and the record: it reports false when an earlier object
      // has the same name. Names must be unique, as children, selection and highlighted entries
      // refer to objects by name alone.
      if (!_ObjectNames.insert(object.Name).second)
        Fail(Child(path, "name"), "object " + Quoted(object.Name) + " is described twice");
      if (const ZORHostJson* pKind = Find(value, "kind")) {
        // Remembered by name because the default kind depends on the parent, which is not known
        // yet. LinkStructure gives the default to objects missing from this set.
        _KindGiven.insert(object.Name);
        object.Kind = ReadChoice<ZORHostObjectKind>(*pKind, Child(path, "kind"),
                                                    {{"product", ZORHostObjectKind::Product},
                                                     {"assembly", ZORHostObjectKind::Assembly},
                                                     {"part", ZORHostObjectKind::Part}});
      }
      if (const ZORHostJson* pChildren = Find(value, "children"))
        object.Children = ReadStrings(*pChildren, Child(path, "children"));
      if (const ZORHostJson* pVisu = Find(value, "visu"))
        object.Visu = ReadChoice<ZORHostVisuKind>(
            *pVisu, Child(path, "visu"),
            {{"none", ZORHostVisuKind::None}, {"rep", ZORHostVisuKind::Rep}, {"bag", ZORHostVisuKind::BagRep}});
      // Tells an explicit "compass3D": false from a missing field. Only the explicit one
      // contradicts "ghosted": true; when the field is missing, ghosted switches the interface on.
      bool compass3DGiven = false;
      if (const ZORHostJson* pCompass = Find(value, "compass3D")) {
        compass3DGiven = true;
        object.Compass3D = ReadBool(*pCompass, Child(path, "compass3D"));
      }
      if (const ZORHostJson* pGhosted = Find(value, "ghosted")) {
        object.Ghosted = ReadBool(*pGhosted, Child(path, "ghosted"));
        // Only an object with the compass 3D interface can say it is ghosted.
        if (object.Ghosted && compass3DGiven && !object.Compass3D)
          Fail(Child(path, "ghosted"), "a ghosted object answers the compass 3D interface: \"compass3D\" is false");
        if (object.Ghosted) object.Compass3D = true;
      }
      if (const ZORHostJson* pFlag = Find(value, "navRepInstance"))
        object.NavRepInstance = ReadBool(*pFlag, Child(path, "navRepInstance"));
      if (const ZORHostJson* pFlag = Find(value, "uiTreeNode"))
        object.UITreeNode = ReadBool(*pFlag, Child(path, "uiTreeNode"));
      if (const ZORHostJson* pFlag = Find(value, "compass2DRep"))
        object.Compass2DRep = ReadBool(*pFlag, Child(path, "compass2DRep"));
      if (const ZORHostJson* pFlag = Find(value, "modelEvents"))
        object.ModelEvents = ReadBool(*pFlag, Child(path, "modelEvents"));
      if (const ZORHostJson* pTexts = Find(value, "navigationTexts")) {
        // Set by the presence of the field and not by its content, so an empty list gives an
        // object with navigation and no texts.
        object.HasNavigation = true;
        object.NavigationTexts = ReadStrings(*pTexts, Child(path, "navigationTexts"));
      }
      if (const ZORHostJson* pStyle = Find(value, "style")) object.Style = ReadStyle(*pStyle, Child(path, "style"));
      // The object is moved into the list and must not be used after this line.
      ioScene.Objects.push_back(std::move(object));
    }
  }

  ZORHostStyleChoice ReadStyle(const ZORHostJson& iValue, const std::string& iPath) const {
    ExpectObject(iValue, iPath);
    CheckFields(iValue, iPath, {"bi", "openness", "refinement"});
    // The field names are already known to be among the three, so a count of one leaves exactly
    // one of them. "{}" and a style with both "bi" and "openness" fail here.
    if (iValue.size() != 1)
      Fail(iPath, "a style names exactly one colour: \"bi\", \"openness\" or \"refinement\", got " +
                      std::to_string(iValue.size()) + " fields");
    ZORHostStyleChoice choice;
    auto field = iValue.begin();
    // The last branch needs no test of its own: CheckFields let through three names and the first
    // two are ruled out. A fourth style field would need its own branch here.
    if (field.key() == "bi")
      choice.What = ZORHostStyleChoice::BI;
    else if (field.key() == "openness")
      choice.What = ZORHostStyleChoice::Openness;
    else
      choice.What = ZORHostStyleChoice::Refinement;
    choice.Name = ReadName(field.value(), Child(iPath, field.key()));
    return choice;
  }

  void ReadBIColors(const ZORHostJson& iValue, const std::string& iPath, ZORHostScene& ioScene) const {
    ExpectArray(iValue, iPath);
    for (std::size_t index = 0; index < iValue.size(); ++index) {
      const ZORHostJson& value = iValue[index];
      std::string path = Child(iPath, index);
      ExpectObject(value, path);
      CheckFields(value, path, {"key", "rgba", "viewModes", "colorFails"});
      ZORHostBIColor color;
      color.Key = ReadName(Require(value, "key", path), Child(path, "key"));
      // Compares with the colours accepted so far, so the later of two equal keys is the one
      // reported.
      for (const ZORHostBIColor& listed : ioScene.BIColors)
        if (listed.Key == color.Key) Fail(Child(path, "key"), "BI colour " + Quoted(color.Key) + " is listed twice");
      color.Color = ReadColor(Require(value, "rgba", path), Child(path, "rgba"));
      // Without the field a colour has a style in modes 0 to 3. Mode 4 is a legal value but must
      // be listed, and a given list replaces this one completely: [4] means mode 4 alone.
      color.ViewModes = {0, 1, 2, 3};
      if (const ZORHostJson* pModes = Find(value, "viewModes"))
        color.ViewModes = ReadViewModes(*pModes, Child(path, "viewModes"));
      if (const ZORHostJson* pFails = Find(value, "colorFails"))
        color.ColorFails = ReadBool(*pFails, Child(path, "colorFails"));
      ioScene.BIColors.push_back(std::move(color));
    }
  }

  void ReadOpennessContexts(const ZORHostJson& iValue, const std::string& iPath, ZORHostScene& ioScene) const {
    ExpectArray(iValue, iPath);
    for (std::size_t index = 0; index < iValue.size(); ++index) {
      const ZORHostJson& value = iValue[index];
      std::string path = Child(iPath, index);
      ExpectObject(value, path);
      CheckFields(value, path, {"name", "colors"});
      ZORHostOpennessContext context;
      context.Name = ReadName(Require(value, "name", path), Child(path, "name"));
      // Context names must be unique in the whole scene, whereas colour names are compared only
      // inside their context, further down.
      for (const ZORHostOpennessContext& listed : ioScene.OpennessContexts)
        if (listed.Name == context.Name)
          Fail(Child(path, "name"), "openness context " + Quoted(context.Name) + " is listed twice");
      // A context without colours is accepted and stays in the scene with an empty list.
      if (const ZORHostJson* pColors = Find(value, "colors")) {
        std::string colorsPath = Child(path, "colors");
        ExpectArray(*pColors, colorsPath);
        for (std::size_t colorIndex = 0; colorIndex < pColors->size(); ++colorIndex) {
          const ZORHostJson& colorValue = (*pColors)[colorIndex];
          std::string colorPath = Child(colorsPath, colorIndex);
          ExpectObject(colorValue, colorPath);
          CheckFields(colorValue, colorPath, {"name", "rgba", "viewModes"});
          ZORHostOpennessColor color;
          color.Name = ReadName(Require(colorValue, "name", colorPath), Child(colorPath, "name"));
          // Looks only at the current context, so two contexts may each hold a colour of the same
          // name.
          for (const ZORHostOpennessColor& listed : context.Colors)
            if (listed.Name == color.Name)
              Fail(Child(colorPath, "name"), "openness colour " + Quoted(color.Name) + " is listed twice");
          color.Color = ReadColor(Require(colorValue, "rgba", colorPath), Child(colorPath, "rgba"));
          // The same default as for the BI colours: modes 0 to 3, replaced as a whole when a list
          // is given.
          color.ViewModes = {0, 1, 2, 3};
          if (const ZORHostJson* pModes = Find(colorValue, "viewModes"))
            color.ViewModes = ReadViewModes(*pModes, Child(colorPath, "viewModes"));
          context.Colors.push_back(std::move(color));
        }
      }
      ioScene.OpennessContexts.push_back(std::move(context));
    }
  }

  void ReadPreferences(const ZORHostJson& iValue, const std::string& iPath, ZORHostScene& ioScene) const {
    ExpectObject(iValue, iPath);
    // The keys here are preference names of free choice, so there is no list of known fields to
    // check. A name given twice has already been refused while the text was parsed.
    for (auto field = iValue.begin(); field != iValue.end(); ++field) {
      std::string path = Child(iPath, field.key());
      if (field.key().empty()) Fail(path, "a preference name must not be empty");
      ExpectArray(field.value(), path);
      // An array of any other length is refused, so the four values can be indexed directly.
      if (field.value().size() != 4)
        Fail(path, "expected 4 values (red, green, blue, transparency), got " + std::to_string(field.value().size()));
      ZORHostPreference preference;
      preference.Name = field.key();
      for (std::size_t index = 0; index < 4; ++index) {
        const ZORHostJson& value = field.value()[index];
        std::string valuePath = Child(path, index);
        if (!value.is_number_integer())
          Fail(valuePath, "preference value is not an integer: got " + Describe(value));
        // A number with a minus sign is not unsigned to the library and fails the first test,
        // which keeps the conversion after it from turning -1 into a huge value. 4294967295
        // passes, 4294967296 fails.
        if (!value.is_number_unsigned() || value.get<std::uint64_t>() > UINT32_MAX)
          Fail(valuePath, "preference value " + value.dump() + " is not from 0 to 4294967295");
        preference.Values[index] = static_cast<unsigned int>(value.get<std::uint64_t>());
      }
      ioScene.Preferences.push_back(std::move(preference));
    }
  }

  void ReadRefinementColors(const ZORHostJson& iValue, const std::string& iPath, ZORHostScene& ioScene) const {
    ExpectArray(iValue, iPath);
    for (std::size_t index = 0; index < iValue.size(); ++index) {
      const ZORHostJson& value = iValue[index];
      std::string path = Child(iPath, index);
      ExpectObject(value, path);
      CheckFields(value, path, {"name", "rgba"});
      ZORHostRefinementColor color;
      color.Name = ReadName(Require(value, "name", path), Child(path, "name"));
      // As with the other colours, a name already in the list is a fault. Refinement colours carry
      // no view modes.
      for (const ZORHostRefinementColor& listed : ioScene.RefinementColors)
        if (listed.Name == color.Name)
          Fail(Child(path, "name"), "refinement colour " + Quoted(color.Name) + " is listed twice");
      color.Color = ReadColor(Require(value, "rgba", path), Child(path, "rgba"));
      ioScene.RefinementColors.push_back(std::move(color));
    }
  }

  // Parents from the children lists, the default kinds, and the checks that
  // make the structure a forest.
  void LinkStructure(ZORHostScene& ioScene) const {
    const std::map<std::string, std::size_t>& positions = _Positions;
    // The parent of each object by position, with SIZE_MAX for none. It repeats what the parent
    // names say, so the cycle search can climb without looking up a name at each step.
    std::vector<std::size_t> parents(ioScene.Objects.size(), SIZE_MAX);

    for (std::size_t position = 0; position < ioScene.Objects.size(); ++position) {
      ZORHostSceneObject& object = ioScene.Objects[position];
      // Made afresh for each father, as it only catches a child repeated within one list.
      std::set<std::string> seen;
      for (std::size_t index = 0; index < object.Children.size(); ++index) {
        const std::string& childName = object.Children[index];
        std::string path = ChildrenPath(position, index);
        auto found = positions.find(childName);
        if (found == positions.end()) Fail(path, "unknown object " + Quoted(childName));
        // Tested before the parent check: a child listed twice by one father already has that
        // father as parent, and would otherwise be reported as a child of two.
        if (!seen.insert(childName).second) Fail(path, "child " + Quoted(childName) + " is listed twice");
        ZORHostSceneObject& child = ioScene.Objects[found->second];
        // An empty parent name means not yet claimed, which holds because object names are never
        // empty.
        if (!child.Parent.empty())
          Fail(path, "object " + Quoted(childName) + " is already a child of " + Quoted(child.Parent) +
                         "; an object has one parent");
        // Name and position are set together, so that the selection check and the cycle search see
        // the same structure.
        child.Parent = object.Name;
        parents[found->second] = position;
      }
    }

    // With one parent each, the objects of a cycle are those whose chain of
    // parents comes back to where it started. Each object is walked once:
    // a walk stops at an object that an earlier walk cleared.
    enum { Unvisited, OnWalk, Cleared };
    std::vector<int> states(ioScene.Objects.size(), Unvisited);
    for (std::size_t start = 0; start < ioScene.Objects.size(); ++start) {
      std::vector<std::size_t> walk;
      std::size_t current = start;
      // Climbs until it passes a top object or meets one already visited. With A the child of B
      // and B the child of A, the walk from A marks A, then B, and arrives at A again.
      while (current != SIZE_MAX && states[current] == Unvisited) {
        states[current] = OnWalk;
        walk.push_back(current);
        current = parents[current];
      }
      // Meeting an object of the present walk means the chain has closed. Meeting a cleared one is
      // harmless, since its ancestors were walked before without a cycle.
      if (current != SIZE_MAX && states[current] == OnWalk) ReportCycle(ioScene, parents, current);
      // Has to wait until the walk is over: objects cleared earlier would hide a cycle that runs
      // through them.
      for (std::size_t visited : walk) states[visited] = Cleared;
    }

    // Comes last because the default depends on the parent and the children. A kind written in the
    // file is kept even if the structure suggests another.
    for (ZORHostSceneObject& object : ioScene.Objects)
      if (!_KindGiven.count(object.Name)) object.Kind = ZORHostDefaultObjectKind(object);
  }

  static std::string ChildrenPath(std::size_t iPosition, std::size_t iIndex) {
    return Child(Child(Child("/objects", iPosition), "children"), iIndex);
  }

  // Names the cycle through iOnCycle downwards, at the children entry of
  // its father that names it.
  [[noreturn]] void ReportCycle(const ZORHostScene& iScene, const std::vector<std::size_t>& iParents,
                                std::size_t iOnCycle) const {
    // Climbs from the object once round the cycle and then reads the steps backwards to get father
    // before child. If A and B are each other's child, upwards holds A, B and the text becomes "A"
    // -> "B" -> "A". The climb ends only if the starting object is really on the cycle.
    std::vector<std::size_t> upwards{iOnCycle};
    for (std::size_t current = iParents[iOnCycle]; current != iOnCycle; current = iParents[current])
      upwards.push_back(current);
    std::string cycle = Quoted(iScene.Objects[iOnCycle].Name);
    for (auto position = upwards.rbegin(); position != upwards.rend(); ++position)
      cycle += " -> " + Quoted(iScene.Objects[*position].Name);
    // The entry at fault is the one by which the father names the starting object, for instance
    // "/objects/1/children/0". It exists, since the parent link was made from that very entry.
    std::size_t father = iParents[iOnCycle];
    const std::vector<std::string>& children = iScene.Objects[father].Children;
    std::size_t index = 0;
    while (index < children.size() && children[index] != iScene.Objects[iOnCycle].Name) ++index;
    Fail(ChildrenPath(father, index), "cycle in the product structure: " + cycle);
  }

  void CheckStyles(const ZORHostScene& iScene) const {
    for (std::size_t position = 0; position < iScene.Objects.size(); ++position) {
      const ZORHostStyleChoice& style = iScene.Objects[position].Style;
      std::string path = Child(Child("/objects", position), "style");
      bool found = false;
      switch (style.What) {
        // An object without a style field refers to no colour, so there is nothing to look up.
        case ZORHostStyleChoice::Default:
          found = true;
          break;
        case ZORHostStyleChoice::BI:
          for (const ZORHostBIColor& color : iScene.BIColors) found = found || color.Key == style.Name;
          if (!found) Fail(Child(path, "bi"), "unknown BI colour " + Quoted(style.Name));
          break;
        case ZORHostStyleChoice::Openness:
          // The name may come from any context, as the style does not say which one it means.
          for (const ZORHostOpennessContext& context : iScene.OpennessContexts)
            for (const ZORHostOpennessColor& color : context.Colors) found = found || color.Name == style.Name;
          if (!found) Fail(Child(path, "openness"), "unknown openness colour " + Quoted(style.Name));
          break;
        case ZORHostStyleChoice::Refinement:
          for (const ZORHostRefinementColor& color : iScene.RefinementColors)
            found = found || color.Name == style.Name;
          if (!found) Fail(Child(path, "refinement"), "unknown refinement colour " + Quoted(style.Name));
          break;
      }
    }
  }

  // Checks each path against the parent names, so it has to run after LinkStructure. A path may
  // stop at any depth and need not reach an object without children.
  void ReadSelection(const ZORHostJson& iValue, const std::string& iPath, ZORHostScene& ioScene) const {
    ExpectArray(iValue, iPath);
    for (std::size_t index = 0; index < iValue.size(); ++index) {
      std::string path = Child(iPath, index);
      std::vector<std::string> steps = ReadStrings(iValue[index], path);
      if (steps.empty()) Fail(path, "a selection path names at least one object");
      for (std::size_t step = 0; step < steps.size(); ++step) {
        std::string stepPath = Child(path, step);
        const ZORHostSceneObject* pObject = Lookup(ioScene, steps[step]);
        if (!pObject) Fail(stepPath, "unknown object " + Quoted(steps[step]));
        // The first step must have no parent and each later step must have the step before it as
        // parent. With A over B over C, the paths [A] and [A, B, C] pass, while [B, C] fails at
        // its first entry and [A, C] at its second.
        if (step == 0 && !pObject->Parent.empty())
          Fail(stepPath, "a selection path starts at a top object; " + Quoted(steps[step]) + " is a child of " +
                             Quoted(pObject->Parent));
        if (step > 0 && pObject->Parent != steps[step - 1])
          Fail(stepPath, Quoted(steps[step]) + " is not a child of " + Quoted(steps[step - 1]));
      }
      ioScene.Selection.push_back(std::move(steps));
    }
  }

  // Unlike a selection entry, a highlighted entry is a single name and may be an object at any
  // level.
  void ReadHighlighted(const ZORHostJson& iValue, const std::string& iPath, ZORHostScene& ioScene) const {
    std::vector<std::string> names = ReadStrings(iValue, iPath);
    std::set<std::string> listed;
    for (std::size_t index = 0; index < names.size(); ++index) {
      std::string path = Child(iPath, index);
      if (!Lookup(ioScene, names[index])) Fail(path, "unknown object " + Quoted(names[index]));
      if (!listed.insert(names[index]).second) Fail(path, "object " + Quoted(names[index]) + " is listed twice");
    }
    // Stored only after every name has passed, in the order of the file.
    ioScene.Highlighted = std::move(names);
  }

  // Works only once Parse has filled the positions. The pointer leads into the scene's object
  // list, so it holds as long as that list is not changed.
  const ZORHostSceneObject* Lookup(const ZORHostScene& iScene, const std::string& iName) const {
    auto found = _Positions.find(iName);
    return found == _Positions.end() ? nullptr : &iScene.Objects[found->second];
  }

  std::string _File;
  // From object name to its place in the scene's object list; empty until all objects have been
  // read.
  std::map<std::string, std::size_t> _Positions;
  // Names met so far while the objects are read, used to refuse a repeated one.
  std::set<std::string> _ObjectNames;
  // Names of the objects whose kind the file states, which LinkStructure must not overwrite.
  std::set<std::string> _KindGiven;
};

// Where the parser stands while it reads, so that a duplicate field can be
// named by its JSON pointer.
struct ZORHostParseFrame {
  // Decides which of the members below count: the index for an array, the key and the set of keys
  // for an object.
  bool IsArray = false;
  // Starts before the first entry, as it goes up when an entry begins: the first one makes it 0.
  long Index = -1;
  // The field being read, which is the step this object adds to the path.
  std::string Key;
  std::set<std::string> Keys;
};

// Joins one step for each open array or object, outermost first. With no open frame it gives the
// empty pointer, the whole document.
std::string FramePath(const std::vector<ZORHostParseFrame>& iFrames) {
  std::string path;
  for (const ZORHostParseFrame& frame : iFrames)
    path += "/" + (frame.IsArray ? std::to_string(frame.Index) : EscapePointerToken(frame.Key));
  return path;
}

// The parser's own words, without its prefix and without the bytes it last
// read (they may span lines or hold broken UTF-8).
std::string SyntaxMessage(const std::string& iWhat) {
  std::string message = iWhat;
  // Everything before "syntax error" is the library's own prefix, including a position that the
  // caller reports itself. A message without these words is kept from its start.
  std::size_t start = message.find("syntax error");
  if (start != std::string::npos) message = message.substr(start);
  std::size_t lastRead = message.find("; last read: '");
  if (lastRead != std::string::npos) {
    // Searched from the end, because the quoted bytes may contain the same text. Cutting one
    // character further drops the closing quote, so "bad; last read: 'x'; expected y" becomes
    // "bad; expected y".
    std::size_t expected = message.rfind("'; expected ");
    if (expected != std::string::npos && expected > lastRead)
      message = message.substr(0, lastRead) + message.substr(expected + 1);
    else
      message = message.substr(0, lastRead);
  }
  return message;
}

}  // namespace

std::pair<int, int> ZORHostLineAndColumn(const std::string& iText, std::size_t iOffset) {
  // An error at the end of the input can point past the last byte, so the offset is held to the
  // length of the text.
  if (iOffset > iText.size()) iOffset = iText.size();
  int line = 1;
  std::size_t lineStart = 0;
  for (std::size_t position = 0; position < iOffset; ++position)
    if (iText[position] == '\n') {
      // Only line feeds before the offset count, so a fault at a line feed itself still belongs to
      // the line it ends.
      ++line;
      lineStart = position + 1;
    }
  int column = 1;
  // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted, so columns count
  // characters. In "bé!" the "!" is at byte offset 3 but in column 3, as "é" takes two bytes.
  for (std::size_t position = lineStart; position < iOffset; ++position)
    if ((static_cast<unsigned char>(iText[position]) & 0xC0) != 0x80) ++column;
  return {line, column};
}

ZORHostScene ZORParseHostScene(const std::string& iText, const std::string& iFileName) {
  using ZORHostEvent = ZORHostJson::parse_event_t;
  std::vector<ZORHostParseFrame> frames;
  // Called by the JSON library as it reads, in the order of the text. It keeps one frame for each
  // array or object still open, which is the only moment a repeated field can be seen: the
  // finished document holds one value per name.
  auto track = [&](int, ZORHostEvent iEvent, ZORHostJson& iParsed) -> bool {
    switch (iEvent) {
      case ZORHostEvent::object_start:
      case ZORHostEvent::array_start:
        // An array or object inside an array is itself an entry, so the enclosing index moves on
        // before the new frame is pushed. In the reverse order the new frame would be counted
        // instead.
        if (!frames.empty() && frames.back().IsArray) ++frames.back().Index;
        frames.push_back(ZORHostParseFrame{iEvent == ZORHostEvent::array_start, -1, {}, {}});
        break;
      case ZORHostEvent::value:
        // Plain values inside an array are counted here. The test for an empty stack covers a
        // document that is a single value, such as 5.
        if (!frames.empty() && frames.back().IsArray) ++frames.back().Index;
        break;
      case ZORHostEvent::key: {
        std::string key = iParsed.get<std::string>();
        // Stored before the duplicate test, so that the reported path ends in the repeated field:
        // a second "name" in the second object gives "/objects/1/name".
        frames.back().Key = key;
        // The JSON text allows a field twice; a scene does not, as only one
        // of the two would count.
        if (!frames.back().Keys.insert(key).second)
          throw ZORHostInputError(iFileName, FramePath(frames), "field " + Quoted(key) + " is given twice");
        break;
      }
      case ZORHostEvent::object_end:
      case ZORHostEvent::array_end:
        // After this the enclosing frame is on top again, with its key or index as it stood.
        frames.pop_back();
        break;
    }
    // Returning false would make the library leave the element out of the document; here
    // everything is kept.
    return true;
  };

  ZORHostJson document;
  try {
    // The first flag makes syntax faults throw, which the handler below relies on. The second
    // leaves comments in the JSON text as faults.
    document = ZORHostJson::parse(iText, track, true, false);
  } catch (const ZORHostJson::parse_error& iError) {
    // The library counts bytes from 1, while ZORHostLineAndColumn takes an offset from 0. A count
    // of 0 is kept at 0, since subtracting from an unsigned zero would give a huge offset.
    std::size_t offset = iError.byte > 0 ? iError.byte - 1 : 0;
    std::pair<int, int> place = ZORHostLineAndColumn(iText, offset);
    throw ZORHostInputError(iFileName, place.first, place.second, SyntaxMessage(iError.what()));
  }
  return ZORHostSceneParser(iFileName).Parse(document);
}

ZORHostScene ZORReadHostSceneFile(const std::string& iFileName) {
  std::error_code error;
  // Asked first because some platforms let a directory be opened and fail only on reading. This
  // form does not throw: a file that does not exist answers false and is reported by the open
  // below.
  if (std::filesystem::is_directory(iFileName, error))
    throw ZORHostInputError(iFileName, "cannot read the scene: it is a directory");
  // Binary mode avoids any conversion of line ends, so error offsets count the bytes of the file
  // as they are.
  std::ifstream input(iFileName, std::ios::binary);
  if (!input) throw ZORHostInputError(iFileName, std::string("cannot open the scene: ") + std::strerror(errno));
  return ZORReadHostSceneStream(input, iFileName);
}

ZORHostScene ZORReadHostSceneStream(std::istream& iInput, const std::string& iDisplayName) {
  std::ostringstream text;
  // The text is taken in whole, because the place of a syntax fault is worked out from its start.
  // An empty stream leaves an empty text, which the JSON parser then refuses as a syntax fault.
  text << iInput.rdbuf();
  if (iInput.bad())
    throw ZORHostInputError(iDisplayName, std::string("cannot read the scene: ") + std::strerror(errno));
  return ZORParseHostScene(text.str(), iDisplayName);
}
