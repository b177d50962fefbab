// The picture as a person sees it: the SVG of the built program rendered by
// librsvg (rsvg-convert) and its pixels read back. Known parts show the
// look of their style (one look per style index, boxes and legend alike,
// light grey for the default style however it is reached), spaces in names
// are kept, text stays inside its box and the picture, a run without
// shading draws no style, and a large scene is drawn in a bounded size.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/ZORHostProcess.h"
#include "support/ZORHostSvgDocument.h"
#include "outputs/ZORHostSvgWriter.h"

namespace {

using ZORJson = nlohmann::ordered_json;

const ZORRgb kWhite{255, 255, 255};
const ZORRgb kGroupBackground{250, 250, 250};
const ZORRgb kPictureBackground{240, 240, 240};
const char kUnstyled[] = "#e4e4e4";

class ZORHostSvgRenderTest : public ::testing::Test {
 protected:
  // Draws iScene (the built-in scene when empty) with iArguments, reads the
  // SVG and renders it.
  void Draw(const std::string& iScene, std::vector<std::string> iArguments = {}) {
    iArguments.insert(iArguments.begin(), {"--svg", "picture.svg", "-o", "report.txt"});
    if (!iScene.empty()) {
      _Directory.Write("scene.json", iScene);
      iArguments.push_back("scene.json");
    }
    ZORHostProcessResult run = ZORRunCompassHost(iArguments, _Directory.GetPath());
    ASSERT_EQ(0, run.ExitStatus) << run.Err;
    std::string error;
    _Elements = ZORReadSvg(_Directory.Read("picture.svg"), error);
    ASSERT_EQ("", error);
    _Picture = ZORRenderSvg(_Directory.PathOf("picture.svg"));
    ASSERT_EQ("", _Picture.Error);
    ASSERT_EQ(_Elements.front().Number("width"), _Picture.Width);
    ASSERT_EQ(_Elements.front().Number("height"), _Picture.Height);
  }

  const ZORSvgElement& Part(const std::string& iObject, int iViewMode) const {
    for (const ZORSvgElement& element : _Elements)
      if (element.Is("rect", "part") && element.Attribute("data-object") == iObject &&
          element.Number("data-view-mode") == iViewMode)
        return element;
    ADD_FAILURE() << iObject << " is not drawn in view mode " << iViewMode;
    return _Elements.front();
  }

  const ZORSvgElement& Swatch(int iViewMode, int iIndex) const {
    for (const ZORSvgElement& element : _Elements)
      if (element.Is("rect", "swatch") && element.Panel == iViewMode && element.Number("data-style-index") == iIndex)
        return element;
    ADD_FAILURE() << "no swatch of index " << iIndex << " in view mode " << iViewMode;
    return _Elements.front();
  }

  // The label of a box: the text element that follows it (after the
  // box's own tooltip).
  const ZORSvgElement& LabelOf(const ZORSvgElement& iBox) const {
    std::size_t index = static_cast<std::size_t>(&iBox - _Elements.data()) + 1;
    while (index < _Elements.size() && _Elements[index].Depth > iBox.Depth) ++index;
    return index < _Elements.size() ? _Elements[index] : iBox;
  }

  // A pixel inside a rectangle near its top right corner, clear of the
  // outline and of the label, which starts at the left.
  ZORRgb Inside(const ZORSvgElement& iRect) const {
    return _Picture.At(iRect.Number("x") + iRect.Number("width") - 5, iRect.Number("y") + 4);
  }

  static void ExpectColor(ZORRgb iExpected, ZORRgb iActual, const std::string& iWhat) {
    EXPECT_LE(ZORColorDistance(iExpected, iActual), 2)
        << iWhat << ": expected " << iExpected.Red << "," << iExpected.Green << "," << iExpected.Blue << ", got "
        << iActual.Red << "," << iActual.Green << "," << iActual.Blue;
  }

