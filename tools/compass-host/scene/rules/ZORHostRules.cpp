// The rules of a CAD product applied to its scene (see ZORHostRules.h).
#include "scene/rules/ZORHostRules.h"

#include <array>
#include <cctype>
#include <cstdio>
#include <unordered_map>
#include <unordered_set>

#include "common/ZORHostInputError.h"

namespace {

// Given to each BI and openness colour that the rules make, so that such a colour serves all of
// these modes alike.
const std::vector<int> kAllViewModes = {0, 1, 2, 3};
const char kContextSuffix[] = "PLMCompassOpennessContext";

// Colours for words of maturity, and a palette for the other names.
struct ZORHostWordColor {
  const char* Word;
  ZORHostColor Color;
};
const ZORHostColor kDone{46, 139, 87, 0};
const ZORHostColor kOngoing{255, 215, 0, 0};
const ZORHostColor kStopped{220, 20, 60, 0};
// The words stand in lower case because the name is lowered before the comparison, and the whole
// name must be equal: "Released" is found, "Released 2" is not.
const ZORHostWordColor kMaturityWords[] = {
    {"released", kDone},     {"approved", kDone},        {"frozen", kDone},       {"production", kDone},
    {"in work", kOngoing},   {"inwork", kOngoing},       {"draft", kOngoing},     {"prototype", kOngoing},
    {"in review", kOngoing}, {"under review", kOngoing}, {"review", kOngoing},    {"work in progress", kOngoing},
    {"obsolete", kStopped},  {"rejected", kStopped},     {"cancelled", kStopped}, {"canceled", kStopped}};
// Handed out in this order to names that are not maturity words; after the twelfth entry the first
// is used again.
const ZORHostColor kPalette[] = {{31, 119, 180, 0},  {255, 127, 14, 0}, {44, 160, 44, 0},   {214, 39, 40, 0},
                                 {148, 103, 189, 0}, {140, 86, 75, 0},  {227, 119, 194, 0}, {127, 127, 127, 0},
                                 {188, 189, 34, 0},  {23, 190, 207, 0}, {174, 199, 232, 0}, {255, 187, 120, 0}};

// std::tolower is undefined for negative values other than EOF, which a plain char may hold for
// non-ASCII bytes, hence the cast to unsigned char.
std::string Lower(std::string iText) {
  for (char& character : iText) character = static_cast<char>(std::tolower(static_cast<unsigned char>(character)));
  return iText;
}

// The error is built only for its text, never thrown, so warnings read like the errors of the same
// place. The text is copied into the result before the temporary error goes.
std::string PlaceText(const ZORHostRulePlace& iPlace, const std::string& iMessage) {
  return ZORHostInputError(iPlace.File, iPlace.Line, iPlace.Column, iPlace.Path, iMessage).what();
}

// The conditions that are given must all hold; one that is absent does not restrict, so a match
// without conditions takes every object.
bool Matches(const ZORHostRuleMatch& iMatch, const ZORHostSceneObject& iObject) {
  if (iMatch.Name && !ZORHostMatchesPattern(*iMatch.Name, iObject.Name)) return false;
  if (iMatch.Kind && *iMatch.Kind != iObject.Kind) return false;
  if (iMatch.Displayed && *iMatch.Displayed != iObject.IsDisplayed()) return false;
  // These conditions ask for CAD facts, so an object without them fails as soon as one is given,
  // whatever its pattern, even "*".
  const bool needsCad = iMatch.Product || iMatch.Layer || iMatch.Color || iMatch.Attribute;
  if (!needsCad) return true;
  if (!iObject.Cad) return false;
  const ZORHostCadFacts& cad = *iObject.Cad;
  if (iMatch.Product && !ZORHostMatchesPattern(*iMatch.Product, cad.Product)) return false;
  // One fitting layer is enough.
  if (iMatch.Layer) {
    bool found = false;
    for (const std::string& layer : cad.Layers) found = found || ZORHostMatchesPattern(*iMatch.Layer, layer);
    if (!found) return false;
  }
  if (iMatch.Color) {
    // Transparency counts only when the rule gave one: a rule for 255, 0, 0 without it takes both
    // an opaque and a half transparent red.
    if (!cad.HasColor || cad.Color.Red != iMatch.Color->Red || cad.Color.Green != iMatch.Color->Green ||
        cad.Color.Blue != iMatch.Color->Blue)
      return false;
    if (iMatch.ColorHasTransparency && cad.Color.Transparency != iMatch.Color->Transparency) return false;
  }
  // Name and value must fit on the same attribute; a name that fits on one and a value that fits
  // on another do not add up to a match.
  if (iMatch.Attribute) {
    bool found = false;
    for (const ZORHostCadAttribute& attribute : cad.Attributes)
      found = found || (ZORHostMatchesPattern(*iMatch.Attribute, attribute.Name) &&
                        (!iMatch.Value || ZORHostMatchesPattern(*iMatch.Value, attribute.Value)));
    if (!found) return false;
  }
  return true;
}

// The colours of the scene by group and name, and the colours made for the
// rules' styles from facts.
class ZORHostColorBook {
 public:
  // Takes stock of the names once, so the scene's colour sections must be final before the book is
  // built; later colours have to go through Make to be known. The book keeps a reference to the
  // scene, which must outlive it.
  explicit ZORHostColorBook(ZORHostScene& ioScene) : _Scene(ioScene) {
    for (const ZORHostBIColor& color : ioScene.BIColors) _Names[ZORHostStyleChoice::BI].insert(color.Key);
    for (const ZORHostOpennessContext& context : ioScene.OpennessContexts)
      for (const ZORHostOpennessColor& color : context.Colors) _Names[ZORHostStyleChoice::Openness].insert(color.Name);
    for (const ZORHostRefinementColor& color : ioScene.RefinementColors)
      _Names[ZORHostStyleChoice::Refinement].insert(color.Name);
  }

