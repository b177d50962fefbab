// The generated boxes of a scene without geometry (see ZORHostBoxGeometry.h).
// The layout is made in two walks of the tree order without recursion, so
// that a deep structure cannot exhaust the call stack: from the leaves up,
// each object's footprint and the places of its children inside it; then
// from the top down, where each object stands.
#include "scene/boxes/ZORHostBoxGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <string>
#include <unordered_map>
#include <utility>

namespace {

// What the first walk finds out about an object.
struct ZORHostFootprint {
  // The block takes room: the object or one of its descendants is displayed.
  bool Room = false;
  // The object is a plate under its children (it is displayed and one of its
  // children takes room).
  bool Plate = false;
  float Width = 0;  // along x
  float Depth = 0;  // along z
  // Where the block stands inside its parent's inner area.
  float OffsetX = 0;
  float OffsetZ = 0;
  // The children that take room, in the order of the children list.
  std::vector<int> Children;
};

// Puts the blocks iItems in rows along x, rows one after the other along z,
// a row ending where it would pass the side of a square of the blocks' area
// (or the widest block); sets each block's offset and gives the size of the
// whole.
std::pair<float, float> PackInRows(const std::vector<int>& iItems, std::vector<ZORHostFootprint>& ioFootprints) {
  const float gap = ZORHostBoxGeometry::Gap;
  double area = 0;
  float widest = 0;
  for (int item : iItems) {
    const ZORHostFootprint& footprint = ioFootprints[static_cast<std::size_t>(item)];
    area += static_cast<double>(footprint.Width + gap) * static_cast<double>(footprint.Depth + gap);
    widest = std::max(widest, footprint.Width);
  }
  float rowLength = std::max(widest, static_cast<float>(std::sqrt(area)));
  float x = 0, z = 0, rowDepth = 0, width = 0;
  for (int item : iItems) {
    ZORHostFootprint& footprint = ioFootprints[static_cast<std::size_t>(item)];
    if (x > 0 && x + footprint.Width > rowLength) {
      z += rowDepth + gap;
      x = 0;
      rowDepth = 0;
    }
    footprint.OffsetX = x;
    footprint.OffsetZ = z;
    width = std::max(width, x + footprint.Width);
    rowDepth = std::max(rowDepth, footprint.Depth);
    x += footprint.Width + gap;
  }
  return {width, z + rowDepth};
}

// The four corners of each face (counterclockwise seen from outside, as
// offsets 0 or 1 along x, y, z) and its normal.
struct ZORHostBoxFace {
  int Corners[4][3];
  float Normal[3];
};
const ZORHostBoxFace kFaces[6] = {
    {{{1, 0, 0}, {1, 1, 0}, {1, 1, 1}, {1, 0, 1}}, {1, 0, 0}},
    {{{0, 0, 0}, {0, 0, 1}, {0, 1, 1}, {0, 1, 0}}, {-1, 0, 0}},
    {{{0, 1, 0}, {0, 1, 1}, {1, 1, 1}, {1, 1, 0}}, {0, 1, 0}},
    {{{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}}, {0, -1, 0}},
    {{{0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}}, {0, 0, 1}},
    {{{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}}, {0, 0, -1}},
};

}  // namespace

