// The glb writer driven directly on a product with geometry of its own, as
// a CAD source gives it: each mesh a primitive with its CAD colour as the
// default material (one material per colour, BLEND where it is
// transparent, a neutral one where there is none), normals made of unit
// length or left out where one has no direction, an object without mesh a
// node without mesh, a mesh without triangles left out; a mesh that breaks
// the geometry's rules is refused. The colours of the styles: sRGB to
// linear, transparency to alpha, components clamped. The JSON chunk's
// writer: compact text that parses back, bad UTF-8 replaced.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <sstream>
#include <stdexcept>

#include "outputs/glb/ZORHostGlbColors.h"
#include "outputs/glb/ZORHostGlbJson.h"
#include "outputs/glb/ZORHostGlbWriter.h"
#include "run/ZORHostRun.h"
#include "support/ZORHostGlbDocument.h"
#include "support/ZORHostProcess.h"

namespace {

// Meshes given by the test, per object position.
class ZORFixedGeometry : public ZORHostSceneGeometry {
 public:
  explicit ZORFixedGeometry(std::vector<std::vector<ZORHostMesh>> iMeshes) : _Meshes(std::move(iMeshes)) {}
  void ForEachMesh(int iObject, const std::function<void(const ZORHostMesh&)>& iSink) const override {
    if (iObject >= 0 && static_cast<std::size_t>(iObject) < _Meshes.size())
      for (const ZORHostMesh& mesh : _Meshes[static_cast<std::size_t>(iObject)]) iSink(mesh);
  }

 private:
  std::vector<std::vector<ZORHostMesh>> _Meshes;
};

// One triangle, its normals iNormalLength long; a colour when iColor has
// one.
ZORHostMesh Triangle(float iNormalLength, bool iHasColor, std::array<float, 4> iColor = {1, 1, 1, 1}) {
  ZORHostMesh mesh;
  mesh.Positions = {0, 0, 0, 1, 0, 0, 0, 1, 0};
  mesh.Normals = {0, 0, iNormalLength, 0, 0, iNormalLength, 0, 0, iNormalLength};
  mesh.Indices = {0, 1, 2};
  mesh.HasColor = iHasColor;
  mesh.Color = iColor;
  return mesh;
}

class ZORHostGlbWriterTest : public ::testing::Test {
 protected:
  ZORHostGlbWriterTest() {
    ZORHostSceneObject product, body, empty;
    product.Name = "Product";
    product.Kind = ZORHostObjectKind::Product;
    product.Children = {"Body", "Empty"};
    body.Name = "Body";
    body.Parent = empty.Parent = "Product";
    empty.Name = "Empty";
    product.Visu = body.Visu = empty.Visu = ZORHostVisuKind::BagRep;
    _Product.Scene.Objects = {product, body, empty};
    ZORHostRunOptions options;
    options.Steps = {"styles", "shading"};
    _Results = ZORRunHost(_Product.Scene, "test", options);
  }

  ZORGlb Write(std::vector<std::vector<ZORHostMesh>> iMeshes) {
    _Product.Geometry = std::make_shared<ZORFixedGeometry>(std::move(iMeshes));
    std::ostringstream out;
    ZORHostWriteGlb(_Results, _Product, out);
    _Directory.Write("product.glb", out.str());
    ZORGlbValidation report = ZORValidateGlbFiles({_Directory.PathOf("product.glb")})[0];
    EXPECT_EQ("", report.Error);
    EXPECT_EQ(0, report.Errors);
    EXPECT_EQ(0, report.Warnings);
    for (const std::string& message : report.Messages) ADD_FAILURE() << message;
    return ZORReadGlb(out.str());
  }

