// The product as a glTF 2.0 binary (see ZORHostGlbWriter.h). The file is
// made in two steps: the meshes of every object are gathered first, their
// vertices, normals and indices each into one array of the binary chunk,
// and the materials of the variants are chosen; then the JSON chunk is
// written as it is made (ZORHostGlbJson), followed by the binary chunk.
#include "outputs/glb/ZORHostGlbWriter.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "outputs/ZORHostOutputFile.h"
#include "outputs/glb/ZORHostGlbColors.h"
#include "outputs/glb/ZORHostGlbJson.h"
#include "scene/boxes/ZORHostBoxGeometry.h"

// The binary chunk is the machine's floats and integers as they are.
static_assert(std::endian::native == std::endian::little, "the glb's binary chunk is little-endian");

namespace {

const char kVariantsExtension[] = "KHR_materials_variants";
const std::uint32_t kGlbMagic = 0x46546C67;  // "glTF"
const std::uint32_t kGlbVersion = 2;
const std::uint32_t kJsonChunk = 0x4E4F534A;  // "JSON"
const std::uint32_t kBinaryChunk = 0x004E4942;  // "BIN\0"
const int kArrayBuffer = 34962;
const int kElementArrayBuffer = 34963;
const int kFloat = 5126;
const int kUnsignedInt = 5125;

// One entry of the glTF materials array; its place in _Materials is the number that primitives and
// variant mappings refer to. What decides which of the other fields carry a meaning and which
// extras MaterialExtras writes.
struct ZORGlbMaterial {
  enum Kind { Product, Style, NoStyle };
  Kind What = Product;
  std::string Name;
  std::array<float, 4> Factor{1, 1, 1, 1};
  // Product: whether the factor is the mesh's CAD colour.
  bool CadColor = false;
  // Style: the view mode and index, and its record (null when the table
  // has none of that index).
  int ViewMode = 0;
  int Index = 0;
  const ZORHostStyleRow* pRow = nullptr;
};

// One mesh of an object: where its data stands in the binary arrays.
struct ZORGlbPrimitive {
  // Counted in vertices, not in floats or bytes; AccessorsJson multiplies by 12 to get the byte
  // offset. FirstNormal counts in the same way, while FirstIndex counts single indices of 4 bytes.
  std::size_t FirstVertex = 0;
  std::size_t VertexCount = 0;
  std::array<float, 3> Min{};
  std::array<float, 3> Max{};
  bool HasNormals = false;
  // Kept apart from FirstVertex because the two differ once an earlier mesh was added without
  // normals. It stays 0 and is not read when HasNormals is false.
  std::size_t FirstNormal = 0;
  std::size_t FirstIndex = 0;
  std::size_t IndexCount = 0;
  int Material = 0;
  // The accessor of the positions. The normals' accessor follows it when there are normals, then
  // the indices'; Gather adds them in that order and MeshJson derives the other two numbers from
  // this one.
  int FirstAccessor = 0;
};

// Stands in _Objects at the position its object has in the scene, which is also its node number.
// Its primitives are one unbroken run of _Primitives, since Gather finishes an object before it
// starts the next.
struct ZORGlbObject {
  std::size_t FirstPrimitive = 0;
  std::size_t PrimitiveCount = 0;
  // The glTF mesh number, or -1 for an object that gave no primitives; NodeJson and NodeExtras
  // test for that.
  int Mesh = -1;
  const ZORHostObjectResult* pResult = nullptr;
  // The material of each variant, for an object shown by the run.
  std::vector<int> VariantMaterials;
};

class ZORGlbWriter {
 public:
  // Gathers everything at construction, so that Write only reads. The writer keeps references to
  // the results and the scene, and pointers into the results' rows and objects, so both arguments
  // must outlive it and stay unchanged.
  ZORGlbWriter(const ZORHostResults& iResults, const ZORHostProduct& iProduct)
      : _Results(iResults), _Scene(iProduct.Scene), _pGeometry(iProduct.Geometry) {
    if (!_pGeometry) _pGeometry = std::make_shared<ZORHostBoxGeometry>(_Scene);
    // Without a shading step the list stays empty, and the extension, its variants and the
    // mappings are then all left out of the file.
    if (ZORHostStepRan(_Results, "shading")) _Variants = _Results.ViewModes;
    // The key is view mode and style index together, as the same index can stand in several
    // tables. On a repeated key emplace keeps the first row.
    for (const ZORHostStyleTable& table : _Results.StyleTables)
      for (const ZORHostStyleRow& row : table.Rows) _Rows.emplace(std::make_pair(table.ViewMode, row.Index), &row);
    // Results are matched to scene objects by name; the first of two equal names wins, here and in
    // _Positions.
    for (const ZORHostObjectResult& object : _Results.Objects) _ResultOf.emplace(object.Name, &object);
    for (std::size_t position = 0; position < _Scene.Objects.size(); ++position)
      _Positions.emplace(_Scene.Objects[position].Name, static_cast<int>(position));
    // Must come last: it reads the variants and the lookup maps filled above.
    Gather();
  }