ZORHostBoxGeometry::ZORHostBoxGeometry(const ZORHostScene& iScene) : _Boxes(iScene.Objects.size()) {
  std::unordered_map<std::string, int> positions;
  for (std::size_t position = 0; position < iScene.Objects.size(); ++position)
    positions.emplace(iScene.Objects[position].Name, static_cast<int>(position));
  std::vector<std::pair<int, int>> order = iScene.TreeOrder();
  std::vector<ZORHostFootprint> footprints(iScene.Objects.size());

  // From the leaves up: a child comes after its parent in the tree order.
  for (auto entry = order.rbegin(); entry != order.rend(); ++entry) {
    const ZORHostSceneObject& object = iScene.Objects[static_cast<std::size_t>(entry->first)];
    ZORHostFootprint& footprint = footprints[static_cast<std::size_t>(entry->first)];
    for (const std::string& child : object.Children) {
      auto found = positions.find(child);
      if (found != positions.end() && footprints[static_cast<std::size_t>(found->second)].Room)
        footprint.Children.push_back(found->second);
    }
    if (footprint.Children.empty()) {
      footprint.Room = object.IsDisplayed();
      footprint.Width = footprint.Depth = footprint.Room ? PartSize : 0;
      continue;
    }
    auto [width, depth] = PackInRows(footprint.Children, footprints);
    footprint.Room = true;
    footprint.Plate = object.IsDisplayed();
    float margin = footprint.Plate ? 2 * PlateMargin : 0;
    footprint.Width = width + margin;
    footprint.Depth = depth + margin;
  }

  std::vector<int> tops;
  for (const auto& [position, depth] : order)
    if (depth == 0 && footprints[static_cast<std::size_t>(position)].Room) tops.push_back(position);
  auto [width, depth] = PackInRows(tops, footprints);

  // From the top down: where each block's corner stands.
  std::vector<std::array<float, 3>> corners(iScene.Objects.size());
  for (int top : tops) corners[static_cast<std::size_t>(top)] = {-width / 2, 0, -depth / 2};
  for (const auto& [position, level] : order) {
    const ZORHostFootprint& footprint = footprints[static_cast<std::size_t>(position)];
    if (!footprint.Room) continue;
    std::array<float, 3>& corner = corners[static_cast<std::size_t>(position)];
    if (level == 0) {
      corner[0] += footprint.OffsetX;
      corner[2] += footprint.OffsetZ;
    }
    Box& box = _Boxes[static_cast<std::size_t>(position)];
    box.Drawn = iScene.Objects[static_cast<std::size_t>(position)].IsDisplayed();
    std::copy(corner.begin(), corner.end(), box.Min);
    box.Size[0] = footprint.Plate ? footprint.Width : PartSize;
    box.Size[1] = footprint.Plate ? PlateThickness : PartSize;
    box.Size[2] = footprint.Plate ? footprint.Depth : PartSize;
    float inset = footprint.Plate ? PlateMargin : 0;
    float raise = footprint.Plate ? PlateThickness : 0;
    for (int child : footprint.Children) {
      const ZORHostFootprint& placed = footprints[static_cast<std::size_t>(child)];
      corners[static_cast<std::size_t>(child)] = {corner[0] + inset + placed.OffsetX, corner[1] + raise,
                                                  corner[2] + inset + placed.OffsetZ};
    }
  }
}

ZORHostBoxGeometry::Box ZORHostBoxGeometry::GetBox(int iObject) const {
  if (iObject < 0 || static_cast<std::size_t>(iObject) >= _Boxes.size()) return Box();
  return _Boxes[static_cast<std::size_t>(iObject)];
}

void ZORHostBoxGeometry::ForEachMesh(int iObject, const std::function<void(const ZORHostMesh& iMesh)>& iSink) const {
  Box box = GetBox(iObject);
  if (!box.Drawn) return;
  ZORHostMesh mesh;
  mesh.Positions.reserve(6 * 4 * 3);
  mesh.Normals.reserve(6 * 4 * 3);
  mesh.Indices.reserve(6 * 6);
  for (const ZORHostBoxFace& face : kFaces) {
    auto first = static_cast<std::uint32_t>(mesh.Positions.size() / 3);
    for (const auto& offsets : face.Corners)
      for (int axis = 0; axis < 3; ++axis) {
        mesh.Positions.push_back(box.Min[axis] + (offsets[axis] ? box.Size[axis] : 0.0f));
        mesh.Normals.push_back(face.Normal[axis]);
      }
    for (std::uint32_t corner : {0u, 1u, 2u, 0u, 2u, 3u}) mesh.Indices.push_back(first + corner);
  }
  iSink(mesh);
}
