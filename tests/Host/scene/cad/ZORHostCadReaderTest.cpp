// The CAD readers driven directly, on assemblies that other CAD systems
// wrote (the CAx-IF round-robin files: Open CASCADE through Datakit, CATIA
// V5 over several files, Pro/ENGINEER, I-DEAS), occt-misc's single parts, a
// small STEP product made for these tests (examples/cad/demo.stp: names outside
// ASCII in STEP's \X2\ encoding, a sub-assembly placed twice, a repeated
// instance name, a half-transparent colour, two layers, user-defined
// attributes, a product without shape) and a glTF of two cubes: the tree,
// names, kinds, colours, layers, attributes, and the triangles of the
// geometry in metres with Y up.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>

#include "common/ZORHostInputError.h"
#include "scene/cad/ZORHostCadReader.h"

namespace {

std::string CaxIf(const std::string& iName) { return std::string(ZOR_CAX_IF_DIR) + "/" + iName; }
std::string TestData(const std::string& iName) { return std::string(ZOR_HOST_TEST_DIR) + "/scene/cad/data/" + iName; }
// The small product of examples/cad/, made by bench/step-generator --demo
// (its "S\xC3\xA4ge" then written in STEP's \X2\ encoding by hand).
std::string DemoProduct() { return std::string(ZOR_PROJECT_DIR) + "/examples/cad/demo.stp"; }

const ZORHostSceneObject& Find(const ZORHostScene& iScene, const std::string& iName) {
  const ZORHostSceneObject* pObject = iScene.FindObject(iName);
  if (!pObject) throw std::runtime_error("no object " + iName);
  return *pObject;
}

std::size_t DisplayedCount(const ZORHostScene& iScene) {
  std::size_t count = 0;
  for (const ZORHostSceneObject& object : iScene.Objects) count += object.IsDisplayed() ? 1 : 0;
  return count;
}

// What one object of a file must show.
struct ZORHostCadObjectCase {
  const char* Name;
  ZORHostObjectKind Kind;
  const char* Parent;
  const char* Product;
  bool Displayed;
  bool HasColor;
  ZORHostColor Color;
  std::vector<std::string> Layers;
};

struct ZORHostCadFileCase {
  const char* Title;
  std::string File;
  ZORHostCadFormat Format;
  std::size_t Objects;
  std::size_t Displayed;
  std::vector<ZORHostCadObjectCase> Samples;
};

using Kind = ZORHostObjectKind;

const std::vector<ZORHostCadFileCase>& Files() {
  static const std::vector<ZORHostCadFileCase> _Files = {
      {"Open CASCADE (Datakit), AP214",
       CaxIf("as1-oc-214.stp"),
       ZORHostCadFormat::Step,
       28,
       18,
       {{"as1", Kind::Product, "", "as1", false, false, {}, {}},
        {"rod-assembly_1", Kind::Assembly, "as1", "rod-assembly", false, false, {}, {}},
        {"rod_1", Kind::Part, "rod-assembly_1", "rod", true, true, {255, 128, 0, 0}, {"256"}},
        {"bolt_1", Kind::Part, "nut-bolt-assembly_1", "bolt", true, true, {0, 0, 255, 0}, {"256"}},
        // The same instance name in the next copy of the sub-assembly.
        {"bolt_1 (2)", Kind::Part, "nut-bolt-assembly_2", "bolt", true, true, {0, 0, 255, 0}, {"256"}},
        {"plate_1", Kind::Part, "as1", "plate", true, true, {204, 255, 0, 0}, {"256"}}}},
      {"CATIA V5 over 13 files, AP214",
       CaxIf("s1-c5-214/s1-c5-214.stp"),
       ZORHostCadFormat::Step,
       22,
       11,
       {{"*MASTER", Kind::Product, "", "*MASTER", false, false, {}, {}},
        {"*DIT36", Kind::Assembly, "*MASTER", "TAIL", false, false, {}, {}},
        {"*DIT33", Kind::Part, "*DIT36", "TAIL_TURBINE", true, true, {255, 255, 0, 0}, {"0"}},
        {"*DIT37", Kind::Part, "*DIT39", "HEAD_FRONT", true, true, {255, 0, 0, 0}, {"0"}}}},
      {"Pro/ENGINEER, AP203",
       CaxIf("as1_pe_203.stp"),
       ZORHostCadFormat::Step,
       64,
       18,
       {{"AS1_PE_ASM", Kind::Product, "", "AS1_PE_ASM", false, false, {}, {}},
        {"L_BRACKET_ASSEMBLY (2)", Kind::Assembly, "AS1_PE_ASM", "L_BRACKET_ASSEMBLY_ASM", false, false, {}, {}},
        {"SOLID", Kind::Part, "PLATE", "SOLID", true, true, {0, 255, 0, 0}, {}}}},
      {"I-DEAS, AP214",
       CaxIf("dm1-id-214.stp"),
       ZORHostCadFormat::Step,
       8,
       7,
       {{"dm1", Kind::Product, "", "dm1", false, false, {}, {}},
        {"bolt_3", Kind::Part, "dm1", "bolt", true, true, {255, 168, 0, 0}, {}}}},
      {"occt-misc, IGES",
       std::string(ZOR_OCCT_DATA_DIR) + "/iges/bearing.iges",
       ZORHostCadFormat::Iges,
       1,
       1,
       {{"COMPOUND", Kind::Product, "", "COMPOUND", true, false, {}, {}}}},
      {"occt-misc, STEP", std::string(ZOR_OCCT_DATA_DIR) + "/step/screw.step", ZORHostCadFormat::Step, 1, 1, {}},
      {"made for the tests, STEP",
       DemoProduct(),
       ZORHostCadFormat::Step,
       12,
       8,
       {{"Demo", Kind::Product, "", "Demo", false, false, {}, {}},
        {"Frame right", Kind::Assembly, "Demo", "Frame", false, false, {}, {}},
        {"Bolt", Kind::Part, "Frame left", "Bolt", true, true, {51, 51, 204, 0}, {"Fasteners"}},
        {"Bolt (6)", Kind::Part, "Frame right", "Bolt", true, true, {51, 51, 204, 0}, {"Fasteners"}},
        {"S\xC3\xA4ge", Kind::Part, "Demo", "S\xC3\xA4ge", true, false, {}, {}},
        {"Glass", Kind::Part, "Demo", "Glass", true, true, {153, 204, 255, 128}, {"Glazing", "Fragile"}},
        {"Spare", Kind::Part, "Demo", "Spare part", false, false, {}, {}}}},
      {"glTF",
       TestData("cubes.gltf"),
       ZORHostCadFormat::Gltf,
       3,
       2,
       {{"Cubes", Kind::Product, "", "Cubes", false, false, {}, {}},
        {"Left cube", Kind::Part, "Cubes", "Red box", true, true, {255, 0, 0, 0}, {}},
        // One mesh for both cubes: the instance's material over the mesh's.
        {"Right cube", Kind::Part, "Cubes", "Red box", true, true, {0, 0, 255, 128}, {}}}},
  };
  return _Files;
}

TEST(ZORHostCadReaderTest, FlattensTheTreeWithNamesKindsColoursAndLayers) {
  for (const ZORHostCadFileCase& file : Files()) {
    SCOPED_TRACE(file.Title);
    ZORHostProduct product = ZORReadHostCadFile(file.File, file.Format);
    const ZORHostScene& scene = product.Scene;
    EXPECT_EQ(file.Objects, scene.Objects.size());
    EXPECT_EQ(file.Displayed, DisplayedCount(scene));
    ASSERT_NE(nullptr, product.Geometry);
    std::map<std::string, int> names;
    for (const ZORHostSceneObject& object : scene.Objects) {
      EXPECT_EQ(1, ++names[object.Name]) << "a name is unique: " << object.Name;
      ASSERT_TRUE(object.Cad.has_value()) << object.Name;
      // The path runs down from the parent's.
      if (!object.Parent.empty()) {
        EXPECT_EQ(0u, object.Cad->Path.rfind(Find(scene, object.Parent).Cad->Path + "/", 0)) << object.Name;
      }
      // A displayed object takes styles on its bag; its geometry has triangles.
      EXPECT_EQ(object.IsDisplayed() ? ZORHostVisuKind::BagRep : ZORHostVisuKind::None, object.Visu);
      EXPECT_EQ(object.IsDisplayed(), object.Compass3D);
    }
    for (const ZORHostCadObjectCase& expected : file.Samples) {
      SCOPED_TRACE(expected.Name);
      const ZORHostSceneObject& object = Find(scene, expected.Name);
      EXPECT_EQ(expected.Kind, object.Kind);
      EXPECT_EQ(expected.Parent, object.Parent);
      EXPECT_EQ(expected.Product, object.Cad->Product);
      EXPECT_EQ(expected.Displayed, object.IsDisplayed());
      EXPECT_EQ(expected.HasColor, object.Cad->HasColor);
      if (expected.HasColor) {
        EXPECT_EQ(expected.Color, object.Cad->Color);
      }
      EXPECT_EQ(expected.Layers, object.Cad->Layers);
    }
  }
}

TEST(ZORHostCadReaderTest, ReadsUserDefinedAttributesPerProduct) {
  ZORHostScene scene = ZORReadHostCadFile(DemoProduct(), ZORHostCadFormat::Step).Scene;
  // Every instance of a product shows the product's attributes, in the
  // order of the file; a product without them shows none.
  for (const char* pBolt : {"Bolt", "Bolt (2)", "Bolt (6)"})
    EXPECT_EQ((std::vector<ZORHostCadAttribute>{{"Maturity", "Released"}, {"Material", "Steel"}}),
              Find(scene, pBolt).Cad->Attributes)
        << pBolt;
  EXPECT_EQ((std::vector<ZORHostCadAttribute>{{"Maturity", "In Work"}, {"Note", "it's sharp"}}),
            Find(scene, "S\xC3\xA4ge").Cad->Attributes);
  EXPECT_TRUE(Find(scene, "Glass").Cad->Attributes.empty());
  EXPECT_TRUE(Find(scene, "Demo").Cad->Attributes.empty());
  // The session and the compass colours are the rules' to give.
  EXPECT_FALSE(scene.HasWorkshop);
  EXPECT_TRUE(scene.BIColors.empty() && scene.RefinementColors.empty() && scene.OpennessContexts.empty());
}

// The bounds of the triangles of an object, and a check of each triangle:
// counterclockwise seen from outside, its corners' normals of unit length
// and on its side.
struct ZORHostMeshSummary {
  std::array<float, 3> Low{1e9f, 1e9f, 1e9f};
  std::array<float, 3> High{-1e9f, -1e9f, -1e9f};
  std::size_t Triangles = 0;
  std::size_t Meshes = 0;
  std::vector<std::array<float, 4>> Colors;
};

ZORHostMeshSummary Summarize(const ZORHostSceneGeometry& iGeometry, int iObject) {
  ZORHostMeshSummary summary;
  iGeometry.ForEachMesh(iObject, [&](const ZORHostMesh& iMesh) {
    ++summary.Meshes;
    summary.Colors.push_back(iMesh.HasColor ? iMesh.Color : std::array<float, 4>{-1, -1, -1, -1});
    EXPECT_EQ(iMesh.Positions.size(), iMesh.Normals.size());
    EXPECT_EQ(0u, iMesh.Indices.size() % 3);
    for (std::size_t vertex = 0; vertex < iMesh.Positions.size() / 3; ++vertex) {
      for (std::size_t axis = 0; axis < 3; ++axis) {
        summary.Low[axis] = std::min(summary.Low[axis], iMesh.Positions[3 * vertex + axis]);
        summary.High[axis] = std::max(summary.High[axis], iMesh.Positions[3 * vertex + axis]);
      }
      const float* n = &iMesh.Normals[3 * vertex];
      EXPECT_NEAR(1.0, std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]), 1e-3);
    }
    for (std::size_t triangle = 0; triangle < iMesh.Indices.size() / 3; ++triangle) {
      const float* a = &iMesh.Positions[3 * iMesh.Indices[3 * triangle]];
      const float* b = &iMesh.Positions[3 * iMesh.Indices[3 * triangle + 1]];
      const float* c = &iMesh.Positions[3 * iMesh.Indices[3 * triangle + 2]];
      const float u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]}, v[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
      const float face[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
      const float* n = &iMesh.Normals[3 * iMesh.Indices[3 * triangle]];
      EXPECT_GT(face[0] * n[0] + face[1] * n[1] + face[2] * n[2], 0.0f) << "triangle " << triangle;
      ++summary.Triangles;
    }
  });
  return summary;
}