  void Write(std::ostream& ioOut) const {
    std::string text;
    ZORHostGlbJson json(text);
    Document(json);
    // Both chunks are padded to a multiple of four, as the glb format demands. A text of 13 bytes
    // becomes 16; with 36 bytes of binary data the total is 12 + 8 + 16 + 8 + 36 = 80, which
    // counts the file header and both chunk headers.
    std::uint64_t textPadded = (text.size() + 3) / 4 * 4;
    std::uint64_t binary = BinaryLength();
    std::uint64_t padded = (binary + 3) / 4 * 4;
    std::uint64_t total = 12 + 8 + textPadded + (binary ? 8 + padded : 0);
    // Checked before the first byte goes out. The lengths below are parts of this total, so their
    // casts to 32 bits lose nothing once it has passed.
    if (total > std::numeric_limits<std::uint32_t>::max())
      throw ZORHostOutputError("the glb would be " + std::to_string(total) + " bytes, past the format's 4 GiB");
    WriteWords(ioOut, {kGlbMagic, kGlbVersion, static_cast<std::uint32_t>(total)});
    WriteWords(ioOut, {static_cast<std::uint32_t>(textPadded), kJsonChunk});
    ioOut.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Writes 0 to 3 spaces: the JSON chunk is padded with spaces so that it stays valid JSON, the
    // binary chunk with zeros.
    ioOut.write("   ", static_cast<std::streamsize>(textPadded - text.size()));
    if (!binary) return;
    WriteWords(ioOut, {static_cast<std::uint32_t>(padded), kBinaryChunk});
    // The order positions, normals, indices is the one BufferViewsJson computes its offsets from;
    // change both together.
    WriteArray(ioOut, _Positions3D);
    WriteArray(ioOut, _Normals);
    WriteArray(ioOut, _Indices);
    ioOut.write("\0\0\0", static_cast<std::streamsize>(padded - binary));
  }

 private:
  static void WriteWords(std::ostream& ioOut, std::initializer_list<std::uint32_t> iWords) {
    for (std::uint32_t word : iWords) ioOut.write(reinterpret_cast<const char*>(&word), sizeof word);
  }
  template <typename Value>
  static void WriteArray(std::ostream& ioOut, const std::vector<Value>& iValues) {
    ioOut.write(reinterpret_cast<const char*>(iValues.data()),
                static_cast<std::streamsize>(iValues.size() * sizeof(Value)));
  }

  std::uint64_t PositionBytes() const { return _Positions3D.size() * sizeof(float); }
  std::uint64_t NormalBytes() const { return _Normals.size() * sizeof(float); }
  std::uint64_t IndexBytes() const { return _Indices.size() * sizeof(std::uint32_t); }
  std::uint64_t BinaryLength() const { return PositionBytes() + NormalBytes() + IndexBytes(); }

  // The meshes and materials.

  void Gather() {
    _Objects.resize(_Scene.Objects.size());
    for (std::size_t position = 0; position < _Scene.Objects.size(); ++position) {
      ZORGlbObject& object = _Objects[position];
      auto result = _ResultOf.find(_Scene.Objects[position].Name);
      // An object that the results do not name keeps a null pResult and is treated as not
      // displayed.
      if (result != _ResultOf.end()) object.pResult = result->second;
      object.FirstPrimitive = _Primitives.size();
      _pGeometry->ForEachMesh(static_cast<int>(position), [&](const ZORHostMesh& iMesh) { AddMesh(position, iMesh); });
      // Taken as a difference because AddMesh adds nothing for a mesh without indices, so the
      // number of meshes visited may be larger.
      object.PrimitiveCount = _Primitives.size() - object.FirstPrimitive;
      if (!object.PrimitiveCount) continue;
      // The mesh number is the place in _MeshObjects, the list Document goes through to write the
      // meshes.
      object.Mesh = static_cast<int>(_MeshObjects.size());
      _MeshObjects.push_back(position);
      // With normals on the first primitive only, two primitives get accessors 0, 1, 2 and 3, 4:
      // the second one's FirstAccessor is 3 and its indices are at 4.
      for (std::size_t k = object.FirstPrimitive; k < _Primitives.size(); ++k) {
        _Primitives[k].FirstAccessor = static_cast<int>(_Accessors.size());
        _Accessors.emplace_back(k, Positions);
        if (_Primitives[k].HasNormals) _Accessors.emplace_back(k, Normals);
        _Accessors.emplace_back(k, Indices);
      }
      // An object that is not displayed gets no mappings, so its meshes keep their default
      // material whichever variant is chosen.
      if (!object.pResult || !object.pResult->Displayed) continue;
      // One entry per variant, in the order of _Variants: MappingsJson uses the place in this list
      // as the variant's number.
      for (int mode : _Variants) object.VariantMaterials.push_back(StyleMaterial(*object.pResult, mode));
    }
  }

