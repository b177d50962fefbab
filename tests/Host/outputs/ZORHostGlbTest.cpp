// The glb of the built program, for scenes that take the compass down its
// roads: every file passes the Khronos glTF-Validator with no error and no
// warning; the variant of each shaded view mode gives every displayed object
// the colour of the style it shows in the JSON results of the same run (the
// oracle), and a glb whose mapping is wrong fails that check; the nodes are
// the scene's tree with each object's name and path; tinygltf's loader
// reads the file; --glb is refused where it cannot go.
#include <gtest/gtest.h>
#include <tiny_gltf.h>

#include <algorithm>
#include <map>

#include "support/ZORHostGlbDocument.h"
#include "support/ZORHostProcess.h"

namespace {

struct ZORGlbCase {
  const char* Name;
  // The scene's text; empty for the built-in scene.
  std::string Scene;
  std::vector<std::string> Arguments;
};

void PrintTo(const ZORGlbCase& iCase, std::ostream* ioOut) { *ioOut << iCase.Name; }

std::string DeskLamp() { return ZORReadProjectFile("examples/desk-lamp.json"); }

const ZORGlbCase kCases[] = {
    {"BuiltInScene", "", {}},
    {"DeskLampWithNotificationsTransparencyAndAPlainRep", DeskLamp(), {}},
    {"ViewModeFourHasNoStyles", "", {"--view-modes", "1,4"}},
    {"NoShadingNoVariants", "", {"--steps", "selection,styles"}},
    {"NoWorkshopEveryStyleMissing",
     R"({"objects": [{"name": "Product", "children": ["Part"], "visu": "bag"},
                     {"name": "Part", "visu": "bag", "style": {"refinement": "Done"}}],
         "refinementColors": [{"name": "Done", "rgba": [0, 200, 0, 0]}]})",
     {}},
    {"ComponentsOutsideTheScaleAreClamped",
     R"({"session": {"workshop": "Shop"},
         "objects": [{"name": "Product", "children": ["Hot", "Cold"], "visu": "bag"},
                     {"name": "Hot", "visu": "bag", "style": {"refinement": "Hot"}},
                     {"name": "Cold", "visu": "bag", "style": {"bi": "Negative"}}],
         "biColors": [{"key": "Negative", "rgba": [-1, 0, 0, -9], "viewModes": [0]}],
         "refinementColors": [{"name": "Hot", "rgba": [300, 256, 128, 300]}]})",
     {"--view-modes", "0"}},
    {"NothingDisplayedNoMesh",
     R"({"objects": [{"name": "Drawing", "children": ["Sheet"]}, {"name": "Sheet"}]})", {}},
    {"NamesOfAnyText",
     R"({"session": {"workshop": "Shop"},
         "objects": [{"name": "Vélo \"α\"", "children": ["轮\u0001", " sp ace "], "visu": "bag"},
                     {"name": "轮\u0001", "visu": "bag", "style": {"refinement": "Ok"}},
                     {"name": " sp ace ", "visu": "bag"},
                     {"name": "Second top", "visu": "bag"}],
         "refinementColors": [{"name": "Ok", "rgba": [10, 20, 30, 0]}]})",
     {}},
};

class ZORHostGlbTest : public ::testing::TestWithParam<ZORGlbCase> {
 protected:
  // Runs the host with the JSON results and the glb in one run, reads both
  // and validates the glb.
  void RunHost(const std::string& iScene, std::vector<std::string> iArguments) {
    iArguments.insert(iArguments.begin(), {"--json", "-o", "results.json", "--glb", "product.glb"});
    if (!iScene.empty()) {
      _Directory.Write("scene.json", iScene);
      iArguments.push_back("scene.json");
    }
    ZORHostProcessResult run = ZORRunCompassHost(iArguments, _Directory.GetPath());
    ASSERT_EQ(0, run.ExitStatus) << run.Err;
    _Results = ZORJson::parse(_Directory.Read("results.json"));
    _Glb = ZORReadGlb(_Directory.Read("product.glb"));
    ASSERT_EQ("", _Glb.Error);
    ExpectValid(_Directory.PathOf("product.glb"));
  }

  static void ExpectValid(const std::string& iPath) {
    ZORGlbValidation report = ZORValidateGlbFiles({iPath})[0];
    ASSERT_EQ("", report.Error);
    EXPECT_EQ(0, report.Errors);
    EXPECT_EQ(0, report.Warnings);
    for (const std::string& message : report.Messages) ADD_FAILURE() << message;
  }

