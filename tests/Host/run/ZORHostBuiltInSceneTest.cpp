// The built-in scene through the built program: its report and JSON
// document against the reviewed files in expected/, the scene written out
// and read back, and the options that pick outputs, steps and view modes.
//
// After a deliberate change of the output, refresh the expected files with
//   ZOR_HOST_UPDATE_EXPECTED=1 ZORCompassHostTests --gtest_filter='ZORHostBuiltInScene*'
// and review the difference before committing it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "support/ZORHostProcess.h"

namespace {

using ZORJson = nlohmann::ordered_json;

void ExpectSameAsFile(const std::string& iActual, const std::string& iExpectedFile) {
  if (const char* pUpdate = std::getenv("ZOR_HOST_UPDATE_EXPECTED"); pUpdate && std::string(pUpdate) == "1") {
    ZORWriteHostTestFile(iExpectedFile, iActual);
    return;
  }
  EXPECT_EQ(ZORReadHostTestFile(iExpectedFile), iActual) << "differs from " << iExpectedFile;
}

class ZORHostBuiltInSceneTest : public ::testing::Test {
 protected:
  ZORHostProcessResult Run(const std::vector<std::string>& iArguments,
                           const std::vector<std::string>& iEnvironment = {}) {
    ZORHostProcessResult result = ZORRunCompassHost(iArguments, _Directory.GetPath(), iEnvironment);
    EXPECT_EQ("", result.Err);
    return result;
  }