  void AddMesh(std::size_t iPosition, const ZORHostMesh& iMesh) {
    const std::string& name = _Scene.Objects[iPosition].Name;
    std::size_t vertices = iMesh.Positions.size() / 3;
    // Positions and normals come as three floats a vertex, indices as three a triangle. The sizes
    // are checked before anything is appended, and also for a mesh that is then skipped for having
    // no indices.
    if (iMesh.Positions.size() % 3 || iMesh.Indices.size() % 3 ||
        (!iMesh.Normals.empty() && iMesh.Normals.size() != iMesh.Positions.size()))
      throw std::logic_error("a mesh of \"" + name + "\" has arrays of sizes that do not fit together");
    for (std::uint32_t index : iMesh.Indices)
      if (index >= vertices) throw std::logic_error("a mesh of \"" + name + "\" has an index past its vertices");
    // Past this point there is at least one index, and it is below the vertex count, so the mesh
    // has at least one vertex and the bounds below are filled from real data.
    if (iMesh.Indices.empty()) return;

    ZORGlbPrimitive primitive;
    primitive.FirstVertex = _Positions3D.size() / 3;
    primitive.VertexCount = vertices;
    primitive.FirstIndex = _Indices.size();
    primitive.IndexCount = iMesh.Indices.size();
    primitive.Min.fill(std::numeric_limits<float>::max());
    primitive.Max.fill(std::numeric_limits<float>::lowest());
    // k % 3 is the axis: floats 0, 3, 6 are x, 1, 4, 7 are y. The bounds start at the opposite
    // extremes so that the first vertex replaces them.
    for (std::size_t k = 0; k < iMesh.Positions.size(); ++k) {
      primitive.Min[k % 3] = std::min(primitive.Min[k % 3], iMesh.Positions[k]);
      primitive.Max[k % 3] = std::max(primitive.Max[k % 3], iMesh.Positions[k]);
    }
    _Positions3D.insert(_Positions3D.end(), iMesh.Positions.begin(), iMesh.Positions.end());
    // Indices are copied unshifted, relative to the mesh's own first vertex, because the byte
    // offset of the position accessor already moves the start to that vertex.
    _Indices.insert(_Indices.end(), iMesh.Indices.begin(), iMesh.Indices.end());
    primitive.HasNormals = AddNormals(iMesh.Normals);
    // AddNormals has already appended, so the mesh's normals begin one mesh's worth before the
    // end: with 10 normals there before and 4 vertices now, 14 - 4 = 10.
    primitive.FirstNormal = primitive.HasNormals ? _Normals.size() / 3 - vertices : 0;
    primitive.Material = ProductMaterial(iMesh);
    _Primitives.push_back(primitive);
  }

  // Normals made of unit length again (a tessellator's are close to it);
  // a mesh with a normal that has no direction is written without normals.
  bool AddNormals(const std::vector<float>& iNormals) {
    if (iNormals.empty()) return false;
    // Remembered so that a mesh refused halfway leaves _Normals as it was; leftovers would shift
    // no later mesh but would be written to the file as data nobody refers to.
    std::size_t start = _Normals.size();
    for (std::size_t k = 0; k < iNormals.size(); k += 3) {
      // Summed in double, since the square of a very small or very large float would underflow or
      // overflow in float. A normal (0, 0, 2) has length 2 and is stored as (0, 0, 1).
      double length = std::sqrt(static_cast<double>(iNormals[k]) * iNormals[k] +
                                static_cast<double>(iNormals[k + 1]) * iNormals[k + 1] +
                                static_cast<double>(iNormals[k + 2]) * iNormals[k + 2]);
      // Written as a negated comparison so that a NaN length is refused too, along with zero and
      // nearly zero ones; the second test catches infinity.
      if (!(length > 1e-12) || !std::isfinite(length)) {
        _Normals.resize(start);
        return false;
      }
      for (std::size_t axis = 0; axis < 3; ++axis)
        _Normals.push_back(static_cast<float>(iNormals[k + axis] / length));
    }
    return true;
  }

  int AddMaterial(ZORGlbMaterial iMaterial) {
    _Materials.push_back(std::move(iMaterial));
    return static_cast<int>(_Materials.size()) - 1;
  }