  ZORHostProduct _Product;
  ZORHostResults _Results;
  ZORHostTestDirectory _Directory;
};

TEST_F(ZORHostGlbWriterTest, EachMeshIsAPrimitiveWithItsCadColour) {
  const std::array<float, 4> glass{0.2f, 0.4f, 0.6f, 0.5f};
  ZORGlb glb = Write({{Triangle(2.0f, true, glass), Triangle(1.0f, true, glass), Triangle(0.0f, false)},
                      {Triangle(1.0f, true, {1.5f, -1.0f, 0.5f, 1.0f})},
                      {ZORHostMesh()}});
  ASSERT_EQ("", glb.Error);
  const ZORJson& json = glb.Json;
  EXPECT_FALSE(json["nodes"][2].contains("mesh"));
  ASSERT_EQ(2u, json["meshes"].size());
  const ZORJson& primitives = json["meshes"][json["nodes"][0]["mesh"].get<std::size_t>()]["primitives"];
  ASSERT_EQ(3u, primitives.size());

  // One material for the two glass triangles, BLEND; a neutral one without
  // CAD colour; components clamped to 0..1.
  EXPECT_EQ(primitives[0]["material"], primitives[1]["material"]);
  const ZORJson& glassMaterial = json["materials"][primitives[0]["material"].get<std::size_t>()];
  EXPECT_EQ("BLEND", glassMaterial["alphaMode"]);
  EXPECT_EQ(true, glassMaterial["extras"]["compass"]["cadColour"]);
  for (std::size_t c = 0; c < 4; ++c)
    EXPECT_FLOAT_EQ(glass[c], glassMaterial["pbrMetallicRoughness"]["baseColorFactor"][c].get<float>());
  const ZORJson& neutral = json["materials"][primitives[2]["material"].get<std::size_t>()];
  EXPECT_EQ(false, neutral["extras"]["compass"]["cadColour"]);
  EXPECT_FALSE(neutral.contains("alphaMode"));
  const ZORJson& clamped =
      json["materials"][json["meshes"][1]["primitives"][0]["material"].get<std::size_t>()]["pbrMetallicRoughness"];
  EXPECT_EQ(ZORJson::array({1.0, 0.0, 0.5, 1.0}), clamped["baseColorFactor"]);

  // Normals of unit length; none where one has no direction.
  EXPECT_FALSE(primitives[2]["attributes"].contains("NORMAL"));
  const ZORJson& normals = json["accessors"][primitives[0]["attributes"]["NORMAL"].get<std::size_t>()];
  const ZORJson& view = json["bufferViews"][normals["bufferView"].get<std::size_t>()];
  float z = 0;
  std::memcpy(&z, glb.Binary.data() + view["byteOffset"].get<std::size_t>() + normals["byteOffset"].get<std::size_t>() + 8,
              sizeof z);
  EXPECT_FLOAT_EQ(1.0f, z);

  // Every primitive of a displayed object maps each of the four variants.
  for (const ZORJson& primitive : primitives) {
    std::size_t variants = 0;
    for (const ZORJson& mapping : primitive["extensions"]["KHR_materials_variants"]["mappings"])
      variants += mapping["variants"].size();
    EXPECT_EQ(4u, variants);
  }
}

TEST_F(ZORHostGlbWriterTest, AMeshThatBreaksTheRulesIsRefused) {
  ZORHostMesh cut = Triangle(1, false);
  cut.Positions.pop_back();
  ZORHostMesh pastTheEnd = Triangle(1, false);
  pastTheEnd.Indices[2] = 3;
  ZORHostMesh fewNormals = Triangle(1, false);
  fewNormals.Normals.resize(6);
  ZORHostMesh cutTriangle = Triangle(1, false);
  cutTriangle.Indices.pop_back();
  for (const ZORHostMesh& mesh : {cut, pastTheEnd, fewNormals, cutTriangle}) {
    _Product.Geometry = std::make_shared<ZORFixedGeometry>(std::vector<std::vector<ZORHostMesh>>{{}, {mesh}});
    std::ostringstream out;
    EXPECT_THROW(ZORHostWriteGlb(_Results, _Product, out), std::logic_error);
  }
}

TEST(ZORHostGlbJsonTest, WritesCompactJsonThatParsesBack) {
  std::string text;
  ZORHostGlbJson json(text);
  json.BeginObject();
  json.Member("name", std::string("a \"b\"\n\xff c"));
  json.Key("empty");
  json.BeginArray();
  json.End();
  json.Key("numbers");
  json.BeginArray();
  json.Number(0.1f);
  json.Number(-2.5);
  json.Number(std::nan(""));
  json.Integer(-7);
  json.End();
  json.Key("nested");
  json.BeginObject();
  json.Member("flag", false);
  json.OptionalMember("none", false, "x");
  json.End();
  json.End();
  EXPECT_EQ(R"({"name":"a \"b\"\n� c","empty":[],"numbers":[0.10000000149011612,-2.5,null,-7],)"
            R"("nested":{"flag":false,"none":null}})",
            text);
  ZORJson parsed = ZORJson::parse(text);
  EXPECT_EQ(static_cast<double>(0.1f), parsed["numbers"][0].get<double>());
}

TEST(ZORHostGlbColorsTest, StylesGoFromSrgbToLinearAndTransparencyToAlpha) {
  struct ZORColorCase {
    int Component;
    double Linear;
  };
  const ZORColorCase components[] = {{0, 0.0},         {10, 0.0030353},   {128, 0.2158605},
                                     {188, 0.5028865}, {255, 1.0},        {-5, 0.0},
                                     {300, 1.0}};
  for (const ZORColorCase& component : components)
    EXPECT_NEAR(component.Linear, ZORHostLinearFromSrgb(component.Component), 1e-6) << component.Component;
  const ZORColorCase transparencies[] = {{0, 1.0}, {51, 0.8}, {255, 0.0}, {-3, 1.0}, {400, 0.0}};
  for (const ZORColorCase& transparency : transparencies)
    EXPECT_NEAR(transparency.Linear, ZORHostColorFactor(0, 0, 0, transparency.Component)[3], 1e-6)
        << transparency.Component;
}

}  // namespace
