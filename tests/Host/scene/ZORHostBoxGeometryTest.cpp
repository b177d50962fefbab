// The generated boxes of a scene without geometry, read through the
// geometry interface as an output reads them: one closed box per displayed
// object and none for the others, its triangles counterclockwise seen from
// outside with the normals of their faces, no two boxes inside each other,
// each child standing on its displayed parent's plate, the whole centred on
// the origin on y = 0; a wide assembly makes a block about square, and a
// structure thousands of levels deep is laid out.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "scene/boxes/ZORHostBoxGeometry.h"
#include "scene/builtin/ZORHostBuiltInScene.h"

namespace {

// An axis-aligned box with the axes x, y and z as 0, 1 and 2, y pointing up. A new one is all
// zeros, which is a point at the origin and not an empty box, so code that gathers bounds first
// fills Min with 1e30 and Max with -1e30.
struct ZORBounds {
  std::array<float, 3> Min{};
  std::array<float, 3> Max{};
  float Extent(int iAxis) const { return Max[static_cast<std::size_t>(iAxis)] - Min[static_cast<std::size_t>(iAxis)]; }
};

// A scene built by hand, parents and children kept together.
class ZORSceneBuilder {
 public:
  // The parent must be added before its children: the search runs over the objects present so far,
  // and a child that comes too early would name a parent that does not list it. An empty iParent
  // makes a top object.
  void Add(const std::string& iName, const std::string& iParent, bool iDisplayed) {
    ZORHostSceneObject object;
    object.Name = iName;
    object.Parent = iParent;
    object.Visu = iDisplayed ? ZORHostVisuKind::BagRep : ZORHostVisuKind::None;
    if (!iParent.empty())
      for (ZORHostSceneObject& parent : _Scene.Objects)
        if (parent.Name == iParent) parent.Children.push_back(iName);
    // Added after the search, so an object given its own name as parent does not become its own
    // child.
    _Scene.Objects.push_back(object);
  }
  const ZORHostScene& Get() const { return _Scene; }

 private:
  ZORHostScene _Scene;
};

class ZORHostBoxGeometryTest : public ::testing::Test {
 protected:
  // The bounds of each object's meshes, checking each mesh as a box on the
  // way; objects without a mesh have none.
  static std::vector<std::vector<ZORBounds>> MeshesOf(const ZORHostScene& iScene) {
    ZORHostBoxGeometry geometry(iScene);
    // One list per object and not one box, so that a test can tell no mesh, one mesh and several
    // apart.
    std::vector<std::vector<ZORBounds>> meshes(iScene.Objects.size());
    for (std::size_t position = 0; position < iScene.Objects.size(); ++position)
      geometry.ForEachMesh(static_cast<int>(position), [&](const ZORHostMesh& iMesh) {
        meshes[position].push_back(CheckBox(iMesh, iScene.Objects[position].Name));
      });
    return meshes;
  }

