// The scenes shipped for users, examples/*.json and the small scene of
// docs/scene-format.md, run clean: every call succeeds without a report,
// nothing leaks, and each shows what it is there to show.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "support/ZORHostProcess.h"

namespace {

using ZORJson = nlohmann::ordered_json;

ZORJson RunClean(const std::string& iSceneText) {
  ZORHostTestDirectory directory;
  directory.Write("scene.json", iSceneText);
  ZORHostProcessResult run = ZORRunCompassHost({"--json", "scene.json"}, directory.GetPath());
  EXPECT_EQ(0, run.ExitStatus);
  EXPECT_EQ("", run.Err);
  ZORJson results = ZORJson::parse(run.Out);
  for (const ZORJson& call : results["calls"]) {
    SCOPED_TRACE(call["operation"].get<std::string>());
    if (!call["result"].is_null()) {
      EXPECT_EQ("S_OK", call["result"]["name"]);
    }
    EXPECT_TRUE(call["reports"].empty()) << call["reports"].dump();
  }
  EXPECT_TRUE(results["leaks"].empty());
  return results;
}

const ZORJson& ObjectOf(const ZORJson& iResults, const std::string& iName) {
  static const ZORJson _None;
  for (const ZORJson& object : iResults["objects"])
    if (object["name"] == iName) return object;
  ADD_FAILURE() << "no object " << iName;
  return _None;
}

TEST(ZORHostExamplesTest, EveryExampleSceneRunsClean) {
  std::size_t count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(std::string(ZOR_PROJECT_DIR) + "/examples")) {
    if (entry.path().extension() != ".json") continue;
    SCOPED_TRACE(entry.path().filename().string());
    ++count;
    RunClean(ZORReadProjectFile("examples/" + entry.path().filename().string()));
  }
  EXPECT_LT(0u, count) << "no example scene";
}

TEST(ZORHostExamplesTest, DeskLampWorkedOfflineReplacesItsContextAndSendsNotifications) {
  ZORJson results = RunClean(ZORReadProjectFile("examples/desk-lamp.json"));
  EXPECT_EQ(0, results["styles"]["addContextCalls"]);
  EXPECT_EQ(4, results["styles"]["replaceContextCalls"]);
  for (const ZORJson& style : ObjectOf(results, "Shade")["styles"]) {
    // The user's override of "Private" (255, 99, 71) stands at index 3.
    EXPECT_EQ(3, style["shown3D"]);
    EXPECT_EQ("notification", style["via"]);
  }
  // The switch does not listen to model notifications: it stays unstyled.
  for (const ZORJson& style : ObjectOf(results, "Switch")["styles"]) EXPECT_TRUE(style["shown3D"].is_null());
  EXPECT_EQ(ZORJson::array({255, 99, 71, 0}), results["styles"]["tables"][0]["styles"][3]["rgba"]);
}

TEST(ZORHostExamplesTest, SceneOfTheFormatDescriptionRunsClean) {
  ZORJson results = RunClean(ZORSceneOfTheFormatDescription());
  EXPECT_EQ(ZORJson::array({"Bolt", "Plate"}), results["selection"]["kept"]);
  EXPECT_EQ(ZORJson::array({"Bracket", "Plate"}), results["shadingFilters"]["afterGhostFilter"]);
}

}  // namespace
