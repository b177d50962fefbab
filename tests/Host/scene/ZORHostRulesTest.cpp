// The rules of a CAD product driven directly: patterns, which rule wins,
// the colours made from facts, selection, highlighting and ghosting, the
// default rules, the rules file's faults at their places, and rules on a
// scene without CAD facts.
#include <gtest/gtest.h>

#include "common/ZORHostInputError.h"
#include "scene/json/ZORHostSceneReader.h"
#include "scene/rules/ZORHostRules.h"
#include "scene/rules/ZORHostRulesReader.h"

namespace {

// A small product as the CAD readers give it: facts, no compass colours.
const char* const _Product = R"json({
  "name": "Bench",
  "objects": [
    {"name": "Bench", "children": ["Leg", "Leg (2)", "Top", "Screw"], "cad": {"path": "0:1:1:1.", "product": "Bench"}},
    {"name": "Leg", "visu": "bag", "compass3D": true,
     "cad": {"path": "0:1:1:1./0:1:1:1:1.", "product": "Leg", "color": [200, 120, 40, 0], "layers": ["Wood"],
             "attributes": {"Maturity": "Released", "Status": "In Work"}}},
    {"name": "Leg (2)", "visu": "bag", "compass3D": true,
     "cad": {"path": "0:1:1:1./0:1:1:1:2.", "product": "Leg", "color": [200, 120, 40, 0], "layers": ["Wood"],
             "attributes": {"Maturity": "Released", "Status": "In Work"}}},
    {"name": "Top", "visu": "bag", "compass3D": true,
     "cad": {"path": "0:1:1:1./0:1:1:1:3.", "product": "Top", "color": [90, 90, 90, 128], "layers": ["Glass", "Wood"],
             "attributes": {"Status": "Draft"}}},
    {"name": "Screw", "visu": "bag", "compass3D": true,
     "cad": {"path": "0:1:1:1./0:1:1:1:4.", "product": "Screw", "layers": ["Steel"]}}
  ]
})json";

// Parses the text anew on each call, because applying rules changes the scene and a shared one
// would carry styles from test to test.
ZORHostScene Product() { return ZORParseHostScene(_Product, "bench.json"); }

// The name must be one of the scene's objects, since the result of the search is used without a
// check. The style is returned as a copy.
ZORHostStyleChoice StyleOf(const ZORHostScene& iScene, const char* iName) { return iScene.FindObject(iName)->Style; }

TEST(ZORHostRulesTest, PatternsTakeAnyTextAndOneCharacter) {
  struct Case {
    const char* Pattern;
    const char* Text;
    bool Matches;
  };
  // A pattern must cover the whole text: "*a*b*c" takes "xaybzc" but fails on "xaybzcd", where the
  // d is left over. "a*a*a" needs three letters a of its own, so "aa" is too short, while in
  // "aaaa" one star takes the spare letter. Brackets are plain characters, and upper and lower
  // case differ.
  const Case cases[] = {{"", "", true},
                        {"", "a", false},
                        {"*", "", true},
                        {"*", "anything", true},
                        {"Leg", "Leg", true},
                        {"Leg", "Leg (2)", false},
                        {"Leg*", "Leg (2)", true},
                        {"L?g", "Lag", true},
                        {"L?g", "Lg", false},
                        {"*(?)", "Leg (2)", true},
                        {"*a*b*c", "xaybzc", true},
                        {"*a*b*c", "xaybzcd", false},
                        {"a*a*a", "aaaa", true},
                        {"a*a*a", "aa", false},
                        {"leg", "Leg", false}};
  for (const Case& testCase : cases)
    EXPECT_EQ(testCase.Matches, ZORHostMatchesPattern(testCase.Pattern, testCase.Text))
        << testCase.Pattern << " on " << testCase.Text;
}

