// The scene reader and writer driven directly: where a byte offset stands
// in lines and characters, scenes that survive being written and read back
// field for field, and what the reader derives (parents, kinds, defaults).
#include <gtest/gtest.h>

#include <climits>

#include "scene/builtin/ZORHostBuiltInScene.h"
#include "common/ZORHostInputError.h"
#include "support/ZORHostProcess.h"
#include "scene/json/ZORHostSceneReader.h"
#include "scene/json/ZORHostSceneWriter.h"

namespace {

TEST(ZORHostLineAndColumnTest, OffsetsCountLinesAndCharacters) {
  struct Case {
    const char* Text;
    std::size_t Offset;
    int Line;
    int Column;
  };
  const Case cases[] = {
      {"", 0, 1, 1},
      {"abc", 0, 1, 1},
      {"abc", 2, 1, 3},
      {"abc", 3, 1, 4},
      {"abc", 99, 1, 4},    // past the end: the end of the text
      {"ab\ncd", 2, 1, 3},  // the new line itself ends line 1
      {"ab\ncd", 3, 2, 1},
      {"ab\n\n\ncd", 6, 4, 2},
      {"\xC3\xA4\xC3\xB6x", 4, 1, 3},  // two 2-byte characters before x
      {"\xE2\x82\xAC\n\xF0\x9F\x98\x80y", 8, 2, 2},
  };
  for (const Case& testCase : cases) {
    SCOPED_TRACE(::testing::PrintToString(std::string(testCase.Text)) + " at " + std::to_string(testCase.Offset));
    EXPECT_EQ(std::make_pair(testCase.Line, testCase.Column), ZORHostLineAndColumn(testCase.Text, testCase.Offset));
  }
}

// Every field of the format, with values away from the defaults.
const char* const _EveryField = R"({
  "name": "Every field",
  "session": {"workshop": "", "workbench": "Bench", "online": false, "onlineReadings": [true, false]},
  "window": {"name": "W.1", "styleNotifications": true, "compassViewer": false},
  "filter": {"interface": "ZORIPLMCompass2DRep", "mode": -3, "navRepInstanceFirst": true, "classId": "ZORHostPart"},
  "objects": [
    {"name": "Top", "kind": "assembly", "children": ["Middle"], "visu": "rep", "navRepInstance": true},
    {"name": "Middle", "kind": "product", "children": ["Leaf"], "uiTreeNode": true, "navigationTexts": []},
    {"name": "Leaf", "visu": "bag", "ghosted": true, "compass2DRep": true, "modelEvents": true,
     "navigationTexts": ["a", "b"], "style": {"openness": "O"},
     "cad": {"path": "0:1:1:1./0:1:1:1:2.", "product": "S\u00e4ge", "color": [1, 2, 3, 128],
             "layers": ["A", "B"], "attributes": {"Maturity": "Released", "Note": ""}}},
    {"name": "Lone", "kind": "part", "compass3D": true, "style": {"bi": "K"}, "cad": {"path": "0:1:1:2."}},
    {"name": "Other", "style": {"refinement": "R"}, "cad": {}}
  ],
  "biColors": [{"key": "K", "rgba": [-1, 256, 3, 4], "viewModes": [4, 0], "colorFails": true}],
  "opennessContexts": [{"name": "C", "colors": [{"name": "O", "rgba": [1, 2, 3, 4], "viewModes": []}]},
                       {"name": "Empty"}],
  "preferences": {"O": [4294967295, 0, 1, 2], "Unused": [5, 6, 7, 8]},
  "refinementColors": [{"name": "R", "rgba": [2147483647, -2147483648, 0, 0]}],
  "selection": [["Top"], ["Top", "Middle", "Leaf"]],
  "highlighted": ["Leaf", "Top"]
})";