void ExpectBounds(const ZORHostMeshSummary& iSummary, std::array<float, 3> iLow, std::array<float, 3> iHigh) {
  for (std::size_t axis = 0; axis < 3; ++axis) {
    EXPECT_NEAR(iLow[axis], iSummary.Low[axis], 1e-6) << "axis " << axis;
    EXPECT_NEAR(iHigh[axis], iSummary.High[axis], 1e-6) << "axis " << axis;
  }
}

float Linear(float iSrgb) { return std::pow((iSrgb + 0.055f) / 1.055f, 2.4f); }

TEST(ZORHostCadReaderTest, GeometryIsInMetresWithYUpWhereTheInstancePathPutsIt) {
  ZORHostProduct product = ZORReadHostCadFile(DemoProduct(), ZORHostCadFormat::Step);
  const ZORHostScene& scene = product.Scene;
  // A bolt is a box of 4 x 2 x 1 mm; the frame places its bolts 10 mm
  // apart along x, the product its right frame 40 mm along y: (x, y, z) in
  // millimetres with Z up is (x, z, -y) / 1000.
  ZORHostMeshSummary bolt = Summarize(*product.Geometry, scene.FindObjectPosition("Bolt (6)"));
  EXPECT_EQ(12u, bolt.Triangles);
  ExpectBounds(bolt, {0.020f, 0.0f, -0.042f}, {0.024f, 0.001f, -0.040f});
  ASSERT_EQ(1u, bolt.Meshes);
  // The CAD colour, sRGB (0.2, 0.2, 0.8), as linear components.
  EXPECT_NEAR(Linear(0.2f), bolt.Colors[0][0], 1e-3);
  EXPECT_NEAR(Linear(0.8f), bolt.Colors[0][2], 1e-3);
  EXPECT_FLOAT_EQ(1.0f, bolt.Colors[0][3]);
  ZORHostMeshSummary glass = Summarize(*product.Geometry, scene.FindObjectPosition("Glass"));
  EXPECT_NEAR(0.5, glass.Colors.at(0)[3], 1e-3);
  // Without a colour, a mesh says so.
  ZORHostMeshSummary saw = Summarize(*product.Geometry, scene.FindObjectPosition("S\xC3\xA4ge"));
  EXPECT_EQ((std::vector<std::array<float, 4>>{{-1, -1, -1, -1}}), saw.Colors);
  // Objects without shape give nothing.
  for (const char* pName : {"Demo", "Frame left", "Spare"})
    EXPECT_EQ(0u, Summarize(*product.Geometry, scene.FindObjectPosition(pName)).Meshes) << pName;
  EXPECT_EQ(0u, Summarize(*product.Geometry, -1).Meshes);
  EXPECT_EQ(0u, Summarize(*product.Geometry, static_cast<int>(scene.Objects.size())).Meshes);
}

