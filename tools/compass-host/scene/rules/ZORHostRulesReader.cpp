// The rules file's reader (see ZORHostRulesReader.h). The scene sections go
// through the scene reader: the text is handed to it with the "rules" field
// blanked out (new lines kept), so that its errors name the same places as
// in the file. The rules are read from the document, with their places.
#include "scene/rules/ZORHostRulesReader.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/ZORHostInputError.h"
#include "common/ZORHostJsonText.h"
#include "common/ZORHostJsonTree.h"
#include "scene/json/ZORHostSceneReader.h"

namespace {

// The field names accepted at each level of the rules file. CheckFields rejects a name that is not
// listed here and quotes the list in its error, so a new field needs an entry here as well as the
// code that reads it.
const char* const kRootFields[] = {
    "name", "session", "window", "filter", "biColors", "opennessContexts", "preferences", "refinementColors", "rules"};
const char* const kRuleFields[] = {"match", "style", "ghosted", "selected", "highlighted"};
const char* const kMatchFields[] = {"name", "product", "kind", "displayed", "layer", "color", "attribute", "value"};
const char* const kStyleGroups[] = {"bi", "openness", "refinement"};
const char* const kFromFields[] = {"fromAttribute", "fromColor", "fromLayer"};

// N is deduced from the table passed in, so a table can grow without a separate count to keep in
// step. The comparison is on the text, through std::string, and is case-sensitive.
template <std::size_t N>
bool IsKnown(const char* const (&iNames)[N], const std::string& iName) {
  for (const char* pName : iNames)
    if (iName == pName) return true;
  return false;
}

template <std::size_t N>
std::string KnownList(const char* const (&iNames)[N]) {
  std::string list;
  // The std::string around pName makes the + a string concatenation, since two character pointers
  // cannot be added. For kStyleGroups the result is "bi, openness, refinement".
  for (const char* pName : iNames) list += (list.empty() ? "" : ", ") + std::string(pName);
  return list;
}

// Turns the "rules" part of a parsed document into ZORHostRule values. Each method takes a value
// together with its JSON pointer and extends the pointer on the way down, so that a fault deep
// inside a rule is reported at its own place. The first fault throws, so no partly read list
// reaches the caller.
class ZORHostRulesParser {
 public:
  explicit ZORHostRulesParser(const ZORHostJsonTree& iTree) : _Tree(iTree) {}

  void Expect(const ZORHostJson& iValue, const std::string& iPath, ZORHostJson::value_t iType,
              const char* iWhat) const {
    if (iValue.type() != iType)
      throw _Tree.ErrorAt(iPath, std::string("expected ") + iWhat + ", got " + ZORHostDescribeJson(iValue));
  }

  // Also checks that the value is an object, so callers may iterate its fields afterwards. It does
  // not ask for any field to be present: an empty object passes, and callers that need a given
  // number of fields check the size themselves.
  template <std::size_t N>
  void CheckFields(const ZORHostJson& iObject, const std::string& iPath, const char* const (&iNames)[N]) const {
    Expect(iObject, iPath, ZORHostJson::value_t::object, "an object");
    for (auto field = iObject.begin(); field != iObject.end(); ++field)
      if (!IsKnown(iNames, field.key()))
        throw _Tree.ErrorAt(ZORHostPointerChild(iPath, field.key()),
                            "unknown field \"" + field.key() + "\" (known fields: " + KnownList(iNames) + ")", true);
  }

  // An empty string passes unless iNotEmpty is set, so an empty pattern is accepted for an
  // object's name but not for an attribute's name.
  std::string String(const ZORHostJson& iValue, const std::string& iPath, bool iNotEmpty = false) const {
    Expect(iValue, iPath, ZORHostJson::value_t::string, "a string");
    std::string text = iValue.get<std::string>();
    if (iNotEmpty && text.empty()) throw _Tree.ErrorAt(iPath, "a name must not be empty");
    return text;
  }

  bool Boolean(const ZORHostJson& iValue, const std::string& iPath) const {
    Expect(iValue, iPath, ZORHostJson::value_t::boolean, "true or false");
    return iValue.get<bool>();
  }