  // The default material of a mesh: its CAD colour, one material per
  // colour.
  int ProductMaterial(const ZORHostMesh& iMesh) {
    std::array<float, 4> factor = iMesh.Color;
    if (!iMesh.HasColor)
      factor = ZORHostColorFactor(ZORHostGlbLooks::NoCadColor, ZORHostGlbLooks::NoCadColor,
                                  ZORHostGlbLooks::NoCadColor, 0);
    // Brings each component into 0 to 1, the range glTF allows, and turns NaN or infinity into 1.
    // This has to precede the lookup, because a NaN in the key would break the ordering the map
    // relies on.
    for (float& component : factor) component = std::isfinite(component) ? std::clamp(component, 0.0f, 1.0f) : 1.0f;
    // HasColor is part of the key, so a mesh whose CAD colour happens to equal the grey for
    // uncoloured meshes still gets its own material, with its own name and extras.
    auto key = std::make_pair(iMesh.HasColor, factor);
    auto found = _ProductMaterials.find(key);
    if (found != _ProductMaterials.end()) return found->second;
    ZORGlbMaterial material;
    material.What = ZORGlbMaterial::Product;
    material.CadColor = iMesh.HasColor;
    material.Factor = factor;
    material.Name = iMesh.HasColor ? "CAD colour " + std::to_string(_ProductMaterials.size() + 1) : "No CAD colour";
    int index = AddMaterial(std::move(material));
    _ProductMaterials.emplace(key, index);
    return index;
  }

  // The material of what an object shows in a view mode: its style's, or
  // the one that says it shows none.
  int StyleMaterial(const ZORHostObjectResult& iObject, int iViewMode) {
    // Stays -1 when the object has no entry for this view mode; a negative Shown3D leads to the
    // same outcome. If several entries match, the last one counts.
    int shown = -1;
    for (const ZORHostObjectViewStyle& style : iObject.Styles)
      if (style.ViewMode == iViewMode) shown = style.Shown3D;
    if (shown < 0) {
      // Made at the first need and then shared by all objects and view modes, so a file that never
      // needs it does not carry it.
      if (_NoStyleMaterial < 0) {
        ZORGlbMaterial material;
        material.What = ZORGlbMaterial::NoStyle;
        material.Name = "No style";
        material.Factor = ZORHostColorFactor(ZORHostGlbLooks::NoStyle, ZORHostGlbLooks::NoStyle,
                                             ZORHostGlbLooks::NoStyle, 0);
        _NoStyleMaterial = AddMaterial(std::move(material));
      }
      return _NoStyleMaterial;
    }
    // The same key serves _StyleMaterials and _Rows, so each style of a view mode becomes one
    // material however many objects show it.
    auto key = std::make_pair(iViewMode, static_cast<unsigned int>(shown));
    auto found = _StyleMaterials.find(key);
    if (found != _StyleMaterials.end()) return found->second;
    ZORGlbMaterial material;
    material.What = ZORGlbMaterial::Style;
    material.ViewMode = iViewMode;
    material.Index = shown;
    auto row = _Rows.find(key);
    material.pRow = row == _Rows.end() ? nullptr : row->second;
    material.Name = "View mode " + std::to_string(iViewMode) + ", style " + std::to_string(shown);
    // A style that is missing from the table, or whose row has no material, still gets a material
    // of its own in the neutral colour, so its extras can name the view mode and index. A row with
    // group \"Metal\" and name \"Gold\" would give \"View mode 0, style 3 (Metal Gold)\".
    if (material.pRow && material.pRow->HasMaterial) {
      material.Factor = ZORHostStyleColorFactor(*material.pRow);
      material.Name += " (" + material.pRow->Group + (material.pRow->Name.empty() ? "" : " " + material.pRow->Name) + ")";
    } else {
      material.Factor = ZORHostColorFactor(ZORHostGlbLooks::NoStyle, ZORHostGlbLooks::NoStyle,
                                           ZORHostGlbLooks::NoStyle, 0);
      material.Name += " (no material)";
    }
    int index = AddMaterial(std::move(material));
    _StyleMaterials.emplace(key, index);
    return index;
  }

  // The JSON chunk.

  static void Floats(ZORHostGlbJson& ioJson, const float* iValues, std::size_t iCount) {
    ioJson.BeginArray();
    for (std::size_t k = 0; k < iCount; ++k) ioJson.Number(static_cast<double>(iValues[k]));
    ioJson.End();
  }
  static void Integers(ZORHostGlbJson& ioJson, const std::vector<int>& iValues) {
    ioJson.BeginArray();
    for (int value : iValues) ioJson.Integer(value);
    ioJson.End();
  }
  static void Rgba(ZORHostGlbJson& ioJson, const ZORHostStyleRow* ipRow) {
    // Writes null rather than made-up numbers, so a reader can tell a style without a material
    // from one that has a colour.
    if (!ipRow || !ipRow->HasMaterial) {
      ioJson.Null();
      return;
    }
    Integers(ioJson, {ipRow->Red, ipRow->Green, ipRow->Blue, ipRow->Transparency});
  }

