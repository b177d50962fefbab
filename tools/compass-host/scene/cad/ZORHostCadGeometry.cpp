// The tessellated shapes of a CAD product (see ZORHostCadGeometry.h).
#include "scene/cad/ZORHostCadGeometry.h"

#include <BRepBndLib.hxx>
#include <BRepMesh_IncrementalMesh.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <Poly_Triangulation.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>
#include <XCAFDoc_ShapeTool.hxx>
#include <XCAFPrs.hxx>
#include <XCAFPrs_IndexedDataMapOfShapeStyle.hxx>
#include <XCAFPrs_Style.hxx>
#include <cmath>
#include <map>

namespace {

// A part with a bounding diagonal of 250 mm is meshed to within 0.5 mm of its surfaces.
const double kRelativeDeflection = 1.0 / 500;
const double kAngularDeflection = 0.5;
const double kMetresPerMillimetre = 0.001;

// The faces of one colour, as one mesh.
struct ZORHostFaceGroup {
  // False for the group of faces without any colour; Color then holds no meaning and is not passed
  // on.
  bool HasColor = false;
  Quantity_ColorRGBA Color;
  std::vector<TopoDS_Face> Faces;
};

// A key that orders colours, for grouping faces by colour.
std::array<float, 5> ColorKey(bool iHasColor, const Quantity_ColorRGBA& iColor) {
  // The leading -1 keeps uncoloured faces apart from every real colour, whose key starts with 1:
  // opaque black is {1, 0, 0, 0, 1} and does not mix with them.
  if (!iHasColor) return {-1.0f, 0.0f, 0.0f, 0.0f, 0.0f};
  const Quantity_Color& rgb = iColor.GetRGB();
  return {1.0f, static_cast<float>(rgb.Red()), static_cast<float>(rgb.Green()), static_cast<float>(rgb.Blue()),
          iColor.Alpha()};
}

// Meshes the shape unless its faces all have triangles already.
void Tessellate(const TopoDS_Shape& iShape) {
  // The walk stops at the first face without triangles, and one such face is enough to mesh the
  // whole shape. A shape without faces counts as meshed.
  bool meshed = true;
  for (TopExp_Explorer face(iShape, TopAbs_FACE); face.More() && meshed; face.Next()) {
    TopLoc_Location location;
    meshed = !BRep_Tool::Triangulation(TopoDS::Face(face.Current()), location).IsNull();
  }
  if (meshed) return;
  Bnd_Box box;
  BRepBndLib::Add(iShape, box);
  // The fallbacks keep the deflection above zero for an empty or pointlike box. A diagonal of 50
  // mm gives 0.1 mm.
  double size = box.IsVoid() ? 1.0 : std::sqrt(box.SquareExtent());
  // The constructor does the meshing and stores the triangles in the shape's faces, so the result
  // outlives this object and the next call returns early. The first false makes the deflection a
  // length, not a ratio.
  BRepMesh_IncrementalMesh mesher(iShape, size > 0 ? size * kRelativeDeflection : 1.0, false, kAngularDeflection,
                                  false);
}

// Adds the triangles of a face, placed by iPlacement, to ioMesh.
void AddFace(const TopoDS_Face& iFace, const gp_Trsf& iPlacement, ZORHostMesh& ioMesh) {
  TopLoc_Location faceLocation;
  Handle(Poly_Triangulation) pTriangles = BRep_Tool::Triangulation(iFace, faceLocation);
  if (pTriangles.IsNull() || pTriangles->NbTriangles() == 0) return;
  if (!pTriangles->HasNormals()) pTriangles->ComputeNormals();
  // The right-hand factor applies first: from the triangulation's frame into the product's, then
  // to the instance's place.
  const gp_Trsf transform = iPlacement * faceLocation.Transformation();
  // The triangles follow the underlying surface, not the face's orientation. On a reversed face
  // both the normals and the winding are turned, so that they go on agreeing with each other.
  const bool reversed = iFace.Orientation() == TopAbs_REVERSED;
  // Indices count from the start of the whole mesh: after a face of 4 nodes, 12 floats are stored,
  // first is 4, and OCCT's triangle (1, 2, 3) becomes 4, 5, 6.
  const std::uint32_t first = static_cast<std::uint32_t>(ioMesh.Positions.size() / 3);
  for (int node = 1; node <= pTriangles->NbNodes(); ++node) {
    gp_Pnt point = pTriangles->Node(node).Transformed(transform);
    // The point (10, 20, 30) becomes (0.01, 0.03, -0.02). The axis change is a pure rotation, so
    // the winding needs no correction for it.
    ioMesh.Positions.insert(ioMesh.Positions.end(), {static_cast<float>(point.X() * kMetresPerMillimetre),
                                                     static_cast<float>(point.Z() * kMetresPerMillimetre),
                                                     static_cast<float>(-point.Y() * kMetresPerMillimetre)});
    gp_Dir normal = pTriangles->Normal(node).Transformed(transform);
    if (reversed) normal.Reverse();
    ioMesh.Normals.insert(ioMesh.Normals.end(), {static_cast<float>(normal.X()), static_cast<float>(normal.Z()),
                                                 static_cast<float>(-normal.Y())});
  }
  for (int triangle = 1; triangle <= pTriangles->NbTriangles(); ++triangle) {
    int a = 0, b = 0, c = 0;
    pTriangles->Triangle(triangle).Get(a, b, c);
    if (reversed) std::swap(b, c);
    ioMesh.Indices.insert(ioMesh.Indices.end(),
                          {first + static_cast<std::uint32_t>(a - 1), first + static_cast<std::uint32_t>(b - 1),
                           first + static_cast<std::uint32_t>(c - 1)});
  }
}

}  // namespace

