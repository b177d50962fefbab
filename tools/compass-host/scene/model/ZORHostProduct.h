// ZORHostProduct.h
//
// What a scene source gives the host: the scene (the compass's inputs) and,
// where the source has shapes, the geometry of its displayed objects.
//
//   ZORHostProduct product{ZORHostBuiltInScene(), nullptr, {}};
//   if (product.Geometry) product.Geometry->ForEachMesh(0, sink);
//
// The product owns both; the geometry may keep its source's document alive
// (a CAD reader's shapes) until the product goes.
#ifndef ZORHostProduct_H
#define ZORHostProduct_H

#include <memory>
#include <string>
#include <vector>

#include "scene/model/ZORHostScene.h"
#include "scene/model/ZORHostSceneGeometry.h"

struct ZORHostProduct {
  ZORHostScene Scene;
  // Null for a source without shapes (a JSON scene, the built-in scene).
  std::shared_ptr<const ZORHostSceneGeometry> Geometry;
  // The other files the source was read from (a STEP file's external
  // files, a glTF file's buffers and images), named as they were opened.
  std::vector<std::string> Files;
};

#endif