  ZORHostTestDirectory _Directory;
  std::vector<ZORSvgElement> _Elements;
  ZORPicture _Picture;
};

TEST_F(ZORHostSvgRenderTest, KnownPartsShowTheLookOfTheirStyleAsTheLegendDoes) {
  Draw("");
  struct Case {
    const char* Object;
    int ViewMode;
    // The style's colour and opacity (1 - transparency / 255, as drawn);
    // where the box stands: on the panel (top objects) or in a group box.
    const char* Color;
    double Opacity;
    ZORRgb Background;
    int Index;
  };
  const Case cases[] = {
      {"Deck plate", 0, "#00a050", 1.0, kGroupBackground, 5},    // refinement Released
      {"Throttle", 0, "#ff8c00", 0.88, kGroupBackground, 4},     // openness Q_Restricted, transparency 30
      {"Hub motor", 0, "#0078ff", 0.84, kGroupBackground, 7},    // refinement Frozen, transparency 40
      {"Battery pack", 2, "#7800a0", 1.0, kGroupBackground, 5},  // openness Q_Locked
      {"Kickstand", 0, "#ffc800", 1.0, kGroupBackground, 6},     // on its 2D representation only
      {"Scooter", 0, kUnstyled, 1.0, kWhite, 0},                 // the default style
      {"Front tyre", 2, kUnstyled, 1.0, kGroupBackground, 0},    // its colour has no style in view mode 2
  };
  for (const Case& testCase : cases) {
    SCOPED_TRACE(std::string(testCase.Object) + " in view mode " + std::to_string(testCase.ViewMode));
    const ZORSvgElement& box = Part(testCase.Object, testCase.ViewMode);
    EXPECT_EQ(testCase.Index, box.Number("data-style-index"));
    ExpectColor(ZORBlend(testCase.Color, testCase.Opacity, testCase.Background), Inside(box), "box");
    // The legend's swatch stands on the panel.
    ExpectColor(ZORBlend(testCase.Color, testCase.Opacity, kWhite), Inside(Swatch(testCase.ViewMode, testCase.Index)),
                "swatch");
  }
}

TEST_F(ZORHostSvgRenderTest, StyleThroughThe2DRepresentationLooksAsItsIndexDoesEverywhere) {
  // Two top objects whose only styled representation is the compass 2D
  // one: one of the default style, one of a half transparent colour.
  Draw(R"({
    "session": {"workshop": "W"},
    "objects": [
      {"name": "Plain", "visu": "rep", "compass2DRep": true},
      {"name": "Glass", "visu": "rep", "compass2DRep": true, "style": {"refinement": "Glass"}}
    ],
    "refinementColors": [{"name": "Glass", "rgba": [0, 0, 255, 128]}]
  })");
  const ZORSvgElement& plain = Part("Plain", 0);
  EXPECT_EQ("2D", plain.Attribute("data-origin"));
  EXPECT_EQ(0, plain.Number("data-style-index"));
  ExpectColor(ZORBlend(kUnstyled, 1.0, kWhite), Inside(plain), "default style");
  // Dashed: along the top edge the outline comes and goes.
  std::set<int> edge;
  for (int x = plain.Number("x") + 8; x < plain.Number("x") + 60; ++x)
    edge.insert(_Picture.At(x, plain.Number("y")).Red);
  EXPECT_GE(edge.size(), 2u) << "the outline is not dashed";

  const ZORSvgElement& glass = Part("Glass", 0);
  EXPECT_EQ("2D", glass.Attribute("data-origin"));
  ZORRgb box = Inside(glass);
  ExpectColor(ZORBlend("#0000ff", 0.5, kWhite), box, "half transparent");
  ExpectColor(box, Inside(Swatch(0, glass.Number("data-style-index"))), "its swatch");
}

TEST_F(ZORHostSvgRenderTest, SpacesOfANameAreKept) {
  // Ten blanks between two bars: drawn, the bars stand far apart.
  Draw(R"({"objects": [{"name": "|          |", "visu": "bag"}]})");
  const ZORSvgElement& box = Part("|          |", 0);
  int row = box.Number("y") + box.Number("height") / 2;
  std::vector<int> dark;
  for (int x = box.Number("x") + 2; x < box.Number("x") + box.Number("width") - 2; ++x)
    if (_Picture.At(x, row).Red < 110) dark.push_back(x);
  ASSERT_GE(dark.size(), 2u);
  int widestGap = 0;
  for (std::size_t index = 1; index < dark.size(); ++index)
    widestGap = std::max(widestGap, dark[index] - dark[index - 1]);
  // Ten blanks of 12 pixel text are some 38 pixels; collapsed into one, 4.
  EXPECT_GT(widestGap, 25);
}

