// The page's data block, made from real runs of the built-in scene and of
// scenes changed from it: why an object has no colour, in the run's own
// words; which calls took each object; the sets; and text from the scene
// that would end the page's script element, escaped.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "outputs/page/ZORHostPageData.h"
#include "run/ZORHostRun.h"
#include "scene/builtin/ZORHostBuiltInScene.h"

namespace {

using ZORJson = nlohmann::ordered_json;

// Runs the host's steps in this process on the built-in scene or a changed copy, and checks the
// JSON written from the results. Each test goes through one helper, which returns the raw text as
// well as the parsed data, so that both escaping and values can be checked. Tests look objects up
// by name, while sets and parents in the data refer to them by position in the objects array, so
// several checks translate between the two. The reasons for a missing colour are table-driven; the
// calls, the sets and the escaping have tests of their own.
struct ZORPageRun {
  std::string Text;
  ZORJson Data;
};

// An empty iSteps keeps the default steps of the options; it does not ask for a run without steps.
ZORPageRun PageData(const ZORHostScene& iScene, const std::vector<std::string>& iSteps = {}) {
  ZORHostRunOptions options;
  if (!iSteps.empty()) options.Steps = iSteps;
  ZORHostResults results = ZORRunHost(iScene, "test", options);
  std::ostringstream out;
  ZORHostWritePageData(iScene, results, out);
  // Parsing throws on malformed JSON, so a test that gets a result back knows the block is well
  // formed.
  return {out.str(), ZORJson::parse(out.str())};
}

// Returns a reference into iData, which must outlive it. The first object with the name wins, and
// an unknown name throws, so a misspelt case fails instead of comparing against nothing.
const ZORJson& ObjectNamed(const ZORJson& iData, const std::string& iName) {
  for (const ZORJson& object : iData["objects"])
    if (object["name"] == iName) return object;
  throw std::runtime_error("no object " + iName);
}

// A reason on the object itself comes first and applies whatever the view mode; the style row is
// read only when that one is null. An empty result means either that the row has a null reason or
// that no row has this view mode.
std::string Why(const ZORJson& iObject, int iViewMode) {
  if (!iObject["why"].is_null()) return iObject["why"];
  for (const ZORJson& style : iObject["styles"])
    if (style["viewMode"] == iViewMode) return style["why"].is_null() ? "" : style["why"].get<std::string>();
  return "";
}

struct ZORReasonCase {
  const char* Title;
  // May be nullptr, which leaves the built-in scene unchanged; the test checks for it because
  // calling an empty std::function throws.
  std::function<void(ZORHostScene&)> Change;
  std::vector<std::string> Steps;
  const char* Object;
  int ViewMode;
  // Fragments the reason holds, in order; none: the object shows a colour.
  std::vector<std::string> Fragments;
};

class ZORHostColourReasonTest : public ::testing::TestWithParam<ZORReasonCase> {};

TEST_P(ZORHostColourReasonTest, SaysWhyInTheRunsWords) {
  const ZORReasonCase& reason = GetParam();
  ZORHostScene scene = ZORHostBuiltInScene();
  if (reason.Change) reason.Change(scene);
  ZORPageRun run = PageData(scene, reason.Steps);
  std::string why = Why(ObjectNamed(run.Data, reason.Object), reason.ViewMode);
  // The loop below does nothing without fragments, so this is the whole check for an object that
  // shows its colour.
  if (reason.Fragments.empty()) {
    EXPECT_EQ("", why);
  }
  std::size_t from = 0;
  // Each search starts where the last match ended, so the fragments must appear in this order and
  // may not overlap, while the text between them is free.
  for (const std::string& fragment : reason.Fragments) {
    std::size_t at = why.find(fragment, from);
    ASSERT_NE(std::string::npos, at) << "\"" << fragment << "\" in \"" << why << "\"";
    from = at + fragment.size();
  }
}

// The titles become part of the test names, so they must be unique and hold only letters, digits
// and underscores. Fragments stop before details that may change: one ends at
// "ZORPLMCompShadingUtilities.cpp:" ahead of the line number, another at "0x" ahead of the colour
// value.
INSTANTIATE_TEST_SUITE_P(
    Cases, ZORHostColourReasonTest,
    ::testing::Values(
        ZORReasonCase{"Styled", nullptr, {}, "Stem", 0, {}},
        ZORReasonCase{"NoWorkshop",
                      [](ZORHostScene& ioScene) { ioScene.HasWorkshop = false; },
                      {},
                      "Deck plate",
                      0,
                      {"Its colour, refinement Released, has no style in the view mode",
                       "BuildPLMRenderingStylesForRefinement returned E_FAIL (0x80004005)",
                       "Check_TRUE_Failed__: S_OK==RC (ZORPLMCompShadingUtilities.cpp:", "no workshop is current",
                       "asked for the default style 0", "Style 0 is not in the view mode's style table"}},
        ZORReasonCase{"NoStylesStep", nullptr, {"selection", "shading"}, "Stem", 1, {"the styles step did not run"}},
        ZORReasonCase{"ColourWithoutStyleInTheViewMode",
                      nullptr,
                      {},
                      "Brake disc",
                      0,
                      {"Its colour, BI BI_Obsolete, has no style in the view mode",
                       "no style of the view mode is made for that colour", "Style 0 (default) has no material"}},
        ZORReasonCase{"PlainRepresentation",
                      nullptr,
                      {},
                      "Kickstand",
                      2,
                      {"a plain one, which takes no rendering style", "2D representation shows the edge colour 0x"}},
        ZORReasonCase{"DefaultColour",
                      nullptr,
                      {},
                      "Deck",
                      3,
                      {"gives it no BI, openness or refinement colour", "Style 0 (default) has no material"}},
        ZORReasonCase{"NotDisplayed", nullptr, {}, "Drawings", 0, {"It is not displayed"}},
        ZORReasonCase{"NotShaded", nullptr, {"selection", "styles"}, "Stem", 0, {"The shading step did not run"}}),
    [](const ::testing::TestParamInfo<ZORReasonCase>& iInfo) { return std::string(iInfo.param.Title); });

// The calls whose list held the object.
std::vector<std::string> CallsOf(const ZORJson& iData, const std::string& iName) {
  // The sets hold positions, not names, so the name is turned into its position first. The loop
  // runs to the end, so the last of several objects with the same name would count.
  int number = -1;
  for (std::size_t k = 0; k < iData["objects"].size(); ++k)
    if (iData["objects"][k]["name"] == iName) number = static_cast<int>(k);
  std::vector<std::string> calls;
  for (const ZORJson& call : iData["calls"]) {
    // A null "took" marks a call that was given no list of objects.
    if (call["took"].is_null()) continue;
    // "selectionPath" means a single path, picked by the call's "path" index; any other value is
    // itself the key of a set.
    const ZORJson& set = call["took"] == "selectionPath"
                             ? iData["sets"]["selectionPaths"][call["path"].get<std::size_t>()]
                             : iData["sets"][call["took"].get<std::string>()];
    // Only the part of the operation after "::" is kept, so the operation has to contain one. A
    // call is added once however often its set holds the object.
    if (std::find(set.begin(), set.end(), number) != set.end())
      calls.push_back(call["operation"].get<std::string>().substr(call["operation"].get<std::string>().find("::") + 2));
  }
  return calls;
}

TEST(ZORHostPageCallsTest, EachCallNamesTheListItTook) {
  ZORPageRun run = PageData(ZORHostBuiltInScene());
  // The lists are compared whole, so this fixes the order and the repeats: four builds, four
  // resets, then one reset for refinement. Both objects checked below share these nine calls.
  const std::vector<std::string> shading = {"BuildShadingRepresentationForRefinement",
                                            "BuildShadingRepresentationForRefinement",
                                            "BuildShadingRepresentationForRefinement",
                                            "BuildShadingRepresentationForRefinement",
                                            "ResetShadingRepresentation",
                                            "ResetShadingRepresentation",
                                            "ResetShadingRepresentation",
                                            "ResetShadingRepresentation",
                                            "ResetShadingRepresentationForRefinement"};
  // Stem: on a selection path, kept by the filter, displayed, not ghosted.
  std::vector<std::string> stem = {"FilterSelectionList", "NoFilterSelectionList", "BuildFilteredPathElementList",
                                   "BuildFilteredPathElementListFromClassId", "CloneFilteredPathElementList"};
  // The full list for this object is 5 filter calls, the 9 shading calls and 3 later ones, 17 in
  // all.
  stem.insert(stem.end(), shading.begin(), shading.end());
  stem.insert(stem.end(),
              {"FilterGhostedGeometryForShading", "FilterTerminalGeometryForShading", "BuildRepPathFromSelection"});
  EXPECT_EQ(stem, CallsOf(run.Data, "Stem"));
  // Brake disc: displayed and ghosted, so the terminal filter never saw it.
  std::vector<std::string> disc = shading;
  disc.push_back("FilterGhostedGeometryForShading");
  EXPECT_EQ(disc, CallsOf(run.Data, "Brake disc"));
  // Handlebar: highlighted, so saved and restored around the simulation.
  std::vector<std::string> handlebar = CallsOf(run.Data, "Handlebar");
  // Only the presence of the two calls is checked here, not their place or number.
  for (const char* simulation : {"SaveCurrentHSOList", "RestoreHSOList"})
    EXPECT_NE(handlebar.end(), std::find(handlebar.begin(), handlebar.end(), simulation)) << simulation;
  // No call took the styles' objects: the style building takes colours.
  for (const ZORJson& call : run.Data["calls"])
    if (call["step"] == "styles") {
      EXPECT_TRUE(call["took"].is_null());
    }
}

TEST(ZORHostPageCallsTest, TheDumpTakesTheSelectionPathsOneByOne) {
  // Has to be set before the run; it is removed straight after, so that later tests in the same
  // process do not run with it.
  setenv("PLMCOMPASS_DEBUG", "1", 1);
  ZORPageRun run = PageData(ZORHostBuiltInScene());
  unsetenv("PLMCOMPASS_DEBUG");
  std::vector<int> paths;
  for (const ZORJson& call : run.Data["calls"])
    if (call["step"] == "dump") {
      EXPECT_EQ("selectionPath", call["took"]);
      paths.push_back(call["path"]);
    }
  // Equal sizes and paths[k] == k together mean that each selection path is dumped exactly once
  // and in order; three paths would have to give 0, 1, 2.
  ASSERT_EQ(run.Data["sets"]["selectionPaths"].size(), paths.size());
  for (std::size_t k = 0; k < paths.size(); ++k) EXPECT_EQ(static_cast<int>(k), paths[k]);
}

TEST(ZORHostPageSetsTest, SetsAreObjectNumbersOnceEach) {
  ZORPageRun run = PageData(ZORHostBuiltInScene());
  // Turns the numbers of a set back into names in their stored order, so the comparisons below fix
  // the order as well as the members.
  auto names = [&run](const char* iSet) {
    std::vector<std::string> result;
    for (int number : run.Data["sets"][iSet]) result.push_back(run.Data["objects"][number]["name"]);
    return result;
  };
  // "Deck plate" is picked on two paths.
  EXPECT_EQ(
      (std::vector<std::string>{"Deck plate", "Stem", "Handlebar", "Hub motor", "Assembly drawing", "Battery pack"}),
      names("selected"));
  // Not simply a part of the selected set: "Front wheel" is here without being selected, "Hub
  // motor" was selected but is absent, and "Stem" moves from second place to last.
  EXPECT_EQ((std::vector<std::string>{"Battery pack", "Deck plate", "Front wheel", "Handlebar", "Stem"}),
            names("kept"));
  EXPECT_EQ((std::vector<std::string>{"Handlebar", "Brake lever", "Cell module"}), names("highlighted"));
  EXPECT_EQ(true, ObjectNamed(run.Data, "Brake disc")["ghosted"]);
  EXPECT_EQ(false, ObjectNamed(run.Data, "Stem")["ghosted"]);
  EXPECT_EQ(nullptr, run.Data["objects"][0]["parent"]);
  // The parent is a position too, so it takes a second lookup to reach the name; the first object,
  // checked above, has null instead.
  EXPECT_EQ("Scooter", run.Data["objects"][ObjectNamed(run.Data, "Deck")["parent"].get<int>()]["name"]);
}

TEST(ZORHostPageMarkupTest, SceneTextCannotEndTheScriptElement) {
  ZORHostScene scene = ZORHostBuiltInScene();
  const std::string name = "Stem </script><!-- <script>";
  for (ZORHostSceneObject& object : scene.Objects) {
    // The scene links its objects by name, so the new name must also replace the old one in the
    // children lists and the selection paths, or those links would point to an object that no
    // longer exists.
    if (object.Name == "Stem") object.Name = name;
    for (std::string& child : object.Children)
      if (child == "Stem") child = name;
  }
  for (std::vector<std::string>& path : scene.Selection)
    for (std::string& step : path)
      if (step == "Stem") step = name;
  // In capitals because HTML matches tag names without regard to case, so this would end the
  // script element as well.
  scene.Name = "</SCRIPT>";
  ZORPageRun run = PageData(scene);
  // Checked on the raw text, since parsing undoes the escapes. With no "<" anywhere, neither an
  // end tag nor a comment opening can occur in the block, whichever field the text came from.
  EXPECT_EQ(std::string::npos, run.Text.find('<'));
  // The parsed name equals the original, so the escaping changes only how the text is written and
  // not its value.
  EXPECT_EQ(name, ObjectNamed(run.Data, name)["name"]);
  EXPECT_EQ("</SCRIPT>", run.Data["scene"]["name"]);
}

}  // namespace