  bool Has(ZORHostStyleChoice::Group iGroup, const std::string& iName) const {
    auto names = _Names.find(iGroup);
    return names != _Names.end() && names->second.count(iName) > 0;
  }

  // Makes the colour iName of the group unless the scene has it.
  void Make(ZORHostStyleChoice::Group iGroup, const std::string& iName, const ZORHostColor* ipColor) {
    // A colour already known under the name wins over ipColor, so colours given by the rules or
    // the scene are not replaced, and objects that share a name share one colour.
    if (Has(iGroup, iName)) return;
    _Names[iGroup].insert(iName);
    ZORHostColor color = ipColor ? *ipColor : ColorForName(iName);
    // The caller keeps the Default group out, so the default branch stands for Refinement.
    switch (iGroup) {
      case ZORHostStyleChoice::BI:
        _Scene.BIColors.push_back(ZORHostBIColor{iName, color, kAllViewModes, false});
        break;
      case ZORHostStyleChoice::Openness:
        Context().Colors.push_back(ZORHostOpennessColor{iName, color, kAllViewModes});
        break;
      default:
        _Scene.RefinementColors.push_back(ZORHostRefinementColor{iName, color});
        break;
    }
  }

 private:
  // Moves on the palette only for a name that is no maturity word. The colour of such a name thus
  // depends on how many others were made before it, that is, on the order of the objects.
  ZORHostColor ColorForName(const std::string& iName) {
    const std::string word = Lower(iName);
    for (const ZORHostWordColor& entry : kMaturityWords)
      if (word == entry.Word) return entry.Color;
    return kPalette[_NextPaletteEntry++ % std::size(kPalette)];
  }

