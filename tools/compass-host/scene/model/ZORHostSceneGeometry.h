// ZORHostSceneGeometry.h
//
// The shapes of a scene's displayed objects, as triangles, for the outputs
// that draw the product in 3D. A JSON scene has no geometry of its own; a
// CAD product gives its tessellated shapes:
//
//   const ZORHostSceneGeometry& geometry = ...;
//   geometry.ForEachMesh(position, [&](const ZORHostMesh& iMesh) { Write(iMesh); });
//
// Meshes are made when they are asked for and lent for the call only, so
// that an output that walks the objects one by one holds one object's
// triangles at a time. Coordinates are in the frame of the whole product,
// in metres, with Y up, as glTF has them.
#ifndef ZORHostSceneGeometry_H
#define ZORHostSceneGeometry_H

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

// One triangulated surface of an object, with the colour the CAD data gives
// it.
struct ZORHostMesh {
  // x, y, z per vertex.
  std::vector<float> Positions;
  // x, y, z per vertex, of unit length; empty when the source gives none.
  std::vector<float> Normals;
  // Three vertex numbers per triangle, counterclockwise seen from outside.
  std::vector<std::uint32_t> Indices;
  // Linear red, green and blue and the alpha (1 opaque), each 0 to 1, as
  // glTF's baseColorFactor has them; HasColor false when the source gives
  // no colour.
  bool HasColor = false;
  std::array<float, 4> Color{1.0f, 1.0f, 1.0f, 1.0f};
};

class ZORHostSceneGeometry {
 public:
  virtual ~ZORHostSceneGeometry() = default;

  // Calls iSink with each mesh of the object at iObject in the scene's
  // Objects, in the product's frame; an object without geometry gives none.
  virtual void ForEachMesh(int iObject, const std::function<void(const ZORHostMesh& iMesh)>& iSink) const = 0;
};

#endif