  // Its checks are expectations, so a bad mesh is reported in full and the bounds are still
  // returned to the caller.
  static ZORBounds CheckBox(const ZORHostMesh& iMesh, const std::string& iName) {
    SCOPED_TRACE(iName);
    // Six faces with four vertices of three coordinates make 72 numbers. The faces do not share
    // vertices, because a corner needs a different normal for each face it belongs to.
    EXPECT_EQ(72u, iMesh.Positions.size());
    EXPECT_EQ(iMesh.Positions.size(), iMesh.Normals.size());
    // Two triangles on each of the six faces, three indices each.
    EXPECT_EQ(36u, iMesh.Indices.size());
    EXPECT_FALSE(iMesh.HasColor);
    ZORBounds bounds;
    bounds.Min.fill(1e30f);
    bounds.Max.fill(-1e30f);
    // Positions are stored x, y, z in turn, so k % 3 is the axis: k = 7 is the y of vertex 2.
    for (std::size_t k = 0; k < iMesh.Positions.size(); ++k) {
      bounds.Min[k % 3] = std::min(bounds.Min[k % 3], iMesh.Positions[k]);
      bounds.Max[k % 3] = std::max(bounds.Max[k % 3], iMesh.Positions[k]);
    }
    for (int axis = 0; axis < 3; ++axis) EXPECT_GT(bounds.Extent(axis), 0.0f);
    // Reads one coordinate of one vertex, the y of vertex 5 at index 16, and widens it to double
    // before the differences are taken.
    auto at = [](const std::vector<float>& iArray, std::uint32_t iVertex, int iAxis) {
      return static_cast<double>(iArray[iVertex * 3 + static_cast<std::size_t>(iAxis)]);
    };
    for (std::size_t t = 0; t < iMesh.Indices.size(); t += 3) {
      std::uint32_t a = iMesh.Indices[t], b = iMesh.Indices[t + 1], c = iMesh.Indices[t + 2];
      double e1[3], e2[3], cross[3];
      for (int axis = 0; axis < 3; ++axis) {
        e1[axis] = at(iMesh.Positions, b, axis) - at(iMesh.Positions, a, axis);
        e2[axis] = at(iMesh.Positions, c, axis) - at(iMesh.Positions, a, axis);
      }
      // The cross product of two edges from a is at right angles to the triangle and points to the
      // side from which a, b, c run counterclockwise: edges (1, 0, 0) and (0, 1, 0) give (0, 0,
      // 1).
      cross[0] = e1[1] * e2[2] - e1[2] * e2[1];
      cross[1] = e1[2] * e2[0] - e1[0] * e2[2];
      cross[2] = e1[0] * e2[1] - e1[1] * e2[0];
      double length = std::sqrt(cross[0] * cross[0] + cross[1] * cross[1] + cross[2] * cross[2]);
      EXPECT_GT(length, 0.0) << "triangle " << t / 3 << " is degenerate";
      // Without a length there is no direction to compare, and the division below would give NaN.
      // Written as a negation, the test also skips a length that is NaN itself.
      if (!(length > 0)) continue;
      double outward = 0;
      for (int axis = 0; axis < 3; ++axis) {
        // The face's normal, as each of the triangle's vertices has it.
        for (std::uint32_t vertex : {a, b, c})
          EXPECT_NEAR(cross[axis] / length, at(iMesh.Normals, vertex, axis), 1e-6) << "triangle " << t / 3;
        double centre = (bounds.Min[static_cast<std::size_t>(axis)] + bounds.Max[static_cast<std::size_t>(axis)]) / 2.0;
        double middle = (at(iMesh.Positions, a, axis) + at(iMesh.Positions, b, axis) + at(iMesh.Positions, c, axis)) / 3;
        // Adds up the dot product of the triangle's direction with the way from the box's centre
        // to the triangle's middle. For a top face 1 above the centre and a cross product of (0,
        // 4, 0) it is 4; with two vertices swapped it would be -4.
        outward += cross[axis] * (middle - centre);
      }
      EXPECT_GT(outward, 0.0) << "triangle " << t / 3 << " faces inward";
    }
    return bounds;
  }