  // The openness context that the session loads first.
  ZORHostOpennessContext& Context() {
    // With workshop "Design" and workbench "Assembly" the name is
    // "Design_Assembly_PLMCompassOpennessContext"; without a workshop it is the suffix alone, even
    // if a workbench is set.
    std::string name = _Scene.HasWorkshop ? _Scene.Workshop + "_" : "";
    if (_Scene.HasWorkshop && _Scene.HasWorkbench) name += _Scene.Workbench + "_";
    name += kContextSuffix;
    for (ZORHostOpennessContext& context : _Scene.OpennessContexts)
      if (context.Name == name) return context;
    // Adding a context may move the others in memory, so the reference returned is for immediate
    // use and not to be kept.
    ZORHostOpennessContext& context = _Scene.OpennessContexts.emplace_back();
    context.Name = name;
    return context;
  }

  ZORHostScene& _Scene;
  std::unordered_map<int, std::unordered_set<std::string>> _Names;
  std::size_t _NextPaletteEntry = 0;
};

// The colour's name that a style gives the object; empty when the object
// lacks the fact that the style needs.
std::string StyleName(const ZORHostRuleStyle& iStyle, const ZORHostSceneObject& iObject) {
  // An empty result tells ZORApplyHostRules to leave the style of an earlier rule in place.
  switch (iStyle.From) {
    case ZORHostRuleStyle::Named:
      return iStyle.Name;
    case ZORHostRuleStyle::FromAttribute:
      // Here the style's Name is a pattern for attribute names. An attribute with an empty value
      // is passed over, and the next one that fits is tried.
      if (iObject.Cad)
        for (const ZORHostCadAttribute& attribute : iObject.Cad->Attributes)
          if (ZORHostMatchesPattern(iStyle.Name, attribute.Name) && !attribute.Value.empty()) return attribute.Value;
      return "";
    case ZORHostRuleStyle::FromColor: {
      if (!iObject.Cad || !iObject.Cad->HasColor) return "";
      const ZORHostColor& color = iObject.Cad->Color;
      char name[64];
      // The name is made from the colour, so objects of the same colour come to share one BI
      // colour: 255, 128, 0 gives "CAD #ff8000", and with transparency 64 "CAD #ff8000 t64".
      std::snprintf(name, sizeof name, "CAD #%02x%02x%02x", color.Red & 0xFF, color.Green & 0xFF, color.Blue & 0xFF);
      std::string text = name;
      if (color.Transparency != 0) text += " t" + std::to_string(color.Transparency);
      return text;
    }
    case ZORHostRuleStyle::FromLayer:
      // Only the first layer counts; as Layers lists the instance's own before the product's, an
      // instance's layer goes first.
      return iObject.Cad && !iObject.Cad->Layers.empty() ? "Layer " + iObject.Cad->Layers.front() : "";
  }
  return "";
}

}  // namespace

// The whole text must fit, and case matters; an empty pattern fits only an empty text.
bool ZORHostMatchesPattern(const std::string& iPattern, const std::string& iText) {
  // The classic greedy match with one back-up point: linear in practice.
  std::size_t pattern = 0, text = 0, star = std::string::npos, resume = 0;
  while (text < iText.size()) {
    if (pattern < iPattern.size() && (iPattern[pattern] == '?' || iPattern[pattern] == iText[text])) {
      ++pattern;
      ++text;
    } else if (pattern < iPattern.size() && iPattern[pattern] == '*') {
      // Lets the star take nothing at first, and notes where to come back to if the rest does not
      // fit.
      star = pattern++;
      resume = text;
    } else if (star != std::string::npos) {
      // Gives the last star one more character and tries again. For "a*bc" on "abbc", the star
      // first takes nothing and 'c' fails against the second 'b'; with the first 'b' given to the
      // star, "bc" fits the rest.
      pattern = star + 1;
      text = ++resume;
    } else {
      return false;
    }
  }
  while (pattern < iPattern.size() && iPattern[pattern] == '*') ++pattern;
  // Stars left at the end may stand for nothing; any other character left over means the text was
  // too short.
  return pattern == iPattern.size();
}

