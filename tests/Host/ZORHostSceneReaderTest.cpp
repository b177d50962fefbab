// The scene reader and writer driven directly: where a byte offset stands
// in lines and characters, scenes that survive being written and read back
// field for field, and what the reader derives (parents, kinds, defaults).
#include <gtest/gtest.h>

#include "ZORHostBuiltInScene.h"
#include "ZORHostInputError.h"
#include "ZORHostJsonFormat.h"
#include "ZORHostSceneReader.h"
#include "ZORHostSceneWriter.h"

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
      {"abc", 99, 1, 4},          // past the end: the end of the text
      {"ab\ncd", 2, 1, 3},        // the new line itself ends line 1
      {"ab\ncd", 3, 2, 1},
      {"ab\n\n\ncd", 6, 4, 2},
      {"\xC3\xA4\xC3\xB6x", 4, 1, 3},  // two 2-byte characters before x
      {"\xE2\x82\xAC\n\xF0\x9F\x98\x80y", 8, 2, 2},
  };
  for (const Case& testCase : cases) {
    SCOPED_TRACE(::testing::PrintToString(std::string(testCase.Text)) + " at " + std::to_string(testCase.Offset));
    EXPECT_EQ(std::make_pair(testCase.Line, testCase.Column),
              ZORHostLineAndColumn(testCase.Text, testCase.Offset));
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
     "navigationTexts": ["a", "b"], "style": {"openness": "O"}},
    {"name": "Lone", "kind": "part", "compass3D": true, "style": {"bi": "K"}},
    {"name": "Other", "style": {"refinement": "R"}}
  ],
  "biColors": [{"key": "K", "rgba": [-1, 256, 3, 4], "viewModes": [4, 0], "colorFails": true}],
  "opennessContexts": [{"name": "C", "colors": [{"name": "O", "rgba": [1, 2, 3, 4], "viewModes": []}]},
                       {"name": "Empty"}],
  "preferences": {"O": [4294967295, 0, 1, 2], "Unused": [5, 6, 7, 8]},
  "refinementColors": [{"name": "R", "rgba": [2147483647, -2147483648, 0, 0]}],
  "selection": [["Top"], ["Top", "Middle", "Leaf"]],
  "highlighted": ["Leaf", "Top"]
})";

TEST(ZORHostSceneWriterTest, ScenesReadBackAsTheyWereWritten) {
  struct Case {
    const char* Name;
    ZORHostScene Scene;
  };
  const Case cases[] = {
      {"built-in", ZORHostBuiltInScene()},
      {"every field", ZORParseHostScene(_EveryField, "every.json")},
      {"empty", ZORParseHostScene("{}", "empty.json")},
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

TEST(ZORHostSceneReaderTest, GhostedObjectThatRefusesTheCompassInterfaceIsAFault) {
  try {
    ZORParseHostScene(R"({"objects": [{"name": "A", "compass3D": false, "ghosted": true}]})", "s.json");
    FAIL() << "no error";
  } catch (const ZORHostInputError& iError) {
    EXPECT_EQ("/objects/0/ghosted", iError.GetPath());
    EXPECT_EQ("s.json", iError.GetFile());
  }
}

TEST(ZORHostJsonFormatTest, ShortValuesStayOnOneLineAndTheTextParsesBack) {
  ZORHostJson document = ZORHostJson::parse(R"({"a": [1, 2, 3], "b": {"c": "x"}, "d": [], "e": {},
      "long": [["aaaaaaaaaaaaaaaaaaaa", "bbbbbbbbbbbbbbbbbbbbbbbb"], ["cccccccccccccccccccccccc", "dddddddddddddddddddddd"]]})");
  std::string text = ZORHostFormatJson(document, 60);
  EXPECT_EQ(document, ZORHostJson::parse(text));
  EXPECT_NE(std::string::npos, text.find("\"a\": [1, 2, 3],\n"));
  EXPECT_NE(std::string::npos, text.find("\"b\": {\"c\": \"x\"},\n"));
  EXPECT_NE(std::string::npos, text.find("\"d\": [],\n"));
  // Too long for one line: one entry per line, each of them short enough.
  EXPECT_NE(std::string::npos, text.find("\"long\": [\n    [\"aaaaaaaaaaaaaaaaaaaa\", \"bbbbbbbbbbbbbbbbbbbbbbbb\"],\n"));
  EXPECT_EQ('\n', text.back());
}

}  // namespace