  // Builds an error with no message only to read the position that the tree works out for the
  // pointer. Nothing is thrown; the position is kept in the rule so that it can still be named
  // once the document is gone.
  ZORHostRulePlace Place(const std::string& iPath) const {
    ZORHostInputError error = _Tree.ErrorAt(iPath, "");
    return ZORHostRulePlace{error.GetFile(), error.GetLine(), error.GetColumn(), error.GetPath()};
  }

  // A test that the file leaves out stays an empty optional, which differs from a given false or
  // an empty string.
  ZORHostRuleMatch Match(const ZORHostJson& iMatch, const std::string& iPath) const {
    CheckFields(iMatch, iPath, kMatchFields);
    ZORHostRuleMatch match;
    for (auto field = iMatch.begin(); field != iMatch.end(); ++field) {
      const std::string& key = field.key();
      const std::string path = ZORHostPointerChild(iPath, key);
      const ZORHostJson& value = field.value();
      if (key == "name") match.Name = String(value, path);
      if (key == "product") match.Product = String(value, path);
      if (key == "layer") match.Layer = String(value, path);
      if (key == "attribute") match.Attribute = String(value, path, true);
      if (key == "value") match.Value = String(value, path);
      if (key == "displayed") match.Displayed = Boolean(value, path);
      if (key == "kind") {
        std::string kind = String(value, path);
        if (kind == "product")
          match.Kind = ZORHostObjectKind::Product;
        else if (kind == "assembly")
          match.Kind = ZORHostObjectKind::Assembly;
        else if (kind == "part")
          match.Kind = ZORHostObjectKind::Part;
        else
          throw _Tree.ErrorAt(path, "expected one of \"product\", \"assembly\", \"part\", got \"" + kind + "\"");
      }
      if (key == "color") match.Color = Color(value, path, match.ColorHasTransparency);
    }
    // Checked after the loop because "value" may be visited before "attribute"; inside the loop a
    // correct pair could be refused.
    if (match.Value && !match.Attribute)
      throw _Tree.ErrorAt(ZORHostPointerChild(iPath, "value"),
                          "a value is matched on an attribute: \"attribute\" is missing");
    return match;
  }

  // Three components leave the transparency at 0, so oHasTransparency is what tells [255, 0, 0]
  // from [255, 0, 0, 0]: both give the same colour, but only the second sets the flag.
  ZORHostColor Color(const ZORHostJson& iValue, const std::string& iPath, bool& oHasTransparency) const {
    Expect(iValue, iPath, ZORHostJson::value_t::array, "an array");
    if (iValue.size() != 3 && iValue.size() != 4)
      throw _Tree.ErrorAt(iPath, "expected 3 or 4 colour components (red, green, blue[, transparency]), got " +
                                     std::to_string(iValue.size()));
    int components[4] = {0, 0, 0, 0};
    for (std::size_t index = 0; index < iValue.size(); ++index) {
      const ZORHostJson& component = iValue[index];
      std::string path = ZORHostPointerChild(iPath, index);
      // The type is tested first, so 12.0 or "12" is refused before it is converted. The range is
      // tested on 64 bits, so that a large number is not narrowed to an int that happens to fall
      // between 0 and 255.
      if (!component.is_number_integer() || component.get<std::int64_t>() < 0 || component.get<std::int64_t>() > 255)
        throw _Tree.ErrorAt(path,
                            "a colour component is an integer from 0 to 255: got " + ZORHostDescribeJson(component));
      components[index] = component.get<int>();
    }
    oHasTransparency = iValue.size() == 4;
    return ZORHostColor{components[0], components[1], components[2], components[3]};
  }