TEST(ZORHostRulesTest, DefaultsTakeMaturityOverColourOverLayer) {
  ZORHostScene scene = Product();
  // The returned list holds the warnings, so an empty one means that no rule had anything to
  // report.
  EXPECT_TRUE(ZORApplyHostRules(ZORHostDefaultRules(), scene).empty());
  EXPECT_TRUE(scene.HasWorkshop && scene.Workshop == "Design" && scene.HasWorkbench && scene.Workbench == "Assembly");
  // Maturity over Status; Status where there is no Maturity; then the CAD
  // colour; then the first layer; the product has no shape to shade.
  EXPECT_EQ((ZORHostStyleChoice{ZORHostStyleChoice::Refinement, "Released"}), StyleOf(scene, "Leg"));
  // The top has a Status, a CAD colour and two layers, so this one object shows that Status wins
  // over both of the others.
  EXPECT_EQ((ZORHostStyleChoice{ZORHostStyleChoice::Refinement, "Draft"}), StyleOf(scene, "Top"));
  // The screw has neither attributes nor a colour, which leaves its layer as the last fact to use.
  EXPECT_EQ((ZORHostStyleChoice{ZORHostStyleChoice::Openness, "Layer Steel"}), StyleOf(scene, "Screw"));
  EXPECT_EQ((ZORHostStyleChoice{}), StyleOf(scene, "Bench"));
  // Only the colours shown are made: words of maturity take their colour.
  EXPECT_EQ((std::vector<ZORHostRefinementColor>{{"Released", {46, 139, 87, 0}}, {"Draft", {255, 215, 0, 0}}}),
            scene.RefinementColors);
  // Both objects with a CAD colour and their twin already took a maturity colour, so no BI colour
  // was needed.
  EXPECT_TRUE(scene.BIColors.empty());
  ASSERT_EQ(1u, scene.OpennessContexts.size());
  EXPECT_EQ("Design_Assembly_PLMCompassOpennessContext", scene.OpennessContexts[0].Name);
  // Wood and Glass are layers of the product too, but their objects are styled by maturity, so no
  // colour is made for them.
  ASSERT_EQ(1u, scene.OpennessContexts[0].Colors.size());
  EXPECT_EQ("Layer Steel", scene.OpennessContexts[0].Colors[0].Name);
  EXPECT_EQ((std::vector<int>{0, 1, 2, 3}), scene.OpennessContexts[0].Colors[0].ViewModes);
}

TEST(ZORHostRulesTest, LastMatchingRuleWinsAndFactsNameTheirColours) {
  // The rules are applied in order. Both legs take BI_Wood from the first. The top takes it as
  // well and then loses it to the second, whose three components match although the CAD colour has
  // a transparency of 128. "Stat*" with "In *" fits the legs' Status "In Work" but not the top's
  // "Draft". The fifth rule takes the highlight back from "Leg (2)".
  ZORHostRules rules = ZORParseHostRules(R"json({
    "biColors": [{"key": "BI_Wood", "rgba": [150, 100, 50, 0]}],
    "rules": [
      {"match": {"layer": "Wood"}, "style": {"bi": "BI_Wood"}},
      {"match": {"color": [90, 90, 90]}, "style": {"bi": {"fromColor": true}}, "ghosted": true},
      {"match": {"product": "Screw"}, "style": {"refinement": {"fromAttribute": "Maturity"}}},
      {"match": {"kind": "part", "attribute": "Stat*", "value": "In *"}, "selected": true, "highlighted": true},
      {"match": {"name": "Leg (2)"}, "highlighted": false},
      {"match": {"displayed": false}, "style": {"openness": {"fromLayer": true}}}
    ]
  })json",
                                         "rules.json", ZORHostRules{});
  ZORHostScene scene = Product();
  std::vector<std::string> warnings = ZORApplyHostRules(rules, scene);
  // Every rule matched: the last one the product, which has no layer to
  // name a colour after, so it keeps its style.
  EXPECT_TRUE(warnings.empty());
  EXPECT_EQ((ZORHostStyleChoice{ZORHostStyleChoice::BI, "BI_Wood"}), StyleOf(scene, "Leg"));
  // The colour rule comes later; its colour is made from the CAD colour.
  EXPECT_EQ((ZORHostStyleChoice{ZORHostStyleChoice::BI, "CAD #5a5a5a t128"}), StyleOf(scene, "Top"));
  // Set by the same rule that gave the top its colour: one rule may change several things at once.
  EXPECT_TRUE(scene.FindObject("Top")->Ghosted);
  EXPECT_FALSE(scene.FindObject("Leg")->Ghosted);
  // The screw has no Maturity: the rule cannot give it a style.
  EXPECT_EQ((ZORHostStyleChoice{}), StyleOf(scene, "Screw"));
  EXPECT_EQ((ZORHostStyleChoice{}), StyleOf(scene, "Bench"));
  // The colour given in the file comes first, the one made from a fact after it. Its key is built
  // from the components: 90 is 5a in hexadecimal, three times, and t128 is the transparency.
  EXPECT_EQ((std::vector<ZORHostBIColor>{{"BI_Wood", {150, 100, 50, 0}, {0, 1, 2, 3}, false},
                                         {"CAD #5a5a5a t128", {90, 90, 90, 128}, {0, 1, 2, 3}, false}}),
            scene.BIColors);
  // A selection is kept as the path from the top object down, so each leg is listed with Bench
  // before it.
  EXPECT_EQ((std::vector<std::vector<std::string>>{{"Bench", "Leg"}, {"Bench", "Leg (2)"}}), scene.Selection);
  // "Leg (2)" is selected but not highlighted: a later rule overrides just the fields that it
  // gives.
  EXPECT_EQ((std::vector<std::string>{"Leg"}), scene.Highlighted);
  // The sections not given keep the product's.
  EXPECT_FALSE(scene.HasWorkshop);
}