TEST_F(ZORHostSvgRenderTest, TextStaysInsideItsBoxAndThePicture) {
  // A small scene: the key above the panels is wrapped to the picture's
  // width; long names, wide characters included, are cut to their box.
  std::string wide;
  for (int pair = 0; pair < 10; ++pair) wide += "\u87ba\u6813";
  ZORJson scene = {{"objects",
                    {{{"name", "Top"}, {"children", {"Group"}}, {"visu", "bag"}},
                     {{"name", "Group"}, {"children", {"WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW", wide}}, {"visu", "bag"}},
                     {{"name", "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW"}, {"visu", "bag"}},
                     {{"name", wide}, {"visu", "bag"}}}}};
  Draw(scene.dump());
  int width = _Picture.Width;
  std::size_t keyLines = 0;
  for (const ZORSvgElement& element : _Elements) {
    if (!element.Is("text", "key")) continue;
    ++keyLines;
    int baseline = element.Number("y");
    for (int y = baseline - 12; y <= baseline + 3; ++y)
      for (int x = width - 6; x < width; ++x) ExpectColor(kPictureBackground, _Picture.At(x, y), "right margin");
  }
  EXPECT_GE(keyLines, 2u);

  for (const std::string& name : {std::string("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW"), wide}) {
    SCOPED_TRACE(name);
    const ZORSvgElement& box = Part(name, 0);
    EXPECT_NE(name, LabelOf(box).Text.substr(0, name.size())) << "not cut";
    // Right of the box, in the rows of its label, only the group's
    // background and its outline: no stroke of a letter.
    int right = box.Number("x") + box.Number("width");
    for (int y = box.Number("y") + 2; y < box.Number("y") + box.Number("height") - 2; ++y)
      for (int x = right + 1; x < right + 4; ++x) EXPECT_GT(_Picture.At(x, y).Red, 170) << x << "," << y;
  }
}

TEST_F(ZORHostSvgRenderTest, MarksOfTheReportStandInTheLabels) {
  // Styles sent as notifications (*), a colour that has no style in view
  // mode 4 (!), a style shown on the 2D representation only (2D).
  Draw(R"({
    "session": {"workshop": "W"},
    "window": {"styleNotifications": true},
    "objects": [
      {"name": "Sent", "visu": "bag", "compass3D": true, "modelEvents": true, "style": {"refinement": "R"}},
      {"name": "Flat", "visu": "rep", "compass2DRep": true, "style": {"refinement": "R"}}
    ],
    "refinementColors": [{"name": "R", "rgba": [0, 160, 80, 0]}]
  })",
       {"--view-modes", "0,4"});
  EXPECT_EQ("Sent [1]*", LabelOf(Part("Sent", 0)).Text);
  EXPECT_EQ("Flat [1] 2D", LabelOf(Part("Flat", 0)).Text);
  EXPECT_EQ("Sent [0]* !", LabelOf(Part("Sent", 4)).Text);
  ExpectColor(ZORBlend("#00a050", 1.0, kWhite), Inside(Part("Sent", 0)), "Sent");
}

TEST_F(ZORHostSvgRenderTest, RunWithoutShadingDrawsOneNotShadedPanel) {
  Draw("", {"--steps", "selection,styles"});
  std::size_t panels = 0;
  for (const ZORSvgElement& element : _Elements) {
    EXPECT_FALSE(element.Is("rect", "part")) << element.Attribute("data-object");
    EXPECT_FALSE(element.Is("rect", "swatch"));
    EXPECT_EQ(std::string::npos, element.Text.find("(no 3D)"));
    if (element.Is("g", "panel not-shaded")) ++panels;
  }
  EXPECT_EQ(1u, panels);
  // The structure is drawn in outline: inside a box, the group's background.
  bool found = false;
  for (const ZORSvgElement& element : _Elements)
    if (element.Is("rect", "structure") && element.Number("width") < 300) {
      ExpectColor(kGroupBackground, Inside(element), "outline box");
      found = true;
      break;
    }
  EXPECT_TRUE(found);
}

