// ZORHostRules.h
//
// How the facts of a CAD product become the compass's inputs: the sections
// of the scene that the rules give (session, window, filter, colours,
// preferences), and a list of rules, each choosing objects by name, product,
// kind, layer, colour or attribute and giving them a style, ghosting them,
// selecting or highlighting them (docs/cad.md):
//
//   ZORHostRules rules = ZORReadHostRulesFile("rules.json", ZORHostDefaultRules());
//   std::vector<std::string> warnings = ZORApplyHostRules(rules, product.Scene);
//
// Rules are applied in order to every object: for the style and each flag,
// the last rule that matches the object and can give it wins. A style
// "from" a fact (an attribute's value, the CAD colour, the first layer)
// names a colour after the fact, which is made when the sections do not
// hold it: from the CAD colour itself, else from a fixed palette (words of
// maturity such as Released, In Work, Obsolete take green, yellow, red).
// A rule of a file that matches no object gives a warning. Plain data; the
// scene is changed in place, in time linear in objects times rules.
#ifndef ZORHostRules_H
#define ZORHostRules_H

#include <optional>
#include <string>
#include <vector>

#include "scene/model/ZORHostScene.h"

// Where a rule's value stands in its file, for its warning or error; an
// empty File for a default rule.
struct ZORHostRulePlace {
  std::string File;
  int Line = 0;
  int Column = 0;
  std::string Path;
};

// What an object must show for a rule to match it: every test given.
// Patterns take * (any text) and ? (one character).
struct ZORHostRuleMatch {
  std::optional<std::string> Name;
  std::optional<std::string> Product;
  std::optional<ZORHostObjectKind> Kind;
  std::optional<bool> Displayed;
  // One of the object's layers matches.
  std::optional<std::string> Layer;
  // The CAD colour's red, green and blue (and its transparency when
  // ColorHasTransparency).
  std::optional<ZORHostColor> Color;
  bool ColorHasTransparency = false;
  // The object has the attribute (a pattern on its name), with a value that
  // matches Value when given.
  std::optional<std::string> Attribute;
  std::optional<std::string> Value;

  bool operator==(const ZORHostRuleMatch&) const = default;
};

struct ZORHostRuleStyle {
  ZORHostStyleChoice::Group What = ZORHostStyleChoice::Default;
  // The colour named, or named after a fact of the object.
  enum Source { Named, FromAttribute, FromColor, FromLayer };
  Source From = Named;
  // The colour's name (Named), or the attribute's name (FromAttribute).
  std::string Name;

  bool operator==(const ZORHostRuleStyle&) const = default;
};

struct ZORHostRule {
  ZORHostRuleMatch Match;
  std::optional<ZORHostRuleStyle> Style;
  std::optional<bool> Ghosted;
  std::optional<bool> Selected;
  std::optional<bool> Highlighted;
  ZORHostRulePlace Place;
  // Of the style's value, for a colour that no section holds.
  ZORHostRulePlace StylePlace;
};

struct ZORHostRules {
  // The sections that the rules give, in a scene of no objects; only those
  // whose flag is set replace the product's.
  ZORHostScene Sections;
  bool GivesName = false;
  bool GivesSession = false;
  bool GivesWindow = false;
  bool GivesFilter = false;
  bool GivesBIColors = false;
  bool GivesOpennessContexts = false;
  bool GivesPreferences = false;
  bool GivesRefinementColors = false;
  std::vector<ZORHostRule> Rules;
};

// The rules of a CAD product without a rules file: the session "Design",
// "Assembly", online; the openness colour of the first layer, over it the BI
// colour of the CAD colour, over it the refinement colour of the value of a
// "Maturity" (else "Status", "Lifecycle", "State") attribute.
ZORHostRules ZORHostDefaultRules();

// Applies the rules to the scene; answers the warnings. A named colour that
// neither the rules nor the scene hold throws a ZORHostInputError at the
// rule's style.
std::vector<std::string> ZORApplyHostRules(const ZORHostRules& iRules, ZORHostScene& ioScene);

// Whether iText matches iPattern (* any text, ? one character).
bool ZORHostMatchesPattern(const std::string& iPattern, const std::string& iText);

#endif
