// ZORHostCadGeometry.h
//
// The geometry of a CAD product behind ZORHostSceneGeometry: per scene
// object, the shape of its product placed where the instance path puts it,
// tessellated when an output asks for it:
//
//   auto pGeometry = std::make_shared<ZORHostCadGeometry>(document, objectCount);
//   pGeometry->SetShape(position, prototypeLabel, location, color);
//   pGeometry->ForEachMesh(position, sink);
//
// Private to scene/cad/: it holds OCCT types, and only the CAD reader makes
// it. It keeps the XCAF document alive, so that the shapes and the colours
// of their faces stay readable. Shapes are meshed with
// BRepMesh_IncrementalMesh at a deflection of 1/500 of the part's size (its
// bounding box's diagonal) and 0.5 rad; a product placed several times is
// meshed once, as its instances share its shape. A shape that already has
// triangles (a glTF mesh) keeps them. The meshes come in metres with Y up:
// (x, y, z) in millimetres with Z up gives (x, z, -y) / 1000. Faces of one
// colour (a face's own colour, else the instance's) make one mesh.
#ifndef ZORHostCadGeometry_H
#define ZORHostCadGeometry_H

#include <Quantity_ColorRGBA.hxx>
#include <TDF_Label.hxx>
#include <TDocStd_Document.hxx>
#include <TopLoc_Location.hxx>
#include <TopoDS_Shape.hxx>
#include <cstddef>
#include <vector>

#include "scene/model/ZORHostSceneGeometry.h"

// Frees a document that iDocument is the last holder of: its attributes
// are forgotten first, as XCAF's graph nodes (the layers, the materials)
// hold each other and would outlive it otherwise.
void ZORForgetHostCadDocument(const Handle(TDocStd_Document) & iDocument);

class ZORHostCadGeometry : public ZORHostSceneGeometry {
 public:
  ZORHostCadGeometry(const Handle(TDocStd_Document) & iDocument, std::size_t iObjectCount);
  // Frees the document when the geometry holds it last (ZORForgetHostCadDocument).
  ~ZORHostCadGeometry() override;
  ZORHostCadGeometry(const ZORHostCadGeometry&) = delete;
  ZORHostCadGeometry& operator=(const ZORHostCadGeometry&) = delete;

  // The object at iObject shows the shape of the product at iPrototype,
  // placed by iLocation, coloured iColor where its faces have no colour of
  // their own (no colour: HasColor false on its meshes).
  void SetShape(std::size_t iObject, const TDF_Label& iPrototype, const TopLoc_Location& iLocation, bool iHasColor,
                const Quantity_ColorRGBA& iColor);

  void ForEachMesh(int iObject, const std::function<void(const ZORHostMesh& iMesh)>& iSink) const override;

 private:
  struct Placement {
    TDF_Label Prototype;
    TopLoc_Location Location;
    bool HasColor = false;
    Quantity_ColorRGBA Color;
  };

  Handle(TDocStd_Document) _Document;
  std::vector<Placement> _Placements;
};

#endif