// A rule without a match is a warning and not an error; the other rules still apply. The first
// rule matches the wood parts and changes nothing, yet it is not reported, since matching is what
// counts.
TEST(ZORHostRulesTest, RuleThatMatchesNoObjectIsNamed) {
  // The last argument supplies what the file leaves out, here the default rules, while other tests
  // pass an empty set to see the file's content alone.
  ZORHostRules rules = ZORParseHostRules(
      "{\"rules\": [\n  {\"match\": {\"layer\": \"Wood\"}},\n  {\"match\": {\"name\": \"Seat\"}, \"ghosted\": "
      "true}\n]}",
      "rules.json", ZORHostDefaultRules());
  ZORHostScene scene = Product();
  EXPECT_EQ((std::vector<std::string>{"rules.json:3:3: at /rules/1: the rule matches no object"}),
            ZORApplyHostRules(rules, scene));
  // The file's rules replace the defaults; its missing sections keep them.
  EXPECT_EQ((ZORHostStyleChoice{}), StyleOf(scene, "Leg"));
  // The product names no workshop and neither does the file, so this value can only come from the
  // defaults.
  EXPECT_EQ("Design", scene.Workshop);
}

// Without CAD facts the kind still follows from the scene: B, displayed and without children, is
// matched as a part. A pattern of "*" on the layer does not match an object that has no layer at
// all.
TEST(ZORHostRulesTest, RulesOnASceneWithoutCadFactsMatchByNameAndKind) {
  ZORHostScene scene = ZORParseHostScene(
      R"({"objects": [{"name": "A", "children": ["B"]}, {"name": "B", "visu": "bag"}],
          "biColors": [{"key": "K", "rgba": [1, 2, 3, 4]}]})",
      "scene.json");
  // The second line's indentation is part of the raw string and counts in the expected place 2:72:
  // ten blanks and then the text up to the second rule's brace. Indenting it differently moves
  // that column.
  ZORHostRules rules = ZORParseHostRules(
      R"({"window": {"styleNotifications": true},
          "rules": [{"match": {"kind": "part"}, "style": {"bi": "K"}}, {"match": {"layer": "*"}, "ghosted": true}]})",
      "rules.json", ZORHostRules{});
  EXPECT_EQ((std::vector<std::string>{"rules.json:2:72: at /rules/1: the rule matches no object"}),
            ZORApplyHostRules(rules, scene));
  EXPECT_EQ((ZORHostStyleChoice{ZORHostStyleChoice::BI, "K"}), scene.FindObject("B")->Style);
  EXPECT_TRUE(scene.Window.StyleNotifications);
  // The rule names the scene's own colour K, so the list must keep its one entry and not gain a
  // copy.
  EXPECT_EQ(1u, scene.BIColors.size());
}

