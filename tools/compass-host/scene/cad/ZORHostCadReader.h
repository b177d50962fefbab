// ZORHostCadReader.h
//
// Reads a CAD product (STEP AP203/AP214/AP242 and IGES into an XCAF
// document, glTF 2.0 with OCCT's glTF reader into the same) and flattens it
// into a scene: one object per instance path, with its CAD facts, and the
// geometry of the objects that have shapes:
//
//   ZORHostProduct product = ZORReadHostCadFile("as1-oc-214.stp", ZORHostCadFormat::Step);
//   // product.Scene.Objects: "as1", "rod-assembly_1", "nut_1", ...
//   // product.Geometry->ForEachMesh(2, sink): the triangles of nut_1
//
// What a scene object gets:
// - its name: the instance's name, else its product's; a name met again
//   gets a suffix (" (2)", " (3)", ...) in the order of the tree;
// - its kind from the tree: a top object is a product, one with children an
//   assembly, a leaf a part;
// - a 3D bag representation and the compass 3D interface when the instance
//   has geometry (faces, or a triangulation); none otherwise;
// - its CAD facts (ZORHostCadFacts.h): the path id, the product's name, the
//   colour (the instance's over the product's, alpha kept), the layers, and
//   for STEP the product's user-defined attributes.
// The session and the colours of the compass are left empty: the rules
// (scene/rules/) fill them.
//
// External references of a STEP file are followed relative to its folder.
// A file that cannot be read, is not of its format, or refers to a file that
// cannot be read throws one ZORHostInputError that names the file and the
// fault. The reader writes nothing (OCCT's messages are kept off the
// terminal). The product's geometry keeps the document alive.
#ifndef ZORHostCadReader_H
#define ZORHostCadReader_H

#include <string>

#include "scene/model/ZORHostProduct.h"

enum class ZORHostCadFormat { Step, Iges, Gltf };

// The seconds that each phase of a read took, for the benchmarks: OCCT's
// parse of the file, its transfer into the XCAF document (with the
// external files), the user-defined attributes, the host's flattening.
struct ZORHostCadPhases {
  double Parse = 0;
  double Transfer = 0;
  double Attributes = 0;
  double Flatten = 0;
};

// opPhases, when given, receives the time of each phase.
ZORHostProduct ZORReadHostCadFile(const std::string& iFileName, ZORHostCadFormat iFormat,
                                  ZORHostCadPhases* opPhases = nullptr);

#endif