  // Compares one axis at a time, because a child must lie within its plate in x and z but stands
  // above it in y. The tolerance takes up float rounding at shared edges.
  static bool Inside(const ZORBounds& iInner, const ZORBounds& iOuter, int iAxis) {
    auto axis = static_cast<std::size_t>(iAxis);
    return iInner.Min[axis] >= iOuter.Min[axis] - 1e-5f && iInner.Max[axis] <= iOuter.Max[axis] + 1e-5f;
  }
};

TEST_F(ZORHostBoxGeometryTest, EachDisplayedObjectIsABoxOnItsParentsPlateAndNoneOverlap) {
  // Covers the mixed cases: a displayed part below a hidden assembly, a hidden leaf beside a
  // displayed one, a top object with nothing displayed in it, and a second displayed top object.
  ZORSceneBuilder hidden;
  hidden.Add("Product", "", true);
  hidden.Add("Hidden assembly", "Product", false);
  hidden.Add("Part in it", "Hidden assembly", true);
  hidden.Add("Hidden leaf", "Product", false);
  hidden.Add("Part", "Product", true);
  hidden.Add("Drawing", "", false);
  hidden.Add("Sheet", "Drawing", false);
  hidden.Add("Loose part", "", true);
  const ZORHostScene scenes[] = {ZORHostBuiltInScene(), hidden.Get()};
  for (const ZORHostScene& scene : scenes) {
    SCOPED_TRACE(scene.Objects.front().Name);
    std::vector<std::vector<ZORBounds>> meshes = MeshesOf(scene);
    ZORBounds all;
    all.Min.fill(1e30f);
    all.Max.fill(-1e30f);
    for (std::size_t position = 0; position < scene.Objects.size(); ++position) {
      const ZORHostSceneObject& object = scene.Objects[position];
      // A mismatch ends the test here, since the comparisons below rely on one box per displayed
      // object.
      ASSERT_EQ(object.IsDisplayed() ? 1u : 0u, meshes[position].size()) << object.Name;
      if (meshes[position].empty()) continue;
      const ZORBounds& box = meshes[position][0];
      for (std::size_t axis = 0; axis < 3; ++axis) {
        all.Min[axis] = std::min(all.Min[axis], box.Min[axis]);
        all.Max[axis] = std::max(all.Max[axis], box.Max[axis]);
      }
      int parent = scene.FindObjectPosition(object.Parent);
      // Skips top objects and children of a hidden parent, such as "Part in it", which have no
      // plate to be compared with. They still take part in the overlap check.
      if (parent >= 0 && !meshes[static_cast<std::size_t>(parent)].empty()) {
        const ZORBounds& plate = meshes[static_cast<std::size_t>(parent)][0];
        EXPECT_TRUE(Inside(box, plate, 0) && Inside(box, plate, 2)) << object.Name << " off " << object.Parent;
        EXPECT_NEAR(plate.Max[1], box.Min[1], 1e-5f) << object.Name << " does not stand on " << object.Parent;
      }
      // Looks at earlier objects only, so each pair is compared once.
      for (std::size_t other = 0; other < position; ++other)
        if (!meshes[other].empty()) {
          const ZORBounds& second = meshes[other][0];
          // Two such boxes are apart as soon as their ranges are separate on one axis. Ranges that
          // just touch count as separate, or each child would overlap the plate it stands on.
          bool apart = false;
          for (std::size_t axis = 0; axis < 3; ++axis)
            apart = apart || box.Max[axis] <= second.Min[axis] + 1e-5f || second.Max[axis] <= box.Min[axis] + 1e-5f;
          EXPECT_TRUE(apart) << object.Name << " and " << scene.Objects[other].Name << " overlap";
        }
    }
    EXPECT_NEAR(0.0f, all.Min[1], 1e-6f);
    EXPECT_NEAR(0.0f, (all.Min[0] + all.Max[0]) / 2, 1e-5f);
    EXPECT_NEAR(0.0f, (all.Min[2] + all.Max[2]) / 2, 1e-5f);
  }
}

// Takes the nearest position outside each end, -1 and the number of objects.
TEST_F(ZORHostBoxGeometryTest, PositionsOutsideTheSceneGiveNoMesh) {
  ZORHostScene scene = ZORHostBuiltInScene();
  ZORHostBoxGeometry geometry(scene);
  int meshes = 0;
  for (int position : {-1, static_cast<int>(scene.Objects.size())})
    geometry.ForEachMesh(position, [&meshes](const ZORHostMesh&) { ++meshes; });
  EXPECT_EQ(0, meshes);
}

TEST_F(ZORHostBoxGeometryTest, AWideAssemblyMakesABlockAboutSquare) {
  ZORSceneBuilder wide;
  wide.Add("Product", "", true);
  for (int k = 0; k < 1000; ++k) wide.Add("Part " + std::to_string(k), "Product", true);
  ZORBounds plate = MeshesOf(wide.Get())[0][0];
  // The ratio is tested both ways round, so neither a long row nor a deep column of parts passes.
  EXPECT_LT(plate.Extent(0) / plate.Extent(2), 1.5f);
  EXPECT_LT(plate.Extent(2) / plate.Extent(0), 1.5f);
  // No more room than the parts and their gaps need, with one row's slack.
  float cell = ZORHostBoxGeometry::PartSize + ZORHostBoxGeometry::Gap;
  // A grid of 32 by 32 cells holds the 1000 parts in 1024 cells, within the 1200 allowed here.
  EXPECT_LT(plate.Extent(0) * plate.Extent(2), 1000 * cell * cell * 1.2f);
}

TEST_F(ZORHostBoxGeometryTest, AStructureThousandsOfLevelsDeepIsLaidOut) {
  const int levels = 5000;
  ZORSceneBuilder deep;
  deep.Add("Level 0", "", true);
  // Every level has exactly one child except the last, so the depth equals the number of objects.
  // A layout that called itself once per level would need 5000 nested calls.
  for (int k = 1; k < levels; ++k) deep.Add("Level " + std::to_string(k), "Level " + std::to_string(k - 1), true);
  std::vector<std::vector<ZORBounds>> meshes = MeshesOf(deep.Get());
  // Each level a plate on the one above it, the last a part on top.
  const ZORBounds& top = meshes[levels - 1][0];
  // Below the last object lie 4999 plates, the lowest starting at y = 0. The tolerance is wider
  // than elsewhere because rounding adds up over so many float heights.
  EXPECT_NEAR((levels - 1) * ZORHostBoxGeometry::PlateThickness, top.Min[1], 1e-2f);
  EXPECT_NEAR(ZORHostBoxGeometry::PartSize, top.Extent(1), 1e-5f);
}

}  // namespace