  // Reads a style of one group, whose value is either a colour's name or an object with one "from"
  // field. For {"bi": {"fromAttribute": "Maturity"}}, What becomes BI, From becomes FromAttribute
  // and Name becomes "Maturity". The rule is changed only at the end, once the style has passed
  // its checks.
  void Style(const ZORHostJson& iStyle, const std::string& iPath, ZORHostRule& ioRule) const {
    CheckFields(iStyle, iPath, kStyleGroups);
    // CheckFields lets an empty object through, so this test must come before begin() is read
    // below.
    if (iStyle.size() != 1)
      throw _Tree.ErrorAt(iPath, "a style names exactly one colour: \"bi\", \"openness\" or \"refinement\", got " +
                                     std::to_string(iStyle.size()) + " fields");
    const std::string group = iStyle.begin().key();
    const std::string path = ZORHostPointerChild(iPath, group);
    const ZORHostJson& value = iStyle.begin().value();
    ZORHostRuleStyle style;
    // The last branch needs no test: CheckFields has already limited the group to the three names
    // of kStyleGroups.
    style.What = group == "bi"         ? ZORHostStyleChoice::BI
                 : group == "openness" ? ZORHostStyleChoice::Openness
                                       : ZORHostStyleChoice::Refinement;
    if (value.is_string()) {
      style.Name = String(value, path, true);
    } else {
      // A value that is neither a string nor an object, such as a number, fails here with
      // "expected an object".
      CheckFields(value, path, kFromFields);
      if (value.size() != 1)
        throw _Tree.ErrorAt(path, "expected a colour's name or one of \"fromAttribute\", \"fromColor\", \"fromLayer\"");
      const std::string from = value.begin().key();
      const std::string fromPath = ZORHostPointerChild(path, from);
      if (from == "fromAttribute") {
        style.From = ZORHostRuleStyle::FromAttribute;
        style.Name = String(value.begin().value(), fromPath, true);
      } else {
        // These two sources take no argument, so true is the only value with a meaning; false is
        // refused rather than read as no style.
        if (!Boolean(value.begin().value(), fromPath)) throw _Tree.ErrorAt(fromPath, "expected true");
        style.From = from == "fromColor" ? ZORHostRuleStyle::FromColor : ZORHostRuleStyle::FromLayer;
      }
    }
    ioRule.Style = style;
    // The place is that of the group's value, such as /rules/0/style/bi, not of the whole rule, so
    // an error about the colour can point at the colour itself.
    ioRule.StylePlace = Place(path);
  }

  std::vector<ZORHostRule> Rules(const ZORHostJson& iRules, const std::string& iPath) const {
    Expect(iRules, iPath, ZORHostJson::value_t::array, "an array");
    std::vector<ZORHostRule> rules;
    for (std::size_t index = 0; index < iRules.size(); ++index) {
      const std::string path = ZORHostPointerChild(iPath, index);
      const ZORHostJson& entry = iRules[index];
      CheckFields(entry, path, kRuleFields);
      // The reference is valid only until the next emplace_back, which may move the vector's
      // elements; it is used within this turn of the loop alone.
      ZORHostRule& rule = rules.emplace_back();
      rule.Place = Place(path);
      for (auto field = entry.begin(); field != entry.end(); ++field) {
        const std::string fieldPath = ZORHostPointerChild(path, field.key());
        if (field.key() == "match") rule.Match = Match(field.value(), fieldPath);
        if (field.key() == "style") Style(field.value(), fieldPath, rule);
        // A flag that is absent stays an empty optional, while a written false is stored as a
        // value the rule gives.
        if (field.key() == "ghosted") rule.Ghosted = Boolean(field.value(), fieldPath);
        if (field.key() == "selected") rule.Selected = Boolean(field.value(), fieldPath);
        if (field.key() == "highlighted") rule.Highlighted = Boolean(field.value(), fieldPath);
      }
    }
    return rules;
  }

 private:
  // Held by reference: the tree must outlive the parser. ZORParseHostRules declares the tree first
  // for this reason.
  const ZORHostJsonTree& _Tree;
};

// The text with the "rules" field, and the comma that joins it to its
// neighbour, turned into blanks.
std::string WithoutRules(const ZORHostJsonTree& iTree) {
  std::string text = iTree.GetText();
  const ZORHostJsonTree::Span* pSpan = iTree.Find("/rules");
  if (!pSpan) return text;
  std::size_t start = pSpan->KeyStart, end = pSpan->End;
  // An opening brace stands before the key, so start is at least 1 and start - 1 does not wrap
  // around.
  std::size_t before = text.find_last_not_of(" \t\r\n", start - 1);
  // Just one comma goes with the field, or the rest would not be valid JSON. In {"name": "A",
  // "rules": []} it is the comma before; in {"rules": [], "name": "A"} nothing but the brace
  // stands before, so the comma after goes instead. When "rules" is the only field there is no
  // comma to remove.
  if (before != std::string::npos && text[before] == ',') {
    start = before;
  } else {
    std::size_t after = text.find_first_not_of(" \t\r\n", end);
    if (after != std::string::npos && text[after] == ',') end = after + 1;
  }
  // Characters are overwritten, not erased, so the length of the text and the offset of everything
  // after the field stay the same, and with them the lines and columns in the scene reader's
  // errors.
  for (std::size_t position = start; position < end; ++position)
    if (text[position] != '\n') text[position] = ' ';
  return text;
}

}  // namespace