// Calls the parser directly, so the expected texts lack the program's "compass-host: error: " in
// front.
TEST(ZORHostRulesTest, FaultsOfARulesFileNameTheirPlace) {
  struct Case {
    const char* Name;
    const char* Text;
    const char* Error;
  };
  // A fault of one value is placed at that value, such as the 300 at column 39. Where the fields
  // together are wrong, as in "two colours", the place is the object around them, the brace at
  // column 22. The session rows put the same fault before and after the rules, and the second has
  // a line break between, so both line and column must survive the blanking.
  const Case cases[] = {
      {"syntax", "{\"rules\": [}",
       "rules.json:1:12: syntax error while parsing value - unexpected '}'; expected '[', '{', or a literal"},
      {"not an object", "[]", "rules.json:1:1: at /: expected an object, got an array"},
      {"field twice", "{\"rules\": [], \"rules\": []}", "rules.json:1:15: at /rules: field \"rules\" is given twice"},
      {"objects are the product's", "{\"objects\": []}",
       "rules.json:1:2: at /objects: unknown field \"objects\" (known fields: name, session, window, filter, biColors, "
       "opennessContexts, preferences, refinementColors, rules)"},
      // A fault of a scene section, after the rules that are blanked out for
      // the scene reader: its place is the file's.
      {"scene section after the rules", "{\"rules\": [{\"ghosted\": true}],\n \"session\": {\"online\": 3}}",
       "rules.json:2:24: at /session/online: expected true or false, got the number 3"},
      {"scene section before the rules", "{\"session\": {\"online\": 3}, \"rules\": []}",
       "rules.json:1:24: at /session/online: expected true or false, got the number 3"},
      {"rules not an array", "{\"rules\": {}}", "rules.json:1:11: at /rules: expected an array, got an object"},
      {"unknown rule field", "{\"rules\": [{\"colour\": 1}]}",
       "rules.json:1:13: at /rules/0/colour: unknown field \"colour\" (known fields: match, style, ghosted, selected, "
       "highlighted)"},
      {"unknown kind", "{\"rules\": [{\"match\": {\"kind\": \"body\"}}]}",
       "rules.json:1:31: at /rules/0/match/kind: expected one of \"product\", \"assembly\", \"part\", got \"body\""},
      {"colour component", "{\"rules\": [{\"match\": {\"color\": [1, 2, 300]}}]}",
       "rules.json:1:39: at /rules/0/match/color/2: a colour component is an integer from 0 to 255: got the number "
       "300"},
      {"colour of two", "{\"rules\": [{\"match\": {\"color\": [1, 2]}}]}",
       "rules.json:1:32: at /rules/0/match/color: expected 3 or 4 colour components (red, green, blue[, "
       "transparency]), got 2"},
      {"value without attribute", "{\"rules\": [{\"match\": {\"value\": \"x\"}}]}",
       "rules.json:1:32: at /rules/0/match/value: a value is matched on an attribute: \"attribute\" is missing"},
      {"two colours", "{\"rules\": [{\"style\": {\"bi\": \"A\", \"openness\": \"B\"}}]}",
       "rules.json:1:22: at /rules/0/style: a style names exactly one colour: \"bi\", \"openness\" or \"refinement\", "
       "got 2 fields"},
      {"from a fact turned off", "{\"rules\": [{\"style\": {\"bi\": {\"fromColor\": false}}}]}",
       "rules.json:1:43: at /rules/0/style/bi/fromColor: expected true"},
      {"flag not a boolean", "{\"rules\": [{\"selected\": \"yes\"}]}",
       "rules.json:1:25: at /rules/0/selected: expected true or false, got the string \"yes\""},
  };
  for (const Case& testCase : cases) {
    SCOPED_TRACE(testCase.Name);
    try {
      // The result is dropped, because each text here has to make the call throw.
      ZORParseHostRules(testCase.Text, "rules.json", ZORHostRules{});
      // Reached only when the parser accepted the text; without this line a fault that went
      // unnoticed would let the case pass.
      ADD_FAILURE() << "no error";
    } catch (const ZORHostInputError& iError) {
      // Compares the full message, so the place, the path and the wording are all fixed by the
      // table.
      EXPECT_EQ(testCase.Error, std::string(iError.what()));
    }
  }
}

}  // namespace