  void Document(ZORHostGlbJson& ioJson) const {
    ioJson.BeginObject();
    ioJson.Key("asset");
    ioJson.BeginObject();
    ioJson.Member("version", "2.0");
    ioJson.Member("generator", "compass-host");
    ioJson.End();
    // glTF wants every extension a file uses to be listed here, so this condition has to match the
    // one around the root's extensions below.
    if (!_Variants.empty()) {
      ioJson.Key("extensionsUsed");
      ioJson.BeginArray();
      ioJson.String(kVariantsExtension);
      ioJson.End();
    }
    ioJson.Member("scene", 0);
    ioJson.Key("scenes");
    ioJson.BeginArray();
    SceneJson(ioJson);
    ioJson.End();
    ioJson.Key("nodes");
    ioJson.BeginArray();
    // One node per object in scene order, which makes an object's position its node number;
    // SceneJson and the children lists depend on that.
    for (std::size_t position = 0; position < _Objects.size(); ++position) NodeJson(ioJson, position);
    ioJson.End();
    // Each primitive has at least one index, so this holds exactly when BinaryLength is not zero:
    // the buffer entry and the binary chunk appear together or not at all.
    if (!_Primitives.empty()) {
      ioJson.Key("meshes");
      ioJson.BeginArray();
      for (std::size_t position : _MeshObjects) MeshJson(ioJson, position);
      ioJson.End();
      ioJson.Key("materials");
      ioJson.BeginArray();
      for (const ZORGlbMaterial& material : _Materials) MaterialJson(ioJson, material);
      ioJson.End();
      AccessorsJson(ioJson);
      BufferViewsJson(ioJson);
      ioJson.Key("buffers");
      ioJson.BeginArray();
      // A buffer without a uri stands for the binary chunk of the same glb.
      ioJson.BeginObject();
      ioJson.Member("byteLength", BinaryLength());
      ioJson.End();
      ioJson.End();
    }
    if (!_Variants.empty()) {
      ioJson.Key("extensions");
      ioJson.BeginObject();
      ioJson.Key(kVariantsExtension);
      ioJson.BeginObject();
      ioJson.Key("variants");
      ioJson.BeginArray();
      // The order of this array gives the variants their numbers, so it must stay that of
      // _Variants.
      for (int mode : _Variants) {
        ioJson.BeginObject();
        ioJson.Member("name", "View mode " + std::to_string(mode));
        ioJson.Key("extras");
        ioJson.BeginObject();
        ioJson.Key("compass");
        ioJson.BeginObject();
        ioJson.Member("viewMode", mode);
        ioJson.End();
        ioJson.End();
        ioJson.End();
      }
      ioJson.End();
      ioJson.End();
      ioJson.End();
    }
    ioJson.Key("extras");
    ioJson.BeginObject();
    ioJson.Key("compass");
    RootExtras(ioJson);
    ioJson.End();
    ioJson.End();
  }

  void SceneJson(ZORHostGlbJson& ioJson) const {
    ioJson.BeginObject();
    if (!_Scene.Name.empty()) ioJson.Member("name", _Scene.Name);
    // The scene lists only the objects without a parent; the others are reached through their
    // parents' children.
    std::vector<int> tops;
    for (std::size_t position = 0; position < _Scene.Objects.size(); ++position)
      if (_Scene.Objects[position].Parent.empty()) tops.push_back(static_cast<int>(position));
    if (!tops.empty()) {
      ioJson.Key("nodes");
      Integers(ioJson, tops);
    }
    ioJson.End();
  }

  void RootExtras(ZORHostGlbJson& ioJson) const {
    ioJson.BeginObject();
    ioJson.Key("scene");
    ioJson.BeginObject();
    ioJson.Member("name", _Results.SceneName);
    ioJson.Member("source", _Results.SceneSource);
    ioJson.End();
    ioJson.Key("viewModes");
    Integers(ioJson, _Variants);
    ioJson.Key("styleTables");
    ioJson.BeginArray();
    for (const ZORHostStyleTable& table : _Results.StyleTables) {
      ioJson.BeginObject();
      ioJson.Member("viewMode", table.ViewMode);
      ioJson.Key("styles");
      ioJson.BeginArray();
      for (const ZORHostStyleRow& row : table.Rows) {
        ioJson.BeginObject();
        ioJson.Member("index", row.Index);
        ioJson.Member("group", row.Group);
        ioJson.OptionalMember("name", !row.Name.empty(), row.Name);
        ioJson.Key("rgba");
        Rgba(ioJson, &row);
        ioJson.Member("edgeColor", ZORHostHex(row.EdgeColor));
        ioJson.End();
      }
      ioJson.End();
      ioJson.End();
    }
    ioJson.End();
    ioJson.End();
  }