  ZORHostTestDirectory _Directory;
};

TEST_F(ZORHostBuiltInSceneTest, ReportMatchesTheReviewedReport) {
  ZORHostProcessResult run = Run({});
  ASSERT_EQ(0, run.ExitStatus);
  ExpectSameAsFile(run.Out, "expected/built-in-report.txt");
}

TEST_F(ZORHostBuiltInSceneTest, JsonMatchesTheReviewedDocument) {
  ZORHostProcessResult run = Run({"--json"});
  ASSERT_EQ(0, run.ExitStatus);
  ExpectSameAsFile(run.Out, "expected/built-in.json");
  ZORJson document = ZORJson::parse(run.Out);
  EXPECT_TRUE(document["leaks"].empty());
}

TEST_F(ZORHostBuiltInSceneTest, WrittenSceneRunsLikeTheBuiltInOne) {
  ASSERT_EQ(0, Run({"--write-scene", "scooter.json"}).ExitStatus);
  ASSERT_TRUE(_Directory.Exists("scooter.json"));

  ZORJson builtIn = ZORJson::parse(Run({"--json"}).Out);
  ZORJson fromFile = ZORJson::parse(Run({"--json", "scooter.json"}).Out);
  EXPECT_EQ("scooter.json", fromFile["scene"]["source"]);
  fromFile["scene"]["source"] = builtIn["scene"]["source"];
  EXPECT_EQ(builtIn, fromFile);

  // Writing the scene read from the file gives the same file again.
  ASSERT_EQ(0, Run({"--write-scene", "again.json", "scooter.json"}).ExitStatus);
  EXPECT_EQ(_Directory.Read("scooter.json"), _Directory.Read("again.json"));
}

TEST_F(ZORHostBuiltInSceneTest, OutputFileHoldsWhatStandardOutputWouldShow) {
  std::string printed = Run({}).Out;
  ZORHostProcessResult run = Run({"-o", "report.txt"});
  ASSERT_EQ(0, run.ExitStatus);
  EXPECT_EQ("", run.Out);
  EXPECT_EQ(printed, _Directory.Read("report.txt"));
  // Nothing else is left beside it: the temporary file was renamed.
  EXPECT_EQ((std::set<std::string>{"report.txt"}), _Directory.List());
}

TEST_F(ZORHostBuiltInSceneTest, ChosenStepsAndViewModesAreTheOnlyOnesRun) {
  struct Case {
    std::vector<std::string> Arguments;
    std::set<std::string> Steps;
    std::vector<int> ShadedViewModes;
  };
  const Case cases[] = {
      {{"--steps", "selection"}, {"selection"}, {}},
      {{"--steps", "shading,styles", "--view-modes", "3,1"}, {"styles", "shading"}, {1, 3}},
      {{"--steps=simulation,filters"}, {"filters", "simulation"}, {}},
      {{"--view-modes", "4"}, {"selection", "styles", "shading", "filters", "simulation"}, {4}},
  };
  for (const Case& testCase : cases) {
    std::vector<std::string> arguments = testCase.Arguments;
    arguments.push_back("--json");
    SCOPED_TRACE(::testing::PrintToString(arguments));
    ZORHostProcessResult run = Run(arguments);
    ASSERT_EQ(0, run.ExitStatus);
    ZORJson document = ZORJson::parse(run.Out);
    std::set<std::string> steps;
    std::vector<int> shaded;
    for (const ZORJson& call : document["calls"]) {
      steps.insert(call["step"].get<std::string>());
      if (call["operation"] == "ZORPLMCompShadingUtilities::BuildShadingRepresentationForRefinement") {
        std::string arguments = call["arguments"].get<std::string>();
        shaded.push_back(std::stoi(arguments.substr(std::string("view mode ").size())));
      }
    }
    EXPECT_EQ(testCase.Steps, steps);
    EXPECT_EQ(testCase.ShadedViewModes, shaded);
  }
}

TEST_F(ZORHostBuiltInSceneTest, ViewModeWithoutStylesAsksForTheDefaultStyle) {
  // View mode 4 is never built: every coloured object finds no style there.
  ZORJson document = ZORJson::parse(Run({"--json", "--view-modes", "4", "--steps", "styles,shading"}).Out);
  for (const ZORJson& object : document["objects"]) {
    if (!object["displayed"].get<bool>()) continue;
    SCOPED_TRACE(object["name"].get<std::string>());
    ASSERT_EQ(1u, object["styles"].size());
    const ZORJson& style = object["styles"][0];
    EXPECT_EQ(0, style["requested"]);
    EXPECT_EQ(object["colour"] != "default", style["missingStyle"].get<bool>());
  }
}

TEST_F(ZORHostBuiltInSceneTest, OddDebugVariableAddsThePathDumpOfEachSelectionPath) {
  struct Case {
    const char* Value;
    bool DumpRuns;
  };
  const Case cases[] = {{"1", true}, {"-3", true}, {"2", false}, {"abc", false}};
  for (const Case& testCase : cases) {
    SCOPED_TRACE(testCase.Value);
    ZORHostProcessResult run =
        Run({"--json", "--steps", "dump"}, {std::string("PLMCOMPASS_DEBUG=") + testCase.Value});
    ASSERT_EQ(0, run.ExitStatus);
    ZORJson document = ZORJson::parse(run.Out);
    EXPECT_EQ(testCase.DumpRuns, document["session"]["pathDump"].get<bool>());
    if (!testCase.DumpRuns) {
      EXPECT_TRUE(document["calls"].empty());
      continue;
    }
    // One dump per selection path, each with the label and one line per
    // element, the navigation texts of the element joined.
    ASSERT_EQ(7u, document["calls"].size());
    const ZORJson& first = document["calls"][0];
    EXPECT_TRUE(first["result"].is_null());
    EXPECT_EQ(ZORJson::array({"ZORPLMCompDumpUtilities: label 1",
                              "ZORPLMCompDumpUtilities: label 1 element 1: Scooter (A.2)",
                              "ZORPLMCompDumpUtilities: label 1 element 2: Deck (A.1)",
                              "ZORPLMCompDumpUtilities: label 1 element 3: Deck plate DP-200"}),
              first["trace"]);
    // Handlebar has no navigation texts: its line ends at the colon.
    EXPECT_EQ("ZORPLMCompDumpUtilities: label 3 element 3:", document["calls"][2]["trace"][3]);
  }
}

}  // namespace
