// ZORHostGlbWriter.h
//
// The product in 3D as one glTF 2.0 binary (.glb), coloured as the compass
// colours it: the default material of each mesh is its CAD colour, and one
// KHR_materials_variants variant per shaded view mode, "View mode N" in the
// order of the run's view modes, puts on each displayed object's meshes the
// material of the style that the results say its 3D representation shows in
// that view mode.
//
//   ZORHostWriteGlb(results, product, out);   // out: a binary stream
//
// The geometry is the product's (ZORHostProduct::Geometry); a product
// without one (a JSON scene) is drawn with generated boxes
// (ZORHostBoxGeometry). Nodes follow the scene's tree, one per object, and
// carry what a viewer needs to explain a colour in their extras; the root's
// extras hold the style tables. docs/cad.md describes the file field by
// field.
//
// The writer reads the results and the product only. Meshes are asked for
// one object at a time and their vertices kept once, in the binary chunk;
// the JSON chunk is written as it is made, from the results, and held once
// (its length comes first in the file). A file that
// would pass the glb's 4 GiB limit throws ZORHostOutputError; a mesh that
// breaks ZORHostMesh's rules (indices past its vertices, sizes that are not
// multiples of three) throws std::logic_error. Either leaves nothing in
// place (ZORHostOutputFiles).
#ifndef ZORHostGlbWriter_H
#define ZORHostGlbWriter_H

#include <ostream>

#include "run/ZORHostResults.h"
#include "scene/model/ZORHostProduct.h"

// The colours of the materials that are not a style's, sRGB on the scale 0
// to 255: a mesh without a CAD colour, and an object that shows no style.
struct ZORHostGlbLooks {
  static constexpr int NoCadColor = 170;
  static constexpr int NoStyle = 228;
};

void ZORHostWriteGlb(const ZORHostResults& iResults, const ZORHostProduct& iProduct, std::ostream& ioOut);

#endif