  // The names from the top object down to the object at iPosition.
  std::vector<const std::string*> PathOf(std::size_t iPosition) const {
    std::vector<const std::string*> path;
    // Climbs from the object to its top by parent name, then the list is reversed. For a bolt in a
    // wheel in a car it collects bolt, wheel, car and returns car, wheel, bolt.
    for (int position = static_cast<int>(iPosition); position >= 0;) {
      const ZORHostSceneObject& object = _Scene.Objects[static_cast<std::size_t>(position)];
      path.push_back(&object.Name);
      auto parent = object.Parent.empty() ? _Positions.end() : _Positions.find(object.Parent);
      // The climb ends at an object without a parent or with one the scene does not have. The size
      // test ends it when parents form a loop: with 3 objects it stops at the fourth name.
      position = parent == _Positions.end() || path.size() > _Scene.Objects.size() ? -1 : parent->second;
    }
    std::reverse(path.begin(), path.end());
    return path;
  }

  static void ViewStyleJson(ZORHostGlbJson& ioJson, const ZORHostObjectViewStyle& iStyle) {
    ioJson.BeginObject();
    ioJson.Member("viewMode", iStyle.ViewMode);
    ioJson.Key("style");
    if (iStyle.Shown3D < 0)
      ioJson.Null();
    else
      ioJson.Integer(iStyle.Shown3D);
    ioJson.Member("requested", iStyle.Requested);
    ioJson.Member("missingStyle", iStyle.MissingStyle);
    ioJson.OptionalMember("via", !iStyle.Via.empty(), iStyle.Via);
    ioJson.OptionalMember("style2D", iStyle.Styled2D, iStyle.Styled2D ? ZORHostHex(iStyle.Color2D) : std::string());
    ioJson.End();
  }

  void NodeExtras(ZORHostGlbJson& ioJson, std::size_t iPosition) const {
    const ZORHostSceneObject& object = _Scene.Objects[iPosition];
    const ZORGlbObject& glb = _Objects[iPosition];
    ioJson.BeginObject();
    ioJson.Key("compass");
    ioJson.BeginObject();
    ioJson.Member("object", object.Name);
    ioJson.Member("kind", ZORHostObjectKindName(object.Kind));
    ioJson.Member("displayed", glb.pResult && glb.pResult->Displayed);
    // The path and the styles explain a colour, so nodes without a mesh go without them.
    if (glb.Mesh >= 0) {
      ioJson.Key("path");
      ioJson.BeginArray();
      for (const std::string* pName : PathOf(iPosition)) ioJson.String(*pName);
      ioJson.End();
      // Arguments are evaluated before the call even when the member is left out, hence the second
      // test of pResult before it is dereferenced.
      ioJson.OptionalMember("colour", glb.pResult != nullptr, glb.pResult ? glb.pResult->StyleChoice : std::string());
      ioJson.Member("ghosted", object.Ghosted);
      ioJson.Key("styles");
      ioJson.BeginArray();
      if (glb.pResult)
        for (const ZORHostObjectViewStyle& style : glb.pResult->Styles) ViewStyleJson(ioJson, style);
      ioJson.End();
    }
    ioJson.End();
    ioJson.End();
  }

  void NodeJson(ZORHostGlbJson& ioJson, std::size_t iPosition) const {
    const ZORHostSceneObject& object = _Scene.Objects[iPosition];
    ioJson.BeginObject();
    ioJson.Member("name", object.Name);
    std::vector<int> children;
    for (const std::string& child : object.Children) {
      auto found = _Positions.find(child);
      // A child name the scene does not have is left out, since there is no node number to write
      // for it.
      if (found != _Positions.end()) children.push_back(found->second);
    }
    if (!children.empty()) {
      ioJson.Key("children");
      Integers(ioJson, children);
    }
    if (_Objects[iPosition].Mesh >= 0) ioJson.Member("mesh", _Objects[iPosition].Mesh);
    ioJson.Key("extras");
    NodeExtras(ioJson, iPosition);
    ioJson.End();
  }