// Works on a copy of iBase, which stays unchanged if the text is faulty. The sections are read
// before the rules, so when both have a fault, the one in the sections is reported.
ZORHostRules ZORParseHostRules(const std::string& iText, const std::string& iFileName, const ZORHostRules& iBase) {
  ZORHostJsonTree tree(iFileName, iText);
  const ZORHostJson& root = tree.GetRoot();
  ZORHostRulesParser parser(tree);
  parser.CheckFields(root, "", kRootFields);

  ZORHostRules rules = iBase;
  ZORHostScene sections = ZORParseHostScene(WithoutRules(tree), iFileName);
  // The test is on the document, not on the scene that was read, because that scene cannot show
  // whether a section was written or left at its defaults. A section that is absent keeps the
  // value and the flag of iBase; one that is present replaces the base's section whole, without
  // merging.
  auto take = [&](const char* iField, bool& oGiven, auto iCopy) {
    if (!root.contains(iField)) return;
    oGiven = true;
    iCopy();
  };
  ZORHostScene& target = rules.Sections;
  take("name", rules.GivesName, [&] { target.Name = sections.Name; });
  // The session is spread over several members of the scene; they are copied together so that none
  // of the base's session is mixed with the file's.
  take("session", rules.GivesSession, [&] {
    target.HasWorkshop = sections.HasWorkshop;
    target.Workshop = sections.Workshop;
    target.HasWorkbench = sections.HasWorkbench;
    target.Workbench = sections.Workbench;
    target.Online = sections.Online;
    target.OnlineReadings = sections.OnlineReadings;
  });
  take("window", rules.GivesWindow, [&] { target.Window = sections.Window; });
  take("filter", rules.GivesFilter, [&] { target.Filter = sections.Filter; });
  take("biColors", rules.GivesBIColors, [&] { target.BIColors = sections.BIColors; });
  take("opennessContexts", rules.GivesOpennessContexts, [&] { target.OpennessContexts = sections.OpennessContexts; });
  take("preferences", rules.GivesPreferences, [&] { target.Preferences = sections.Preferences; });
  take("refinementColors", rules.GivesRefinementColors, [&] { target.RefinementColors = sections.RefinementColors; });
  // An empty array counts as given, so "rules": [] drops the rules of iBase, while leaving the
  // field out keeps them.
  if (root.contains("rules")) rules.Rules = parser.Rules(root["rules"], "/rules");
  return rules;
}

ZORHostRules ZORReadHostRulesFile(const std::string& iFileName, const ZORHostRules& iBase) {
  std::error_code error;
  // Tested before opening because some platforms open a directory as a stream and fail only when
  // it is read. With the error_code overload a missing path does not throw here; it is reported by
  // the failed open below.
  if (std::filesystem::is_directory(iFileName, error))
    throw ZORHostInputError(iFileName, "cannot read the rules: it is a directory");
  // Binary mode keeps the bytes as they are in the file, without translating line ends, so that
  // offsets in the text match the file.
  std::ifstream input(iFileName, std::ios::binary);
  if (!input) throw ZORHostInputError(iFileName, std::string("cannot open the rules: ") + std::strerror(errno));
  std::ostringstream text;
  text << input.rdbuf();
  if (input.bad()) throw ZORHostInputError(iFileName, std::string("cannot read the rules: ") + std::strerror(errno));
  return ZORParseHostRules(text.str(), iFileName, iBase);
}
