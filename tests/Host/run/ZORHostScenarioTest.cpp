// Scenes that take the library down its other roads, checked through the
// JSON results of the built program: the online/offline switch that makes
// the openness context be replaced rather than added, styles sent as model
// notifications, a window without compass viewer, colour components
// outside 0 to 255, a session without current workshop.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/ZORHostProcess.h"

namespace {

using ZORJson = nlohmann::ordered_json;

class ZORHostScenarioTest : public ::testing::Test {
 protected:
  // Runs the host on the scene and answers its JSON results.
  ZORJson Run(const ZORJson& iScene, std::vector<std::string> iArguments = {}) {
    _Directory.Write("scene.json", iScene.dump(2));
    iArguments.insert(iArguments.begin(), "--json");
    iArguments.push_back("scene.json");
    ZORHostProcessResult run = ZORRunCompassHost(iArguments, _Directory.GetPath());
    EXPECT_EQ(0, run.ExitStatus) << run.Err;
    EXPECT_EQ("", run.Err);
    return ZORJson::parse(run.Out);
  }

  static const ZORJson& CallOf(const ZORJson& iResults, const std::string& iOperation, std::size_t iNth = 0) {
    static const ZORJson _None;
    for (const ZORJson& call : iResults["calls"])
      if (call["operation"] == iOperation && iNth-- == 0) return call;
    ADD_FAILURE() << "no call of " << iOperation;
    return _None;
  }

  static const ZORJson& ObjectOf(const ZORJson& iResults, const std::string& iName) {
    static const ZORJson _None;
    for (const ZORJson& object : iResults["objects"])
      if (object["name"] == iName) return object;
    ADD_FAILURE() << "no object " << iName;
    return _None;
  }

  // A workshop "Shop" on the workbench "Bench" with one loadable context
  // that holds one openness colour in every view mode, and two parts.
  static ZORJson OpennessScene() {
    return ZORJson::parse(R"({
      "session": {"workshop": "Shop", "workbench": "Bench"},
      "objects": [
        {"name": "Product", "children": ["Part"], "visu": "bag"},
        {"name": "Part", "visu": "bag", "style": {"openness": "Open"}}
      ],
      "opennessContexts": [
        {"name": "Shop_Bench_PLMCompassOpennessContext", "colors": [{"name": "Open", "rgba": [10, 20, 30, 40]}]}
      ]
    })");
  }

  ZORHostTestDirectory _Directory;
};

TEST_F(ZORHostScenarioTest, OfflineWorkReplacesTheOpennessContextInsteadOfAddingIt) {
  // Each of the four view modes runs the openness load once. Online from
  // the start, the context is added once and the workshop is then loaded.
  // Offline from the start, the switch from the online state of a new
  // session makes every load a replacement. A second reading within the
  // first load that differs from the first replaces at once; the reading
  // after it switches back, so the replacement stays due for the last two
  // view modes.
  struct Case {
    const char* Name;
    bool Online;
    std::vector<bool> Readings;
    long AddCalls;
    long ReplaceCalls;
  };
  const Case cases[] = {
      {"online", true, {}, 1, 0},
      {"offline", false, {}, 0, 4},
      {"switch within the first load", true, {true, false}, 0, 3},
  };
  for (const Case& testCase : cases) {
    SCOPED_TRACE(testCase.Name);
    ZORJson scene = OpennessScene();
    scene["session"]["online"] = testCase.Online;
    scene["session"]["onlineReadings"] = testCase.Readings;
    ZORJson results = Run(scene, {"--steps", "styles,shading"});
    EXPECT_EQ(testCase.AddCalls, results["styles"]["addContextCalls"]);
    EXPECT_EQ(testCase.ReplaceCalls, results["styles"]["replaceContextCalls"]);
    EXPECT_EQ(ZORJson::array({"Shop_Bench_PLMCompassOpennessContext"}), results["styles"]["opennessContextsLoaded"]);
    // Whichever way it was loaded, the openness colour stands at index 1 of
    // each built view mode, and the part shows it.
    for (int viewMode = 0; viewMode < 4; ++viewMode) {
      SCOPED_TRACE(viewMode);
      const ZORJson& row = results["styles"]["tables"][viewMode]["styles"][1];
      EXPECT_EQ("openness", row["group"]);
      EXPECT_EQ(ZORJson::array({10, 20, 30, 40}), row["rgba"]);
      EXPECT_EQ("0x0A141E28", row["edgeColor"]);
      EXPECT_EQ(1, ObjectOf(results, "Part")["styles"][viewMode]["shown3D"]);
    }
  }
}