// Sets the session and six style rules for displayed objects; the other sections of the scene stay
// as they are, since their Gives flags are not set here.
ZORHostRules ZORHostDefaultRules() {
  ZORHostRules rules;
  rules.GivesSession = true;
  rules.Sections.HasWorkshop = true;
  rules.Sections.Workshop = "Design";
  rules.Sections.HasWorkbench = true;
  rules.Sections.Workbench = "Assembly";
  rules.Sections.Online = true;
  auto add = [&rules](ZORHostStyleChoice::Group iGroup, ZORHostRuleStyle::Source iFrom, const std::string& iName) {
    ZORHostRule& rule = rules.Rules.emplace_back();
    rule.Match.Displayed = true;
    rule.Style = ZORHostRuleStyle{iGroup, iFrom, iName};
  };
  // The order ranks the facts, the weakest first. An object with a layer, a CAD colour and the
  // Status "Released" ends with the refinement colour "Released"; without the attribute it takes
  // its CAD colour, and without that too its layer's colour.
  add(ZORHostStyleChoice::Openness, ZORHostRuleStyle::FromLayer, "");
  add(ZORHostStyleChoice::BI, ZORHostRuleStyle::FromColor, "");
  // Later rules win: "Maturity" over "Status" over ...
  for (const char* pAttribute : {"State", "Lifecycle", "Status", "Maturity"})
    add(ZORHostStyleChoice::Refinement, ZORHostRuleStyle::FromAttribute, pAttribute);
  return rules;
}