  int DisplayedCount() const {
    return static_cast<int>(std::count_if(_Results["objects"].begin(), _Results["objects"].end(),
                                          [](const ZORJson& iObject) { return iObject["displayed"].get<bool>(); }));
  }

  // The glb's nodes are the results' objects as a tree: one node per
  // object, the children of each node the objects whose parent it is, the
  // scene's roots the top objects, and each mesh's node carries the path
  // from its top object.
  void ExpectTree() const {
    const ZORJson& objects = _Results["objects"];
    const ZORJson& nodes = _Glb.Json["nodes"];
    ASSERT_EQ(objects.size(), nodes.size());
    std::map<std::string, const ZORJson*> objectOf;
    for (const ZORJson& object : objects) objectOf[object["name"]] = &object;
    std::map<std::string, std::string> parentOf;
    for (const ZORJson& node : nodes)
      for (const ZORJson& child : node.value("children", ZORJson::array()))
        parentOf[nodes[child.get<std::size_t>()]["extras"]["compass"]["object"]] = node["extras"]["compass"]["object"];
    std::vector<std::string> roots;
    for (const ZORJson& root : _Glb.Json["scenes"][0].value("nodes", ZORJson::array()))
      roots.push_back(nodes[root.get<std::size_t>()]["extras"]["compass"]["object"]);
    std::vector<std::string> tops;
    for (const ZORJson& node : nodes) {
      const ZORJson& compass = node["extras"]["compass"];
      std::string name = compass["object"];
      ASSERT_TRUE(objectOf.count(name)) << name;
      const ZORJson& object = *objectOf[name];
      EXPECT_EQ(node["name"], name);
      EXPECT_EQ(object["parent"].is_null() ? "" : object["parent"].get<std::string>(), parentOf[name]) << name;
      if (object["parent"].is_null()) tops.push_back(name);
      EXPECT_EQ(object["displayed"], compass["displayed"]) << name;
      if (!node.contains("mesh")) continue;
      std::vector<std::string> path;
      for (std::string at = name; !at.empty(); at = parentOf[at]) path.insert(path.begin(), at);
      EXPECT_EQ(ZORJson(path), compass["path"]) << name;
      EXPECT_EQ(object["colour"], compass["colour"]) << name;
      ASSERT_EQ(object["styles"].size(), compass["styles"].size()) << name;
      for (std::size_t k = 0; k < object["styles"].size(); ++k)
        EXPECT_EQ(object["styles"][k]["shown3D"], compass["styles"][k]["style"]) << name;
    }
    EXPECT_EQ(tops, roots);
  }

  ZORHostTestDirectory _Directory;
  ZORJson _Results;
  ZORGlb _Glb;
};

TEST_P(ZORHostGlbTest, IsValidAndEachVariantShowsTheStylesOfTheResults) {
  const ZORGlbCase& glbCase = GetParam();
  ASSERT_NO_FATAL_FAILURE(RunHost(glbCase.Scene, glbCase.Arguments));
  int checked = 0;
  for (const std::string& fault : ZORCheckGlbVariants(_Glb, _Results, &checked)) ADD_FAILURE() << fault;
  bool shaded = _Results["steps"].dump().find("\"shading\"") != std::string::npos;
  // Generated boxes give every displayed object a mesh.
  EXPECT_EQ(DisplayedCount() * (shaded ? static_cast<int>(_Results["viewModes"].size()) : 0), checked);
  EXPECT_EQ(shaded, _Glb.Json.contains("extensionsUsed"));
  ExpectTree();

  // A material that says "no style" is there when, and only when, a
  // displayed object shows none in a shaded view mode.
  bool noStyle = false, showsNone = false;
  for (const ZORJson& material : _Glb.Json.value("materials", ZORJson::array()))
    noStyle = noStyle || material["extras"]["compass"]["kind"] == "none";
  for (const ZORJson& object : _Results["objects"])
    for (const ZORJson& style : object["styles"]) showsNone = showsNone || style["shown3D"].is_null();
  EXPECT_EQ(showsNone, noStyle);
}

INSTANTIATE_TEST_SUITE_P(Scenes, ZORHostGlbTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ZORGlbCase>& iInfo) { return iInfo.param.Name; });

class ZORHostGlbFileTest : public ZORHostGlbTest {};