TEST_F(ZORHostScenarioTest, ContextCandidatesAreTriedInOrder) {
  // The first candidate found among the loadable contexts is loaded; a
  // workshop without workbench makes the first candidate "Shop__...".
  struct Case {
    const char* Name;
    bool HasWorkbench;
    std::vector<std::string> Contexts;
    std::vector<std::string> Loaded;
  };
  const Case cases[] = {
      {"workbench context first", true,
       {"Shop_PLMCompassOpennessContext", "Shop_Bench_PLMCompassOpennessContext"},
       {"Shop_Bench_PLMCompassOpennessContext"}},
      {"workshop context", true, {"Shop", "Shop_PLMCompassOpennessContext"}, {"Shop_PLMCompassOpennessContext"}},
      {"bare workshop name", true, {"Shop"}, {"Shop"}},
      {"none of the three", true, {"Other_PLMCompassOpennessContext"}, {}},
      {"no workbench", false, {"Shop_PLMCompassOpennessContext", "Shop__PLMCompassOpennessContext"},
       {"Shop__PLMCompassOpennessContext"}},
  };
  for (const Case& testCase : cases) {
    SCOPED_TRACE(testCase.Name);
    ZORJson scene = OpennessScene();
    if (!testCase.HasWorkbench) scene["session"].erase("workbench");
    scene["objects"][1].erase("style");
    scene["opennessContexts"] = ZORJson::array();
    for (const std::string& name : testCase.Contexts) scene["opennessContexts"].push_back({{"name", name}});
    ZORJson results = Run(scene, {"--steps", "styles"});
    EXPECT_EQ(ZORJson(testCase.Loaded), results["styles"]["opennessContextsLoaded"]);
  }
}

TEST_F(ZORHostScenarioTest, WindowFlagSendsStylesAsModelNotifications) {
  ZORJson scene = ZORJson::parse(R"({
    "session": {"workshop": "Shop"},
    "window": {"styleNotifications": true},
    "objects": [
      {"name": "Product", "children": ["Listening", "Deaf", "Drawn flat"], "visu": "bag", "modelEvents": true},
      {"name": "Listening", "visu": "bag", "modelEvents": true, "style": {"refinement": "Done"}},
      {"name": "Deaf", "visu": "bag", "style": {"refinement": "Done"}},
      {"name": "Drawn flat", "visu": "rep", "modelEvents": true, "compass2DRep": true, "style": {"refinement": "Done"}}
    ],
    "refinementColors": [{"name": "Done", "rgba": [0, 200, 0, 0]}]
  })");
  ZORJson results = Run(scene, {"--steps", "styles,shading", "--view-modes", "0,2"});
  for (int position = 0; position < 2; ++position) {
    SCOPED_TRACE(position);
    // A listening object with a bag gets its style through a notification;
    // one that does not listen gets none; a plain representation is not a
    // bag, so nothing is sent for it, but its 2D representation is styled.
    const ZORJson& listening = ObjectOf(results, "Listening")["styles"][position];
    EXPECT_EQ(1, listening["shown3D"]);
    EXPECT_EQ("notification", listening["via"]);
    const ZORJson& deaf = ObjectOf(results, "Deaf")["styles"][position];
    EXPECT_TRUE(deaf["shown3D"].is_null());
    EXPECT_EQ(1, deaf["requested"]);
    const ZORJson& flat = ObjectOf(results, "Drawn flat")["styles"][position];
    EXPECT_TRUE(flat["shown3D"].is_null());
    EXPECT_EQ("0x00C80000", flat["style2D"]);
  }
  // The reset sends index 0 the same way, once per shaded view mode.
  EXPECT_EQ(4, ObjectOf(results, "Listening")["notifications"]);
  EXPECT_EQ(ZORJson::array({0, 0}), ObjectOf(results, "Listening")["afterReset"]["shown3D"]);
  EXPECT_EQ(0, ObjectOf(results, "Drawn flat")["notifications"]);
}

TEST_F(ZORHostScenarioTest, WindowWithoutCompassViewerIsReportedByEachCallThatNeedsIt) {
  ZORJson scene = ZORJson::parse(R"({
    "session": {"workshop": "Shop"},
    "window": {"compassViewer": false},
    "objects": [{"name": "Product", "visu": "bag"}],
    "selection": [["Product"]]
  })");
  ZORJson results = Run(scene, {"--view-modes", "0", "--steps", "selection,styles,shading,filters,simulation"});
  struct Case {
    const char* Operation;
    const char* Expression;
  };
  const Case cases[] = {
      {"ZORPLMCompShadingUtilities::SetPLMViewMode", "iViewer"},
      {"ZORPLMCompShadingUtilities::ResetShadingRepresentationForRefinement", "iViewer"},
      {"ZORPLMCompSimulationUtilities::BuildRepPathFromSelection", "iViewer"},
  };
  for (const Case& testCase : cases) {
    SCOPED_TRACE(testCase.Operation);
    const ZORJson& call = CallOf(results, testCase.Operation);
    EXPECT_EQ((ZORJson{{"name", "E_INVALIDARG"}, {"hex", "0x80070057"}}), call["result"]);
    ASSERT_EQ(1u, call["reports"].size());
    EXPECT_EQ("Check_Pointer_Failed__", call["reports"][0]["reporter"]);
    EXPECT_EQ(testCase.Expression, call["reports"][0]["expression"]);
    EXPECT_TRUE(call["reports"][0]["message"].is_null());
  }
  // The refinement reset gave its lists up before it failed: the host had
  // nothing left to give up, and nothing leaked.
  EXPECT_TRUE(results["viewerAfterReset"].is_null());
  EXPECT_TRUE(results["notes"].empty()) << results["notes"].dump();
  EXPECT_TRUE(results["leaks"].empty());
}