TEST(ZORHostSvgSizeTest, LargeSceneIsDrawnInABoundedSizeAndSaysWhatIsLeftOut) {
  // 8 products of 15 assemblies of 12 parts, one of them the top of a chain
  // ten levels deep: more of everything than a panel draws.
  ZORJson objects = ZORJson::array();
  for (int product = 0; product < 8; ++product) {
    ZORJson productObject = {{"name", "P" + std::to_string(product)}, {"children", ZORJson::array()}, {"visu", "bag"}};
    ZORJson members = ZORJson::array();
    for (int assembly = 0; assembly < 15; ++assembly) {
      std::string assemblyName = "A" + std::to_string(product) + "." + std::to_string(assembly);
      productObject["children"].push_back(assemblyName);
      ZORJson assemblyObject = {{"name", assemblyName}, {"children", ZORJson::array()}, {"visu", "bag"}};
      for (int part = 0; part < 12; ++part) {
        std::string partName = assemblyName + "." + std::to_string(part);
        assemblyObject["children"].push_back(partName);
        ZORJson partObject = {{"name", partName}, {"visu", "bag"}};
        if (product == 0 && assembly == 0 && part == 0) {
          partObject["children"] = {partName + ".1"};
          for (int level = 1; level <= 10; ++level) {
            std::string name = partName + "." + std::to_string(level);
            ZORJson chain = {{"name", name}, {"visu", "bag"}};
            if (level < 10) chain["children"] = {partName + "." + std::to_string(level + 1)};
            members.push_back(chain);
          }
        }
        members.push_back(partObject);
      }
      members.push_back(assemblyObject);
    }
    objects.push_back(productObject);
    for (ZORJson& member : members) objects.push_back(member);
  }
  const std::size_t count = objects.size();
  ZORHostTestDirectory directory;
  directory.Write("scene.json", ZORJson({{"objects", objects}}).dump());
  ZORHostProcessResult run = ZORRunCompassHost(
      {"--svg", "picture.svg", "-o", "report.txt", "--steps", "styles,shading", "scene.json"}, directory.GetPath());
  ASSERT_EQ(0, run.ExitStatus) << run.Err;
  std::string svg = directory.Read("picture.svg");
  std::string error;
  std::vector<ZORSvgElement> elements = ZORReadSvg(svg, error);
  ASSERT_EQ("", error);

  const std::size_t perPanel =
      ZORHostSvgLimits::Bands * (1 + ZORHostSvgLimits::GroupsPerBand * (1 + ZORHostSvgLimits::RowsPerGroup));
  std::map<int, std::size_t> parts;
  std::map<int, std::size_t> counted;
  std::size_t collapsed = 0;
  bool said = false;
  for (const ZORSvgElement& element : elements) {
    if (element.Is("rect", "part")) ++parts[element.Panel];
    if (element.Is("rect", "collapsed")) ++collapsed;
    if (element.Is("text", "key") && element.Text.find("A large scene: ") == 0) said = true;
    // Legend lines end with the number of objects that show the index.
    if (element.Name == "text" && element.Panel >= 0 && !element.Text.empty() && element.Text.back() == ')' &&
        element.Depth > 2) {
      std::size_t open = element.Text.rfind('(');
      counted[element.Panel] += std::stoul(element.Text.substr(open + 1));
    }
  }
  EXPECT_TRUE(said);
  EXPECT_LT(0u, collapsed);
  ASSERT_EQ(4u, parts.size());
  for (const auto& [panel, drawn] : parts) {
    SCOPED_TRACE("view mode " + std::to_string(panel));
    EXPECT_LE(drawn, perPanel);
    EXPECT_EQ(count, counted[panel]) << "the legend counts every object";
  }
  // Four panels of at most six bands of two rows of groups.
  EXPECT_LT(elements.front().Number("height"), 4 * 6 * 2 * 400);
  EXPECT_LT(svg.size(), 2u << 20);
  // The chain below the deepest level drawn is counted on its last row.
  EXPECT_NE(std::string::npos, svg.find("A0.0.0.4 [0] (+6 below)"));
}

}  // namespace
