// The picture, read back with a real XML parser (expat): a well-formed SVG
// document with one panel per shaded view mode, every displayed object
// drawn once per panel and filled with the colour of the style it shows in
// the JSON results of the same run, and a legend of exactly the style
// indexes that the panel uses. (Its pixels: ZORHostSvgRenderTest.)
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>

#include "support/ZORHostProcess.h"
#include "support/ZORHostSvgDocument.h"

namespace {

using ZORJson = nlohmann::ordered_json;

std::string Hex(int iRed, int iGreen, int iBlue) {
  auto clamp = [](int iValue) { return iValue < 0 ? 0 : iValue > 255 ? 255 : iValue; };
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", clamp(iRed), clamp(iGreen), clamp(iBlue));
  return text;
}

const ZORJson* StyleRow(const ZORJson& iResults, int iViewMode, int iIndex) {
  for (const ZORJson& table : iResults["styles"]["tables"])
    if (table["viewMode"] == iViewMode)
      for (const ZORJson& row : table["styles"])
        if (row["index"] == iIndex) return &row;
  return nullptr;
}

// The fill the picture must give an object in a view mode, from the JSON
// results, and the style index that decides it (-1 for none): the index its
// 3D representation shows, or else the one its compass 2D representation
// was asked for; one look per index, light grey for the default style 0.
std::pair<std::string, int> ExpectedFill(const ZORJson& iResults, const ZORJson& iStyle) {
  const std::string unstyled = "#e4e4e4";
  int viewMode = iStyle["viewMode"];
  int index = -1;
  if (!iStyle["shown3D"].is_null())
    index = iStyle["shown3D"];
  else if (!iStyle["style2D"].is_null())
    index = iStyle["requested"];
  const ZORJson* pRow = index > 0 ? StyleRow(iResults, viewMode, index) : nullptr;
  if (pRow && !(*pRow)["rgba"].is_null()) {
    const ZORJson& rgba = (*pRow)["rgba"];
    return {Hex(rgba[0], rgba[1], rgba[2]), index};
  }
  return {unstyled, index};
}

class ZORHostSvgTest : public ::testing::Test {
 protected:
  // Runs the host with the picture and the JSON results in one run.
  void RunHost(std::vector<std::string> iArguments) {
    iArguments.insert(iArguments.begin(), {"--json", "--svg", "picture.svg"});
    ZORHostProcessResult run = ZORRunCompassHost(iArguments, _Directory.GetPath());
    ASSERT_EQ(0, run.ExitStatus) << run.Err;
    _Results = ZORJson::parse(run.Out);
    std::string error;
    _Elements = ZORReadSvg(_Directory.Read("picture.svg"), error);
    ASSERT_EQ("", error);
  }