  // The mappings of one primitive: each material with the variants that
  // put it on, a variant in one mapping only.
  static void MappingsJson(ZORHostGlbJson& ioJson, const ZORGlbObject& iObject) {
    std::vector<int> materials;
    std::vector<std::vector<int>> variants;
    for (std::size_t variant = 0; variant < iObject.VariantMaterials.size(); ++variant) {
      int material = iObject.VariantMaterials[variant];
      auto found = std::find(materials.begin(), materials.end(), material);
      if (found == materials.end()) {
        materials.push_back(material);
        variants.emplace_back();
        // push_back may have moved the vector's storage, so the iterator is taken anew before its
        // position is used.
        found = materials.end() - 1;
      }
      variants[static_cast<std::size_t>(found - materials.begin())].push_back(static_cast<int>(variant));
    }
    ioJson.BeginObject();
    ioJson.Key(kVariantsExtension);
    ioJson.BeginObject();
    ioJson.Key("mappings");
    ioJson.BeginArray();
    for (std::size_t k = 0; k < materials.size(); ++k) {
      ioJson.BeginObject();
      ioJson.Member("material", materials[k]);
      ioJson.Key("variants");
      Integers(ioJson, variants[k]);
      ioJson.End();
    }
    ioJson.End();
    ioJson.End();
    ioJson.End();
  }

  void MeshJson(ZORHostGlbJson& ioJson, std::size_t iPosition) const {
    const ZORGlbObject& object = _Objects[iPosition];
    ioJson.BeginObject();
    ioJson.Member("name", _Scene.Objects[iPosition].Name);
    ioJson.Key("primitives");
    ioJson.BeginArray();
    for (std::size_t k = object.FirstPrimitive; k < object.FirstPrimitive + object.PrimitiveCount; ++k) {
      const ZORGlbPrimitive& primitive = _Primitives[k];
      ioJson.BeginObject();
      ioJson.Key("attributes");
      ioJson.BeginObject();
      ioJson.Member("POSITION", primitive.FirstAccessor);
      if (primitive.HasNormals) ioJson.Member("NORMAL", primitive.FirstAccessor + 1);
      ioJson.End();
      // The indices' accessor comes after the normals' one, if any: for FirstAccessor 3 it is 5
      // with normals and 4 without.
      ioJson.Member("indices", primitive.FirstAccessor + (primitive.HasNormals ? 2 : 1));
      ioJson.Member("material", primitive.Material);
      // Styles belong to the object, not to the mesh, so each of its primitives carries the same
      // mappings.
      if (!object.VariantMaterials.empty()) {
        ioJson.Key("extensions");
        MappingsJson(ioJson, object);
      }
      ioJson.End();
    }
    ioJson.End();
    ioJson.End();
  }

  static void MaterialExtras(ZORHostGlbJson& ioJson, const ZORGlbMaterial& iMaterial) {
    ioJson.BeginObject();
    ioJson.Key("compass");
    ioJson.BeginObject();
    switch (iMaterial.What) {
      case ZORGlbMaterial::Product:
        ioJson.Member("kind", "product");
        ioJson.Member("cadColour", iMaterial.CadColor);
        break;
      case ZORGlbMaterial::NoStyle:
        ioJson.Member("kind", "none");
        break;
      case ZORGlbMaterial::Style: {
        const ZORHostStyleRow* pRow = iMaterial.pRow;
        ioJson.Member("kind", "style");
        ioJson.Member("viewMode", iMaterial.ViewMode);
        ioJson.Member("index", iMaterial.Index);
        ioJson.OptionalMember("group", pRow != nullptr, pRow ? pRow->Group : std::string());
        ioJson.OptionalMember("name", pRow && !pRow->Name.empty(), pRow ? pRow->Name : std::string());
        ioJson.Key("rgba");
        Rgba(ioJson, pRow);
        break;
      }
    }
    ioJson.End();
    ioJson.End();
  }

  static void MaterialJson(ZORHostGlbJson& ioJson, const ZORGlbMaterial& iMaterial) {
    ioJson.BeginObject();
    ioJson.Member("name", iMaterial.Name);
    ioJson.Key("pbrMetallicRoughness");
    ioJson.BeginObject();
    ioJson.Key("baseColorFactor");
    Floats(ioJson, iMaterial.Factor.data(), 4);
    // Has to be written, because glTF takes a material as fully metallic when the factor is left
    // out.
    ioJson.Member("metallicFactor", 0);
    ioJson.End();
    // glTF's default mode is opaque and ignores alpha, so a see-through colour needs this member
    // to show as such.
    if (iMaterial.Factor[3] < 1) ioJson.Member("alphaMode", "BLEND");
    // By default glTF viewers may cull back faces, which would hide surfaces seen from behind.
    ioJson.Member("doubleSided", true);
    ioJson.Key("extras");
    MaterialExtras(ioJson, iMaterial);
    ioJson.End();
  }