TEST(ZORHostCadReaderTest, CurvedPartsAreMeshedRelativeToTheirSize) {
  // The CAx-IF nut: curved faces, meshed at 1/500 of the part's size; an
  // instance and a copy elsewhere give the same number of triangles.
  ZORHostProduct product = ZORReadHostCadFile(CaxIf("as1-oc-214.stp"), ZORHostCadFormat::Step);
  ZORHostMeshSummary first = Summarize(*product.Geometry, product.Scene.FindObjectPosition("nut_1"));
  ZORHostMeshSummary second = Summarize(*product.Geometry, product.Scene.FindObjectPosition("nut_3 (2)"));
  EXPECT_GT(first.Triangles, 100u);
  EXPECT_EQ(first.Triangles, second.Triangles);
  // The assembly is some 100 mm to 200 mm wide: a tenth of a metre or two.
  EXPECT_LT(first.High[0] - first.Low[0], 0.1f);
}

TEST(ZORHostCadReaderTest, GltfKeepsItsCoordinatesInMetres) {
  ZORHostProduct product = ZORReadHostCadFile(TestData("cubes.gltf"), ZORHostCadFormat::Gltf);
  // Unit cubes translated by -1.5 m and 1.5 m along x; glTF is Y up.
  ZORHostMeshSummary left = Summarize(*product.Geometry, product.Scene.FindObjectPosition("Left cube"));
  ZORHostMeshSummary right = Summarize(*product.Geometry, product.Scene.FindObjectPosition("Right cube"));
  EXPECT_EQ(12u, left.Triangles);
  ExpectBounds(left, {-1.5f, 0.0f, 0.0f}, {-0.5f, 1.0f, 1.0f});
  ExpectBounds(right, {1.5f, 0.0f, 0.0f}, {2.5f, 1.0f, 1.0f});
  EXPECT_NEAR(0.5, right.Colors.at(0)[3], 1e-6);
}

TEST(ZORHostCadReaderTest, FileThatCannotBeReadThrowsOneInputError) {
  try {
    ZORReadHostCadFile(TestData("cubes.gltf"), ZORHostCadFormat::Step);
    FAIL() << "a glTF read as STEP";
  } catch (const ZORHostInputError& iError) {
    EXPECT_EQ(TestData("cubes.gltf"), iError.GetFile());
    EXPECT_EQ("cannot read the product: not a STEP file, or a broken one", iError.GetMessage());
  }
}

}  // namespace