TEST_F(ZORHostScenarioTest, ColourComponentsOutsideTheScaleArePassedOn) {
  ZORJson scene = ZORJson::parse(R"({
    "session": {"workshop": "Shop"},
    "objects": [{"name": "Product", "visu": "bag", "style": {"refinement": "Hot"}}],
    "biColors": [{"key": "Negative", "rgba": [-1, 0, 0, 0], "viewModes": [0]}],
    "refinementColors": [{"name": "Hot", "rgba": [300, 256, 255, 300]}]
  })");
  ZORJson results = Run(scene, {"--steps", "styles,shading", "--view-modes", "0"});
  const ZORJson& table = results["styles"]["tables"][0]["styles"];
  ASSERT_EQ(3u, table.size());
  EXPECT_EQ(ZORJson::array({-1, 0, 0, 0}), table[1]["rgba"]);
  EXPECT_EQ("0xFF000096", table[1]["edgeColor"]);
  EXPECT_EQ(ZORJson::array({300, 256, 255, 300}), table[2]["rgba"]);
  EXPECT_EQ("0x0000FFFF", table[2]["edgeColor"]);
  EXPECT_EQ(2, ObjectOf(results, "Product")["styles"][0]["shown3D"]);
}

TEST_F(ZORHostScenarioTest, SessionWithoutWorkshopBuildsNoStyles) {
  ZORJson scene = ZORJson::parse(R"({
    "objects": [{"name": "Product", "visu": "bag", "style": {"refinement": "Done"}}],
    "refinementColors": [{"name": "Done", "rgba": [0, 200, 0, 0]}]
  })");
  ZORJson results = Run(scene, {"--steps", "styles,shading", "--view-modes", "0"});
  const ZORJson& call = CallOf(results, "ZORPLMCompShadingUtilities::BuildPLMRenderingStylesForRefinement");
  EXPECT_EQ("E_FAIL", call["result"]["name"]);
  ASSERT_EQ(1u, call["reports"].size());
  EXPECT_EQ("Check_TRUE_Failed__", call["reports"][0]["reporter"]);
  EXPECT_EQ("S_OK==RC", call["reports"][0]["expression"]);
  for (const ZORJson& table : results["styles"]["tables"]) EXPECT_TRUE(table["styles"].empty());
  const ZORJson& style = ObjectOf(results, "Product")["styles"][0];
  EXPECT_TRUE(style["missingStyle"].get<bool>());
  EXPECT_EQ(0, style["requested"]);
}

TEST_F(ZORHostScenarioTest, FilterModeOneInTheValidationWorkshopAsksTheFirstFather) {
  // In "VALWorkshop" with mode 1 the object comes from the path's first
  // father element; elsewhere from the element nearest the leaf.
  ZORJson scene = ZORJson::parse(R"({
    "session": {"workshop": "VALWorkshop"},
    "filter": {"mode": 1},
    "objects": [
      {"name": "Product", "children": ["Assembly"], "visu": "bag"},
      {"name": "Assembly", "children": ["Part"], "visu": "bag"},
      {"name": "Part", "visu": "bag"}
    ],
    "selection": [["Product", "Assembly", "Part"]]
  })");
  struct Case {
    const char* Workshop;
    int Mode;
    const char* Kept;
  };
  const Case cases[] = {{"VALWorkshop", 1, "Assembly"}, {"VALWorkshop", 0, "Part"}, {"Design", 1, "Part"}};
  for (const Case& testCase : cases) {
    SCOPED_TRACE(std::string(testCase.Workshop) + " mode " + std::to_string(testCase.Mode));
    scene["session"]["workshop"] = testCase.Workshop;
    scene["filter"]["mode"] = testCase.Mode;
    ZORJson results = Run(scene, {"--steps", "selection"});
    EXPECT_EQ(ZORJson::array({testCase.Kept}), results["selection"]["kept"]);
  }
}

}  // namespace