TEST_F(ZORHostGlbFileTest, AWrongMappingFailsTheColourCheck) {
  ASSERT_NO_FATAL_FAILURE(RunHost("", {}));
  ASSERT_TRUE(ZORCheckGlbVariants(_Glb, _Results).empty());
  // "Deck plate" is Released (a refinement colour) in every view mode; the
  // first mapping to a material of another colour takes its place.
  ZORJson json = _Glb.Json;
  std::size_t node = 0;
  while (json["nodes"][node]["name"] != "Deck plate") ++node;
  ZORJson& mappings =
      json["meshes"][json["nodes"][node]["mesh"].get<std::size_t>()]["primitives"][0]["extensions"]
          ["KHR_materials_variants"]["mappings"];
  ZORJson factor = json["materials"][mappings[0]["material"].get<std::size_t>()]["pbrMetallicRoughness"];
  std::size_t other = 0;
  while (json["materials"][other]["pbrMetallicRoughness"] == factor) ++other;
  mappings[0]["material"] = other;
  _Directory.Write("wrong.glb", ZORMakeGlb(json, _Glb.Binary));

  ZORGlb wrong = ZORReadGlb(_Directory.Read("wrong.glb"));
  ASSERT_EQ("", wrong.Error);
  std::vector<std::string> faults = ZORCheckGlbVariants(wrong, _Results);
  ASSERT_EQ(1u, faults.size());
  EXPECT_EQ(0u, faults[0].find("view mode 0: Deck plate (style ")) << faults[0];
  EXPECT_NE(std::string::npos, faults[0].find(": colour [")) << faults[0];

  // Variants out of the view modes' order fail it too.
  ZORJson& variants = json["extensions"]["KHR_materials_variants"]["variants"];
  std::swap(variants[0], variants[1]);
  EXPECT_FALSE(ZORCheckGlbVariants(ZORReadGlb(ZORMakeGlb(json, _Glb.Binary)), _Results).empty());
}

TEST_F(ZORHostGlbFileTest, TinyGltfReadsTheFileWithItsVariantsAndExtras) {
  ASSERT_NO_FATAL_FAILURE(RunHost("", {}));
  tinygltf::TinyGLTF loader;
  tinygltf::Model model;
  std::string error, warning;
  std::string bytes = _Directory.Read("product.glb");
  ASSERT_TRUE(loader.LoadBinaryFromMemory(&model, &error, &warning, reinterpret_cast<const unsigned char*>(bytes.data()),
                                          static_cast<unsigned int>(bytes.size())))
      << error;
  EXPECT_EQ("", warning);
  EXPECT_EQ(_Results["objects"].size(), model.nodes.size());
  EXPECT_EQ(static_cast<std::size_t>(DisplayedCount()), model.meshes.size());
  ASSERT_TRUE(model.extensions.count("KHR_materials_variants"));
  EXPECT_EQ(4, model.extensions["KHR_materials_variants"].Get("variants").ArrayLen());
  const tinygltf::Primitive& primitive = model.meshes[0].primitives[0];
  EXPECT_TRUE(primitive.extensions.count("KHR_materials_variants"));
  EXPECT_EQ(24u, model.accessors[static_cast<std::size_t>(primitive.attributes.at("POSITION"))].count);
  EXPECT_EQ("Scooter", model.nodes[0].extras.Get("compass").Get("object").Get<std::string>());
}

TEST_F(ZORHostGlbFileTest, IsRefusedWhereItCannotGo) {
  struct ZORRefusal {
    std::vector<std::string> Arguments;
    int ExitStatus;
    const char* Error;
  };
  const ZORRefusal refusals[] = {
      {{"--glb", "product.glb", "--write-scene", "scene.json"}, 2, "--glb excludes --write-scene"},
      {{"--glb="}, 2, "--glb: the value is empty"},
      {{"--glb", "product.glb", "--svg", "product.glb", "-o", "report.txt"}, 2, "product.glb"},
      {{"--glb", "missing/product.glb", "-o", "report.txt"}, 1, "missing/product.glb"},
  };
  for (const ZORRefusal& refusal : refusals) {
    SCOPED_TRACE(refusal.Arguments[0] + " " + (refusal.Arguments.size() > 1 ? refusal.Arguments[1] : ""));
    ZORHostProcessResult run = ZORRunCompassHost(refusal.Arguments, _Directory.GetPath());
    EXPECT_EQ(refusal.ExitStatus, run.ExitStatus) << run.Err;
    EXPECT_NE(std::string::npos, run.Err.find(refusal.Error)) << run.Err;
    EXPECT_TRUE(_Directory.List().empty());
  }
}

}  // namespace