// Names and numbers at the edges of what a scene takes, in a text laid out
// as people and other programs write it (a byte-order mark, CR LF line
// ends, tabs, escapes where none are needed).
const char* const _OddScene =
    "\xEF\xBB\xBF{\r\n\t\"name\": \"\\u0000\\n\\t\\u001b[31m\\u007f\\u0085\\\"\\\\/~\",\r\n"
    "\t\"session\": {\"workshop\": null, \"workbench\": \"\", \"onlineReadings\": []},\r\n"
    "\t\"window\": {\"name\": \"\\u0041\\ud83d\\ude00 e\xCC\x81 \xE4\xB8\xAD\"},\r\n"
    "\t\"filter\": {\"mode\": -2147483648, \"classId\": \"ZORBaseUnknown\"},\r\n"
    "\t\"objects\": [{\"name\": \" a/b~0 \", \"kind\": \"part\", \"children\": [\"\\u0000\"], \"visu\": \"none\",\r\n"
    "\t              \"compass3D\": false, \"ghosted\": false, \"style\": {\"bi\": \"\\u0000\"}},\r\n"
    "\t             {\"name\": \"\\u0000\", \"compass3D\": true, \"ghosted\": true, \"style\": {\"openness\": "
    "\"~1\"}}],\r\n"
    "\t\"biColors\": [{\"key\": \"\\u0000\", \"rgba\": [-0, 2147483647, -2147483648, 10], \"viewModes\": [0, 1, 2, "
    "3]}],\r\n"
    "\t\"opennessContexts\": [{\"name\": \"/\", \"colors\": [{\"name\": \"~1\", \"rgba\": [0, 0, 0, 0], \"viewModes\": "
    "[3, 2, 1, 0]}]}],\r\n"
    "\t\"preferences\": {\"~1\": [4294967295, 0, 0, 0], \"\\u0000\": [0, 0, 0, 0]},\r\n"
    "\t\"selection\": [[\" a/b~0 \"], [\" a/b~0 \", \"\\u0000\"], [\" a/b~0 \"]],\r\n"
    "\t\"highlighted\": [\"\\u0000\", \" a/b~0 \"]\r\n"
    "}\r\n";

// A product structure iCount objects deep, each the only child of the one
// before: deep enough to exhaust the call stack of anything that recursed on
// the depth of the structure.
std::string ChainScene(std::size_t iCount) {
  std::string text = "{\"objects\": [\n";
  for (std::size_t index = 0; index < iCount; ++index) {
    text += "{\"name\": \"C" + std::to_string(index) + "\"";
    if (index + 1 < iCount) text += ", \"children\": [\"C" + std::to_string(index + 1) + "\"]},\n";
  }
  text += "}],\n\"selection\": [[\"C0\", \"C1\"]], \"highlighted\": [\"C" + std::to_string(iCount - 1) + "\"]}";
  return text;
}

TEST(ZORHostSceneWriterTest, ScenesReadBackAsTheyWereWritten) {
  struct Case {
    const char* Name;
    ZORHostScene Scene;
  };
  const Case cases[] = {
      {"built-in", ZORHostBuiltInScene()},
      {"every field", ZORParseHostScene(_EveryField, "every.json")},
      {"empty", ZORParseHostScene("{}", "empty.json")},
      {"desk lamp", ZORParseHostScene(ZORReadProjectFile("examples/desk-lamp.json"), "desk-lamp.json")},
      {"format description", ZORParseHostScene(ZORSceneOfTheFormatDescription(), "scene-format.md")},
      {"odd names and numbers", ZORParseHostScene(_OddScene, "odd.json")},
  };
  for (const Case& testCase : cases) {
    SCOPED_TRACE(testCase.Name);
    std::string text = ZORHostSceneText(testCase.Scene);
    ZORHostScene again = ZORParseHostScene(text, "written.json");
    EXPECT_TRUE(testCase.Scene == again) << text;
    EXPECT_EQ(text, ZORHostSceneText(again));
  }
}