  // The accessors of each primitive in turn: its positions, its normals
  // when it has them, its indices.
  void AccessorsJson(ZORHostGlbJson& ioJson) const {
    int normalView = 1;
    // The normals' view is written only when some mesh has normals; otherwise the indices' view
    // moves up from 2 to 1. BufferViewsJson makes the same choice.
    int indexView = _Normals.empty() ? 1 : 2;
    ioJson.Key("accessors");
    ioJson.BeginArray();
    for (const auto& [index, kind] : _Accessors) {
      const ZORGlbPrimitive& primitive = _Primitives[index];
      ioJson.BeginObject();
      switch (kind) {
        case Positions:
          ioJson.Member("bufferView", 0);
          // Three floats of 4 bytes make 12 a vertex: a primitive whose first vertex is 10 starts
          // at byte 120 of the view.
          ioJson.Member("byteOffset", static_cast<std::uint64_t>(primitive.FirstVertex * 12));
          break;
        case Normals:
          ioJson.Member("bufferView", normalView);
          ioJson.Member("byteOffset", static_cast<std::uint64_t>(primitive.FirstNormal * 12));
          break;
        case Indices:
          ioJson.Member("bufferView", indexView);
          ioJson.Member("byteOffset", static_cast<std::uint64_t>(primitive.FirstIndex * 4));
          break;
      }
      ioJson.Member("componentType", kind == Indices ? kUnsignedInt : kFloat);
      // Positions and normals share the vertex count, as AddMesh refuses normals of another
      // number.
      ioJson.Member("count", static_cast<std::uint64_t>(kind == Indices ? primitive.IndexCount : primitive.VertexCount));
      ioJson.Member("type", kind == Indices ? "SCALAR" : "VEC3");
      // glTF requires the bounds for positions; for the other accessors they are optional.
      if (kind == Positions) {
        ioJson.Key("min");
        Floats(ioJson, primitive.Min.data(), 3);
        ioJson.Key("max");
        Floats(ioJson, primitive.Max.data(), 3);
      }
      ioJson.End();
    }
    ioJson.End();
  }

  void BufferViewsJson(ZORHostGlbJson& ioJson) const {
    auto view = [&ioJson](std::uint64_t iOffset, std::uint64_t iLength, bool iVertices) {
      ioJson.BeginObject();
      ioJson.Member("buffer", 0);
      ioJson.Member("byteOffset", iOffset);
      ioJson.Member("byteLength", iLength);
      // Needed because several accessors share one vertex view; glTF allows no stride on a view of
      // indices.
      if (iVertices) ioJson.Member("byteStride", 12);
      ioJson.Member("target", iVertices ? kArrayBuffer : kElementArrayBuffer);
      ioJson.End();
    };
    ioJson.Key("bufferViews");
    ioJson.BeginArray();
    // The views lie end to end in the order Write puts the arrays out, and their places here are
    // the numbers AccessorsJson refers to.
    view(0, PositionBytes(), true);
    if (!_Normals.empty()) view(PositionBytes(), NormalBytes(), true);
    view(PositionBytes() + NormalBytes(), IndexBytes(), false);
    ioJson.End();
  }

  const ZORHostResults& _Results;
  const ZORHostScene& _Scene;
  // Shared with the product, or the sole owner of the generated boxes when the product has no
  // geometry.
  std::shared_ptr<const ZORHostSceneGeometry> _pGeometry;
  // The shaded view modes, in the order of the variants.
  std::vector<int> _Variants;
  std::map<std::pair<int, unsigned int>, const ZORHostStyleRow*> _Rows;
  std::unordered_map<std::string, const ZORHostObjectResult*> _ResultOf;
  std::unordered_map<std::string, int> _Positions;

  std::vector<ZORGlbObject> _Objects;
  // The objects that have a mesh, in the order of the meshes.
  std::vector<std::size_t> _MeshObjects;
  enum ZORGlbAccessorKind { Positions, Normals, Indices };
  // Each entry is a place in _Primitives with the part of it the accessor describes; the entry's
  // own place is the accessor number.
  std::vector<std::pair<std::size_t, ZORGlbAccessorKind>> _Accessors;
  std::vector<ZORGlbPrimitive> _Primitives;
  std::vector<float> _Positions3D;
  std::vector<float> _Normals;
  std::vector<std::uint32_t> _Indices;

  std::vector<ZORGlbMaterial> _Materials;
  // These two maps find the material already made for a colour or a style; their values are places
  // in _Materials.
  std::map<std::pair<bool, std::array<float, 4>>, int> _ProductMaterials;
  std::map<std::pair<int, unsigned int>, int> _StyleMaterials;
  int _NoStyleMaterial = -1;
};

}  // namespace

// The writer lives only for this call, so its references to the arguments cannot outlast them.
void ZORHostWriteGlb(const ZORHostResults& iResults, const ZORHostProduct& iProduct, std::ostream& ioOut) {
  ZORGlbWriter(iResults, iProduct).Write(ioOut);
}
