// ZORHostBoxGeometry.h
//
// Geometry made up for a scene that has none of its own (a JSON scene, the
// built-in scene), so that every scene can be seen in 3D: each displayed
// part is a cube, each displayed assembly or product a plate that its
// displayed children stand on, laid out by the product structure.
//
//   ZORHostBoxGeometry boxes(scene);
//   boxes.ForEachMesh(scene.FindObjectPosition("Deck"), sink);   // one box, twelve triangles
//
// The layout is made once, when the geometry is made, from the scene's
// structure only; the geometry keeps one box per object and no reference to
// the scene. Children stand side by side in rows of about equal length, so
// that the block of a large assembly is about square; a subtree without a
// displayed object takes no room. A part is a cube of PartSize metres; the
// whole layout is centred on the origin, on the plane y = 0, Y up. Boxes
// have no colour (HasColor false).
#ifndef ZORHostBoxGeometry_H
#define ZORHostBoxGeometry_H

#include <vector>

#include "scene/model/ZORHostScene.h"
#include "scene/model/ZORHostSceneGeometry.h"

class ZORHostBoxGeometry : public ZORHostSceneGeometry {
 public:
  // Metres.
  static constexpr float PartSize = 0.1f;
  static constexpr float Gap = 0.04f;
  static constexpr float PlateThickness = 0.02f;
  static constexpr float PlateMargin = 0.03f;

  explicit ZORHostBoxGeometry(const ZORHostScene& iScene);

  // One box per displayed object (24 vertices with the normals of their
  // faces, 12 triangles); none for an object that is not displayed or a
  // position outside the scene.
  void ForEachMesh(int iObject, const std::function<void(const ZORHostMesh& iMesh)>& iSink) const override;

  struct Box {
    bool Drawn = false;
    // The corner of least x, y and z, and the size along each axis.
    float Min[3] = {0, 0, 0};
    float Size[3] = {0, 0, 0};
  };
  // The box of the object at iObject, not drawn for a position outside the
  // scene.
  Box GetBox(int iObject) const;

 private:
  std::vector<Box> _Boxes;
};

#endif