  void ExpectPictureMatchesResults(const std::vector<int>& iViewModes) {
    ASSERT_FALSE(_Elements.empty());
    const ZORSvgElement& root = _Elements.front();
    EXPECT_EQ("svg", root.Name);
    EXPECT_EQ("http://www.w3.org/2000/svg", root.Attributes.at("xmlns"));
    EXPECT_EQ("0 0 " + root.Attributes.at("width") + " " + root.Attributes.at("height"), root.Attributes.at("viewBox"));

    std::vector<int> panels;
    for (const ZORSvgElement& element : _Elements)
      if (element.Name == "g" && element.Attributes.count("class") && element.Attributes.at("class") == "panel")
        panels.push_back(element.Panel);
    EXPECT_EQ(iViewModes, panels);

    for (int viewMode : iViewModes) {
      SCOPED_TRACE("view mode " + std::to_string(viewMode));
      std::map<std::string, const ZORSvgElement*> parts;
      std::set<std::string> partIndexes, legendIndexes;
      for (const ZORSvgElement& element : _Elements) {
        if (element.Panel != viewMode || element.Name != "rect" || !element.Attributes.count("class")) continue;
        const std::string& kind = element.Attributes.at("class");
        if (kind == "part") {
          const std::string& object = element.Attributes.at("data-object");
          EXPECT_TRUE(parts.emplace(object, &element).second) << object << " is drawn twice";
          EXPECT_EQ(std::to_string(viewMode), element.Attributes.at("data-view-mode"));
          partIndexes.insert(element.Attributes.at("data-style-index"));
        } else if (kind == "swatch") {
          legendIndexes.insert(element.Attributes.at("data-style-index"));
        }
      }
      std::size_t displayed = 0;
      for (const ZORJson& object : _Results["objects"]) {
        if (!object["displayed"].get<bool>()) continue;
        ++displayed;
        std::string name = object["name"];
        SCOPED_TRACE(name);
        ASSERT_TRUE(parts.count(name)) << "not drawn";
        const ZORJson* pStyle = nullptr;
        for (const ZORJson& style : object["styles"])
          if (style["viewMode"] == viewMode) pStyle = &style;
        ASSERT_NE(nullptr, pStyle);
        std::pair<std::string, int> fill = ExpectedFill(_Results, *pStyle);
        EXPECT_EQ(fill.first, parts[name]->Attributes.at("fill"));
        EXPECT_EQ(std::to_string(fill.second), parts[name]->Attributes.at("data-style-index"));
      }
      EXPECT_EQ(displayed, parts.size());
      EXPECT_EQ(partIndexes, legendIndexes);
    }
  }

  ZORHostTestDirectory _Directory;
  ZORJson _Results;
  std::vector<ZORSvgElement> _Elements;
};

TEST_F(ZORHostSvgTest, BuiltInScenePanelsShowEachObjectInItsStyleColour) {
  RunHost({});
  ExpectPictureMatchesResults({0, 1, 2, 3});
  // A few fills checked by hand against the style tables: the deck plate is
  // "Released" (0, 160, 80), the throttle the user's override of
  // "Q_Restricted" (255, 140, 0), the battery pack "Q_Locked" in view mode 2.
  std::map<std::pair<int, std::string>, std::string> fills;
  for (const ZORSvgElement& element : _Elements)
    if (element.Name == "rect" && element.Attributes.count("data-object"))
      fills[{element.Panel, element.Attributes.at("data-object")}] = element.Attributes.at("fill");
  EXPECT_EQ("#00a050", (fills[{0, "Deck plate"}]));
  EXPECT_EQ("#ff8c00", (fills[{1, "Throttle"}]));
  EXPECT_EQ("#e4e4e4", (fills[{1, "Battery pack"}]));
  EXPECT_EQ("#7800a0", (fills[{2, "Battery pack"}]));
}

TEST_F(ZORHostSvgTest, PanelsFollowTheChosenViewModes) {
  RunHost({"--view-modes", "1,4"});
  ExpectPictureMatchesResults({1, 4});
}

TEST_F(ZORHostSvgTest, NamesThatNeedEscapingStayReadable) {
  _Directory.Write("scene.json", R"({
    "name": "Pipes & <fittings>",
    "session": {"workshop": "W"},
    "objects": [{"name": "Elbow \"90\" & tee", "visu": "bag", "style": {"refinement": "R <1>"}}],
    "refinementColors": [{"name": "R <1>", "rgba": [300, -20, 128, 0]}]
  })");
  RunHost({"scene.json"});
  ExpectPictureMatchesResults({0, 1, 2, 3});
  // Out-of-scale components are drawn clamped: 300 as 255, -20 as 0.
  bool found = false;
  for (const ZORSvgElement& element : _Elements)
    if (element.Name == "rect" && element.Attributes.count("data-object")) {
      EXPECT_EQ("Elbow \"90\" & tee", element.Attributes.at("data-object"));
      EXPECT_EQ("#ff0080", element.Attributes.at("fill"));
      found = true;
    }
  EXPECT_TRUE(found);
}

}  // namespace