ZORHostCadGeometry::ZORHostCadGeometry(const Handle(TDocStd_Document) & iDocument, std::size_t iObjectCount)
    : _Document(iDocument), _Placements(iObjectCount) {}

void ZORForgetHostCadDocument(const Handle(TDocStd_Document) & iDocument) {
  // The count is 1 only when the caller's own handle is the last one; the reference parameter does
  // not raise it. While another holder remains, nothing is forgotten.
  if (!iDocument.IsNull() && iDocument->GetRefCount() == 1) iDocument->Main().Root().ForgetAllAttributes(true);
}

ZORHostCadGeometry::~ZORHostCadGeometry() { ZORForgetHostCadDocument(_Document); }

void ZORHostCadGeometry::SetShape(std::size_t iObject, const TDF_Label& iPrototype, const TopLoc_Location& iLocation,
                                  bool iHasColor, const Quantity_ColorRGBA& iColor) {
  // The index is not checked: it must be below the object count given to the constructor. A second
  // call for the same object replaces the first.
  _Placements[iObject] = Placement{iPrototype, iLocation, iHasColor, iColor};
}

void ZORHostCadGeometry::ForEachMesh(int iObject, const std::function<void(const ZORHostMesh& iMesh)>& iSink) const {
  if (iObject < 0 || static_cast<std::size_t>(iObject) >= _Placements.size()) return;
  const Placement& placement = _Placements[static_cast<std::size_t>(iObject)];
  if (placement.Prototype.IsNull()) return;
  TopoDS_Shape shape = XCAFDoc_ShapeTool::GetShape(placement.Prototype);
  if (shape.IsNull()) return;
  Tessellate(shape);

  // The colours that the product gives its faces (or the solids and shells
  // around them), the instance's colour for the rest.
  XCAFPrs_IndexedDataMapOfShapeStyle styles;
  // The identity location leaves the faces in the product's own frame, where they compare equal to
  // those of the shape itself; the lookups in placed depend on that, as the map compares shape and
  // location but not orientation.
  XCAFPrs::CollectStyleSettings(placement.Prototype, TopLoc_Location(), styles);
  std::map<std::array<float, 5>, ZORHostFaceGroup> groups;
  TopTools_IndexedMapOfShape placed;
  for (int index = 1; index <= styles.Extent(); ++index) {
    const XCAFPrs_Style& style = styles.FindFromIndex(index);
    if (!style.IsSetColorSurf()) continue;
    for (TopExp_Explorer face(styles.FindKey(index), TopAbs_FACE); face.More(); face.Next()) {
      // A face can be reached through its own style and through that of a solid around it; the
      // first style in the list keeps it, so no face is drawn twice.
      if (placed.Contains(face.Current())) continue;
      placed.Add(face.Current());
      ZORHostFaceGroup& group = groups[ColorKey(true, style.GetColorSurfRGBA())];
      group.HasColor = true;
      group.Color = style.GetColorSurfRGBA();
      group.Faces.push_back(TopoDS::Face(face.Current()));
    }
  }
  for (TopExp_Explorer face(shape, TopAbs_FACE); face.More(); face.Next()) {
    if (placed.Contains(face.Current())) continue;
    // When the instance's colour equals a colour set on some faces, the key is the same and all
    // these faces share one mesh.
    ZORHostFaceGroup& group = groups[ColorKey(placement.HasColor, placement.Color)];
    group.HasColor = placement.HasColor;
    group.Color = placement.Color;
    group.Faces.push_back(TopoDS::Face(face.Current()));
  }

  const gp_Trsf transform = placement.Location.Transformation();
  for (const auto& entry : groups) {
    const ZORHostFaceGroup& group = entry.second;
    ZORHostMesh mesh;
    for (const TopoDS_Face& face : group.Faces) AddFace(face, transform, mesh);
    if (mesh.Indices.empty()) continue;
    mesh.HasColor = group.HasColor;
    if (group.HasColor) {
      // These components stay linear, with alpha 1 for opaque, unlike the sRGB values and
      // transparency that the reader puts in the scene.
      const Quantity_Color& rgb = group.Color.GetRGB();
      mesh.Color = {static_cast<float>(rgb.Red()), static_cast<float>(rgb.Green()), static_cast<float>(rgb.Blue()),
                    group.Color.Alpha()};
    }
    // The mesh lives only for this call, so the sink must copy what it wants to keep.
    iSink(mesh);
  }
}