// Works in a fixed order: replace the sections, check the named colours, then settle each object
// over all rules, and last report the rules that matched nothing. Within an object, style,
// ghosting, selection and highlighting are settled apart, each by the last matching rule that
// speaks of it.
std::vector<std::string> ZORApplyHostRules(const ZORHostRules& iRules, ZORHostScene& ioScene) {
  const ZORHostScene& sections = iRules.Sections;
  // A section that the rules give replaces the scene's as a whole; the two are not merged, so an
  // empty list given by the rules clears the scene's.
  if (iRules.GivesName) ioScene.Name = sections.Name;
  if (iRules.GivesSession) {
    ioScene.HasWorkshop = sections.HasWorkshop;
    ioScene.Workshop = sections.Workshop;
    ioScene.HasWorkbench = sections.HasWorkbench;
    ioScene.Workbench = sections.Workbench;
    ioScene.Online = sections.Online;
    ioScene.OnlineReadings = sections.OnlineReadings;
  }
  if (iRules.GivesWindow) ioScene.Window = sections.Window;
  if (iRules.GivesFilter) ioScene.Filter = sections.Filter;
  if (iRules.GivesBIColors) ioScene.BIColors = sections.BIColors;
  if (iRules.GivesOpennessContexts) ioScene.OpennessContexts = sections.OpennessContexts;
  if (iRules.GivesPreferences) ioScene.Preferences = sections.Preferences;
  if (iRules.GivesRefinementColors) ioScene.RefinementColors = sections.RefinementColors;

  // Must come after the sections are replaced, as it records the colour names that the scene now
  // holds.
  ZORHostColorBook book(ioScene);
  // Styles that name a colour outright must find it, whereas those drawn from facts get theirs
  // made later. Checking before the loop over objects means that an unknown name throws before any
  // object is changed, though the sections are already replaced.
  for (const ZORHostRule& rule : iRules.Rules)
    if (rule.Style && rule.Style->From == ZORHostRuleStyle::Named && rule.Style->What != ZORHostStyleChoice::Default &&
        !book.Has(rule.Style->What, rule.Style->Name))
      throw ZORHostInputError(rule.StylePlace.File, rule.StylePlace.Line, rule.StylePlace.Column, rule.StylePlace.Path,
                              std::string("unknown ") + ZORHostStyleGroupName(rule.Style->What) + " colour \"" +
                                  rule.Style->Name + "\" (the rules and the product give none of that name)");

  // Of objects that share a name, emplace keeps the first, as FindObject does.
  std::unordered_map<std::string, std::size_t> positions;
  for (std::size_t position = 0; position < ioScene.Objects.size(); ++position)
    positions.emplace(ioScene.Objects[position].Name, position);
  std::unordered_set<std::string> highlighted(ioScene.Highlighted.begin(), ioScene.Highlighted.end());
  std::vector<bool> matched(iRules.Rules.size(), false);
  for (ZORHostSceneObject& object : ioScene.Objects) {
    std::optional<ZORHostStyleChoice> style;
    // The colour of a style from the CAD colour.
    bool fromColor = false;
    // Unset means that no matching rule spoke of it, which differs from an explicit false: a later
    // false overrules an earlier true.
    std::optional<bool> ghosted, selected, highlight;
    for (std::size_t index = 0; index < iRules.Rules.size(); ++index) {
      const ZORHostRule& rule = iRules.Rules[index];
      if (!Matches(rule.Match, object)) continue;
      // Noted even if the style then finds no fact to use, so the warning below is about the match
      // alone.
      matched[index] = true;
      if (rule.Style) {
        std::string name = rule.Style->What == ZORHostStyleChoice::Default ? "" : StyleName(*rule.Style, object);
        if (rule.Style->What == ZORHostStyleChoice::Default || !name.empty()) {
          // A name drawn from the CAD colour is non-empty only when the object has Cad with a
          // colour, which is why Cad can be read without a check when the colour is made.
          style = ZORHostStyleChoice{rule.Style->What, name};
          fromColor = rule.Style->From == ZORHostRuleStyle::FromColor;
        }
      }
      if (rule.Ghosted) ghosted = rule.Ghosted;
      if (rule.Selected) selected = rule.Selected;
      if (rule.Highlighted) highlight = rule.Highlighted;
    }
    // Only the colours that objects show are made.
    if (style && style->What != ZORHostStyleChoice::Default)
      book.Make(style->What, style->Name, fromColor ? &object.Cad->Color : nullptr);
    if (style) object.Style = *style;
    // Ghosting is part of what an object answers as a compass 3D object, so ghosting one turns
    // Compass3D on; an explicit false clears Ghosted and leaves Compass3D alone.
    if (ghosted) {
      object.Ghosted = *ghosted;
      if (*ghosted) object.Compass3D = true;
    }
    // Adds to the paths already in Selection; an explicit false only cancels an earlier rule and
    // removes no path.
    if (selected && *selected) {
      std::vector<std::string> path;
      // Climbs by parent name up to a top object, or to a parent that is not found. The steps are
      // gathered from the bottom, say "Bolt", "Deck", "Ship", and stored reversed, as a path runs
      // from the top down.
      for (const ZORHostSceneObject* pStep = &object; pStep;) {
        path.push_back(pStep->Name);
        auto parent = pStep->Parent.empty() ? positions.end() : positions.find(pStep->Parent);
        pStep = parent == positions.end() ? nullptr : &ioScene.Objects[parent->second];
      }
      ioScene.Selection.emplace_back(path.rbegin(), path.rend());
    }
    // The set mirrors the list, so a name already highlighted is not added twice, while the list
    // keeps its order.
    if (highlight && *highlight && highlighted.insert(object.Name).second) ioScene.Highlighted.push_back(object.Name);
  }

  std::vector<std::string> warnings;
  // A rule whose place names no file is not reported, since the warning would have nowhere to
  // point.
  for (std::size_t index = 0; index < iRules.Rules.size(); ++index)
    if (!matched[index] && !iRules.Rules[index].Place.File.empty())
      warnings.push_back(PlaceText(iRules.Rules[index].Place, "the rule matches no object"));
  return warnings;
}