TEST(ZORHostSceneReaderTest, DerivesParentsKindsAndDefaults) {
  ZORHostScene scene = ZORParseHostScene(_EveryField, "every.json");
  ASSERT_EQ(5u, scene.Objects.size());
  const ZORHostSceneObject& top = scene.Objects[0];
  const ZORHostSceneObject& middle = scene.Objects[1];
  const ZORHostSceneObject& leaf = scene.Objects[2];
  EXPECT_EQ("", top.Parent);
  EXPECT_EQ("Top", middle.Parent);
  EXPECT_EQ("Middle", leaf.Parent);
  // The CAD facts as given; an object without "cad" has none.
  EXPECT_FALSE(top.Cad.has_value());
  ASSERT_TRUE(leaf.Cad.has_value());
  EXPECT_EQ("0:1:1:1./0:1:1:1:2.", leaf.Cad->Path);
  EXPECT_EQ("S\xC3\xA4ge", leaf.Cad->Product);
  EXPECT_TRUE(leaf.Cad->HasColor);
  EXPECT_EQ((ZORHostColor{1, 2, 3, 128}), leaf.Cad->Color);
  EXPECT_EQ((std::vector<std::string>{"A", "B"}), leaf.Cad->Layers);
  EXPECT_EQ((std::vector<ZORHostCadAttribute>{{"Maturity", "Released"}, {"Note", ""}}), leaf.Cad->Attributes);
  ASSERT_TRUE(scene.Objects[3].Cad.has_value());
  EXPECT_FALSE(scene.Objects[3].Cad->HasColor);
  EXPECT_TRUE(scene.Objects[3].Cad->Layers.empty());
  // Kinds given stay as given; the others follow the structure.
  EXPECT_EQ(ZORHostObjectKind::Assembly, top.Kind);
  EXPECT_EQ(ZORHostObjectKind::Product, middle.Kind);
  EXPECT_EQ(ZORHostObjectKind::Part, leaf.Kind);
  // A ghosted object answers the compass 3D interface; an empty list of
  // navigation texts still answers the navigation interface.
  EXPECT_TRUE(leaf.Compass3D);
  EXPECT_TRUE(middle.HasNavigation);
  EXPECT_TRUE(middle.NavigationTexts.empty());
  EXPECT_FALSE(top.HasNavigation);
  // An empty workshop name is a workshop; a missing one is none.
  EXPECT_TRUE(scene.HasWorkshop);
  EXPECT_EQ("", scene.Workshop);
  EXPECT_FALSE(ZORParseHostScene("{}", "empty.json").HasWorkshop);
  EXPECT_EQ((std::vector<int>{4, 0}), scene.BIColors[0].ViewModes);
  EXPECT_EQ(4294967295u, scene.Preferences[0].Values[0]);

  std::vector<std::pair<int, int>> order = scene.TreeOrder();
  EXPECT_EQ((std::vector<std::pair<int, int>>{{0, 0}, {1, 1}, {2, 2}, {3, 0}, {4, 0}}), order);
}

// The odd text reads as it stands: escapes decoded, NUL kept inside names,
// the byte-order mark and the CR LF line ends taken as layout.
TEST(ZORHostSceneReaderTest, ReadsOddNamesAndNumbersAsTheyStand) {
  ZORHostScene scene = ZORParseHostScene(_OddScene, "odd.json");
  using namespace std::string_literals;
  EXPECT_EQ("\0\n\t\x1b[31m\x7f\xC2\x85\"\\/~"s, scene.Name);
  EXPECT_EQ("A\xF0\x9F\x98\x80 e\xCC\x81 \xE4\xB8\xAD", scene.Window.Name);
  EXPECT_FALSE(scene.HasWorkshop);
  EXPECT_TRUE(scene.HasWorkbench);
  EXPECT_EQ(INT_MIN, scene.Filter.Mode);
  ASSERT_EQ(2u, scene.Objects.size());
  EXPECT_EQ("\0"s, scene.Objects[1].Name);
  EXPECT_EQ(" a/b~0 ", scene.Objects[1].Parent);
  EXPECT_TRUE(scene.Objects[1].Compass3D);
  EXPECT_EQ((ZORHostColor{0, INT_MAX, INT_MIN, 10}), scene.BIColors[0].Color);
  ASSERT_EQ(2u, scene.Preferences.size());
  EXPECT_EQ("~1", scene.Preferences[0].Name);
  EXPECT_EQ(4294967295u, scene.Preferences[0].Values[0]);
}

TEST(ZORHostSceneReaderTest, LargeGeneratedSceneReads) {
  const std::size_t count = 100000;
  ZORHostScene scene = ZORParseHostScene(ChainScene(count), "large.json");
  ASSERT_EQ(count, scene.Objects.size());
  EXPECT_EQ("", scene.Objects[0].Parent);
  EXPECT_EQ("C" + std::to_string(count - 2), scene.Objects.back().Parent);
  EXPECT_EQ(ZORHostObjectKind::Product, scene.Objects[0].Kind);
  EXPECT_EQ(ZORHostObjectKind::Assembly, scene.Objects[1].Kind);
  EXPECT_EQ(ZORHostObjectKind::Part, scene.Objects.back().Kind);
  std::vector<std::pair<int, int>> order = scene.TreeOrder();
  ASSERT_EQ(count, order.size());
  EXPECT_EQ(std::make_pair(static_cast<int>(count - 1), static_cast<int>(count - 1)), order.back());
}

TEST(ZORHostSceneReaderTest, GhostedObjectThatRefusesTheCompassInterfaceIsAFault) {
  try {
    ZORParseHostScene(R"({"objects": [{"name": "A", "compass3D": false, "ghosted": true}]})", "s.json");
    FAIL() << "no error";
  } catch (const ZORHostInputError& iError) {
    EXPECT_EQ("/objects/0/ghosted", iError.GetPath());
    EXPECT_EQ("s.json", iError.GetFile());
  }
}

}  // namespace
