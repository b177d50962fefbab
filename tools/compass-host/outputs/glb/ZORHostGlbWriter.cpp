// The product as a glTF 2.0 binary (see ZORHostGlbWriter.h). The file is
// made in two steps: the meshes of every object are gathered first, their
// vertices, normals and indices each into one array of the binary chunk,
// and the materials of the variants are chosen; then the JSON chunk is
// written, followed by the binary chunk. The JSON chunk goes through the
// host's own JSON nodes, which make each node, mesh and accessor only when
// the text reaches it and give their memory back without asking for more
// (the host's out-of-memory path unwinds through them).
#include "outputs/glb/ZORHostGlbWriter.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "common/ZORHostJsonFormat.h"
#include "outputs/ZORHostOutputFile.h"
#include "outputs/glb/ZORHostGlbColors.h"
#include "scene/boxes/ZORHostBoxGeometry.h"

// The binary chunk is the machine's floats and integers as they are.
static_assert(std::endian::native == std::endian::little, "the glb's binary chunk is little-endian");

namespace {

typedef ZORHostJsonNode ZORNode;
typedef ZORHostJsonNode::Members ZORMembers;

const char kVariantsExtension[] = "KHR_materials_variants";
const std::uint32_t kGlbMagic = 0x46546C67;  // "glTF"
const std::uint32_t kGlbVersion = 2;
const std::uint32_t kJsonChunk = 0x4E4F534A;  // "JSON"
const std::uint32_t kBinaryChunk = 0x004E4942;  // "BIN\0"
const int kArrayBuffer = 34962;
const int kElementArrayBuffer = 34963;
const int kFloat = 5126;
const int kUnsignedInt = 5125;
// The JSON chunk on one line: it is read by programs, and its size counts
// where the file is embedded in a page.
const int kOneLine = std::numeric_limits<int>::max();

ZORNode Null() { return ZORNode(ZORHostJson(nullptr)); }
ZORNode Text(const std::string& iText) { return ZORNode(ZORHostJson(iText)); }
ZORNode OptionalText(bool iHas, const std::string& iText) { return iHas ? Text(iText) : Null(); }
template <typename Number>
ZORNode NumberNode(Number iNumber) {
  return ZORNode(ZORHostJson(iNumber));
}
ZORNode Flag(bool iFlag) { return ZORNode(ZORHostJson(iFlag)); }
ZORNode Floats(const float* iValues, std::size_t iCount) {
  std::vector<ZORNode> entries;
  for (std::size_t k = 0; k < iCount; ++k) entries.push_back(NumberNode(static_cast<double>(iValues[k])));
  return ZORNode::List(std::move(entries));
}
ZORNode Integers(const std::vector<int>& iValues) {
  std::vector<ZORNode> entries;
  for (int value : iValues) entries.push_back(NumberNode(value));
  return ZORNode::List(std::move(entries));
}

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
  std::size_t FirstVertex = 0;
  std::size_t VertexCount = 0;
  std::array<float, 3> Min{};
  std::array<float, 3> Max{};
  bool HasNormals = false;
  std::size_t FirstNormal = 0;
  std::size_t FirstIndex = 0;
  std::size_t IndexCount = 0;
  int Material = 0;
  int FirstAccessor = 0;
};

struct ZORGlbObject {
  std::size_t FirstPrimitive = 0;
  std::size_t PrimitiveCount = 0;
  int Mesh = -1;
  const ZORHostObjectResult* pResult = nullptr;
  // The material of each variant, for an object shown by the run.
  std::vector<int> VariantMaterials;
};

class ZORGlbWriter {
 public:
  ZORGlbWriter(const ZORHostResults& iResults, const ZORHostProduct& iProduct)
      : _Results(iResults), _Scene(iProduct.Scene), _pGeometry(iProduct.Geometry) {
    if (!_pGeometry) _pGeometry = std::make_shared<ZORHostBoxGeometry>(_Scene);
    if (ZORHostStepRan(_Results, "shading")) _Variants = _Results.ViewModes;
    for (const ZORHostStyleTable& table : _Results.StyleTables)
      for (const ZORHostStyleRow& row : table.Rows) _Rows.emplace(std::make_pair(table.ViewMode, row.Index), &row);
    for (const ZORHostObjectResult& object : _Results.Objects) _ResultOf.emplace(object.Name, &object);
    for (std::size_t position = 0; position < _Scene.Objects.size(); ++position)
      _Positions.emplace(_Scene.Objects[position].Name, static_cast<int>(position));
    Gather();
  }

  void Write(std::ostream& ioOut) const {
    std::ostringstream json;
    ZORHostWriteJson(Document(), json, kOneLine);
    std::string text = json.str();
    text.resize((text.size() + 3) / 4 * 4, ' ');
    std::uint64_t binary = BinaryLength();
    std::uint64_t padded = (binary + 3) / 4 * 4;
    std::uint64_t total = 12 + 8 + text.size() + (binary ? 8 + padded : 0);
    if (total > std::numeric_limits<std::uint32_t>::max())
      throw ZORHostOutputError("the glb would be " + std::to_string(total) + " bytes, past the format's 4 GiB");
    WriteWords(ioOut, {kGlbMagic, kGlbVersion, static_cast<std::uint32_t>(total)});
    WriteWords(ioOut, {static_cast<std::uint32_t>(text.size()), kJsonChunk});
    ioOut.write(text.data(), static_cast<std::streamsize>(text.size()));
    if (!binary) return;
    WriteWords(ioOut, {static_cast<std::uint32_t>(padded), kBinaryChunk});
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
      if (result != _ResultOf.end()) object.pResult = result->second;
      object.FirstPrimitive = _Primitives.size();
      _pGeometry->ForEachMesh(static_cast<int>(position), [&](const ZORHostMesh& iMesh) { AddMesh(position, iMesh); });
      object.PrimitiveCount = _Primitives.size() - object.FirstPrimitive;
      if (!object.PrimitiveCount) continue;
      object.Mesh = static_cast<int>(_MeshObjects.size());
      _MeshObjects.push_back(position);
      for (std::size_t k = object.FirstPrimitive; k < _Primitives.size(); ++k) {
        _Primitives[k].FirstAccessor = static_cast<int>(_Accessors.size());
        _Accessors.emplace_back(k, Positions);
        if (_Primitives[k].HasNormals) _Accessors.emplace_back(k, Normals);
        _Accessors.emplace_back(k, Indices);
      }
      if (!object.pResult || !object.pResult->Displayed) continue;
      for (int mode : _Variants) object.VariantMaterials.push_back(StyleMaterial(*object.pResult, mode));
    }
  }

  void AddMesh(std::size_t iPosition, const ZORHostMesh& iMesh) {
    const std::string& name = _Scene.Objects[iPosition].Name;
    std::size_t vertices = iMesh.Positions.size() / 3;
    if (iMesh.Positions.size() % 3 || iMesh.Indices.size() % 3 ||
        (!iMesh.Normals.empty() && iMesh.Normals.size() != iMesh.Positions.size()))
      throw std::logic_error("a mesh of \"" + name + "\" has arrays of sizes that do not fit together");
    for (std::uint32_t index : iMesh.Indices)
      if (index >= vertices) throw std::logic_error("a mesh of \"" + name + "\" has an index past its vertices");
    if (iMesh.Indices.empty()) return;

    ZORGlbPrimitive primitive;
    primitive.FirstVertex = _Positions3D.size() / 3;
    primitive.VertexCount = vertices;
    primitive.FirstIndex = _Indices.size();
    primitive.IndexCount = iMesh.Indices.size();
    primitive.Min.fill(std::numeric_limits<float>::max());
    primitive.Max.fill(std::numeric_limits<float>::lowest());
    for (std::size_t k = 0; k < iMesh.Positions.size(); ++k) {
      primitive.Min[k % 3] = std::min(primitive.Min[k % 3], iMesh.Positions[k]);
      primitive.Max[k % 3] = std::max(primitive.Max[k % 3], iMesh.Positions[k]);
    }
    _Positions3D.insert(_Positions3D.end(), iMesh.Positions.begin(), iMesh.Positions.end());
    _Indices.insert(_Indices.end(), iMesh.Indices.begin(), iMesh.Indices.end());
    primitive.HasNormals = AddNormals(iMesh.Normals);
    primitive.FirstNormal = primitive.HasNormals ? _Normals.size() / 3 - vertices : 0;
    primitive.Material = ProductMaterial(iMesh);
    _Primitives.push_back(primitive);
  }

  // Normals made of unit length again (a tessellator's are close to it);
  // a mesh with a normal that has no direction is written without normals.
  bool AddNormals(const std::vector<float>& iNormals) {
    if (iNormals.empty()) return false;
    std::size_t start = _Normals.size();
    for (std::size_t k = 0; k < iNormals.size(); k += 3) {
      double length = std::sqrt(static_cast<double>(iNormals[k]) * iNormals[k] +
                                static_cast<double>(iNormals[k + 1]) * iNormals[k + 1] +
                                static_cast<double>(iNormals[k + 2]) * iNormals[k + 2]);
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
    for (float& component : factor) component = std::isfinite(component) ? std::clamp(component, 0.0f, 1.0f) : 1.0f;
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
    int shown = -1;
    for (const ZORHostObjectViewStyle& style : iObject.Styles)
      if (style.ViewMode == iViewMode) shown = style.Shown3D;
    if (shown < 0) {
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

  ZORNode Document() const {
    ZORMembers members = {{"asset", ZORNode::Record({{"version", Text("2.0")}, {"generator", Text("compass-host")}})}};
    if (!_Variants.empty()) members.emplace_back("extensionsUsed", ZORNode::List({Text(kVariantsExtension)}));
    members.emplace_back("scene", NumberNode(0));
    members.emplace_back("scenes", ZORNode::List({SceneJson()}));
    members.emplace_back("nodes", ZORNode::Array(_Objects.size(), [this](std::size_t iEntry) { return NodeJson(iEntry); }));
    if (!_Primitives.empty()) {
      members.emplace_back("meshes", ZORNode::Array(_MeshObjects.size(), [this](std::size_t iEntry) {
                             return MeshJson(_MeshObjects[iEntry]);
                           }));
      members.emplace_back("materials", ZORNode::Array(_Materials.size(), [this](std::size_t iEntry) {
                             return MaterialJson(_Materials[iEntry]);
                           }));
      members.emplace_back("accessors", AccessorsJson());
      members.emplace_back("bufferViews", BufferViewsJson());
      members.emplace_back("buffers", ZORNode::List({ZORNode::Record({{"byteLength", NumberNode(BinaryLength())}})}));
    }
    if (!_Variants.empty()) {
      std::vector<ZORNode> variants;
      for (int mode : _Variants)
        variants.push_back(ZORNode::Record(
            {{"name", Text("View mode " + std::to_string(mode))},
             {"extras", ZORNode::Record({{"compass", ZORNode::Record({{"viewMode", NumberNode(mode)}})}})}}));
      members.emplace_back("extensions", ZORNode::Record({{kVariantsExtension, ZORNode::Record({{"variants", ZORNode::List(std::move(variants))}})}}));
    }
    members.emplace_back("extras", ZORNode::Record({{"compass", RootExtras()}}));
    return ZORNode::Record(std::move(members));
  }

  ZORNode SceneJson() const {
    ZORMembers members;
    if (!_Scene.Name.empty()) members.emplace_back("name", Text(_Scene.Name));
    std::vector<int> tops;
    for (std::size_t position = 0; position < _Scene.Objects.size(); ++position)
      if (_Scene.Objects[position].Parent.empty()) tops.push_back(static_cast<int>(position));
    if (!tops.empty()) members.emplace_back("nodes", Integers(tops));
    return ZORNode::Record(std::move(members));
  }

  ZORNode StyleRowJson(const ZORHostStyleRow& iRow) const {
    ZORNode rgba = iRow.HasMaterial ? ZORNode::List({NumberNode(iRow.Red), NumberNode(iRow.Green),
                                                     NumberNode(iRow.Blue), NumberNode(iRow.Transparency)})
                                    : Null();
    return ZORNode::Record({{"index", NumberNode(iRow.Index)},
                            {"group", Text(iRow.Group)},
                            {"name", OptionalText(!iRow.Name.empty(), iRow.Name)},
                            {"rgba", rgba},
                            {"edgeColor", Text(ZORHostHex(iRow.EdgeColor))}});
  }

  ZORNode RootExtras() const {
    return ZORNode::Record(
        {{"scene", ZORNode::Record({{"name", Text(_Results.SceneName)}, {"source", Text(_Results.SceneSource)}})},
         {"viewModes", Integers(_Variants)},
         {"styleTables", ZORNode::Array(_Results.StyleTables.size(), [this](std::size_t iEntry) {
            const ZORHostStyleTable& table = _Results.StyleTables[iEntry];
            return ZORNode::Record(
                {{"viewMode", NumberNode(table.ViewMode)},
                 {"styles", ZORNode::Array(table.Rows.size(), [this, &table](std::size_t iRow) {
                    return StyleRowJson(table.Rows[iRow]);
                  })}});
          })}});
  }

  // The names from the top object down to the object at iPosition.
  std::vector<std::string> PathOf(std::size_t iPosition) const {
    std::vector<std::string> path;
    for (int position = static_cast<int>(iPosition); position >= 0;) {
      const ZORHostSceneObject& object = _Scene.Objects[static_cast<std::size_t>(position)];
      path.push_back(object.Name);
      auto parent = object.Parent.empty() ? _Positions.end() : _Positions.find(object.Parent);
      position = parent == _Positions.end() || path.size() > _Scene.Objects.size() ? -1 : parent->second;
    }
    std::reverse(path.begin(), path.end());
    return path;
  }

  static ZORNode ViewStyleJson(const ZORHostObjectViewStyle& iStyle) {
    return ZORNode::Record({{"viewMode", NumberNode(iStyle.ViewMode)},
                            {"style", iStyle.Shown3D < 0 ? Null() : NumberNode(iStyle.Shown3D)},
                            {"requested", NumberNode(iStyle.Requested)},
                            {"missingStyle", Flag(iStyle.MissingStyle)},
                            {"via", OptionalText(!iStyle.Via.empty(), iStyle.Via)},
                            {"style2D", iStyle.Styled2D ? Text(ZORHostHex(iStyle.Color2D)) : Null()}});
  }

  ZORNode NodeExtras(std::size_t iPosition) const {
    const ZORHostSceneObject& object = _Scene.Objects[iPosition];
    const ZORGlbObject& glb = _Objects[iPosition];
    ZORMembers members = {{"object", Text(object.Name)},
                          {"kind", Text(ZORHostObjectKindName(object.Kind))},
                          {"displayed", Flag(glb.pResult && glb.pResult->Displayed)}};
    if (glb.Mesh >= 0) {
      std::vector<ZORNode> path;
      for (const std::string& name : PathOf(iPosition)) path.push_back(Text(name));
      members.emplace_back("path", ZORNode::List(std::move(path)));
      members.emplace_back("colour", glb.pResult ? Text(glb.pResult->StyleChoice) : Null());
      members.emplace_back("ghosted", Flag(object.Ghosted));
      std::vector<ZORNode> styles;
      if (glb.pResult)
        for (const ZORHostObjectViewStyle& style : glb.pResult->Styles) styles.push_back(ViewStyleJson(style));
      members.emplace_back("styles", ZORNode::List(std::move(styles)));
    }
    return ZORNode::Record({{"compass", ZORNode::Record(std::move(members))}});
  }

  ZORNode NodeJson(std::size_t iPosition) const {
    const ZORHostSceneObject& object = _Scene.Objects[iPosition];
    ZORMembers members = {{"name", Text(object.Name)}};
    std::vector<int> children;
    for (const std::string& child : object.Children) {
      auto found = _Positions.find(child);
      if (found != _Positions.end()) children.push_back(found->second);
    }
    if (!children.empty()) members.emplace_back("children", Integers(children));
    if (_Objects[iPosition].Mesh >= 0) members.emplace_back("mesh", NumberNode(_Objects[iPosition].Mesh));
    members.emplace_back("extras", NodeExtras(iPosition));
    return ZORNode::Record(std::move(members));
  }

  // The mappings of one primitive: each material with the variants that
  // put it on, a variant in one mapping only.
  ZORNode MappingsJson(const ZORGlbObject& iObject) const {
    std::vector<int> materials;
    std::vector<std::vector<int>> variants;
    for (std::size_t variant = 0; variant < iObject.VariantMaterials.size(); ++variant) {
      int material = iObject.VariantMaterials[variant];
      auto found = std::find(materials.begin(), materials.end(), material);
      if (found == materials.end()) {
        materials.push_back(material);
        variants.emplace_back();
        found = materials.end() - 1;
      }
      variants[static_cast<std::size_t>(found - materials.begin())].push_back(static_cast<int>(variant));
    }
    std::vector<ZORNode> mappings;
    for (std::size_t k = 0; k < materials.size(); ++k)
      mappings.push_back(ZORNode::Record({{"material", NumberNode(materials[k])}, {"variants", Integers(variants[k])}}));
    return ZORNode::Record({{kVariantsExtension, ZORNode::Record({{"mappings", ZORNode::List(std::move(mappings))}})}});
  }

  ZORNode MeshJson(std::size_t iPosition) const {
    const ZORGlbObject& object = _Objects[iPosition];
    std::vector<ZORNode> primitives;
    for (std::size_t k = object.FirstPrimitive; k < object.FirstPrimitive + object.PrimitiveCount; ++k) {
      const ZORGlbPrimitive& primitive = _Primitives[k];
      ZORMembers attributes = {{"POSITION", NumberNode(primitive.FirstAccessor)}};
      if (primitive.HasNormals) attributes.emplace_back("NORMAL", NumberNode(primitive.FirstAccessor + 1));
      ZORMembers members = {{"attributes", ZORNode::Record(std::move(attributes))},
                            {"indices", NumberNode(primitive.FirstAccessor + (primitive.HasNormals ? 2 : 1))},
                            {"material", NumberNode(primitive.Material)}};
      if (!object.VariantMaterials.empty()) members.emplace_back("extensions", MappingsJson(object));
      primitives.push_back(ZORNode::Record(std::move(members)));
    }
    return ZORNode::Record({{"name", Text(_Scene.Objects[iPosition].Name)}, {"primitives", ZORNode::List(std::move(primitives))}});
  }

  ZORNode MaterialExtras(const ZORGlbMaterial& iMaterial) const {
    ZORMembers members;
    switch (iMaterial.What) {
      case ZORGlbMaterial::Product:
        members = {{"kind", Text("product")}, {"cadColour", Flag(iMaterial.CadColor)}};
        break;
      case ZORGlbMaterial::NoStyle:
        members = {{"kind", Text("none")}};
        break;
      case ZORGlbMaterial::Style: {
        const ZORHostStyleRow* pRow = iMaterial.pRow;
        members = {{"kind", Text("style")},
                   {"viewMode", NumberNode(iMaterial.ViewMode)},
                   {"index", NumberNode(iMaterial.Index)},
                   {"group", pRow ? Text(pRow->Group) : Null()},
                   {"name", OptionalText(pRow && !pRow->Name.empty(), pRow ? pRow->Name : std::string())},
                   {"rgba", pRow && pRow->HasMaterial ? ZORNode::List({NumberNode(pRow->Red), NumberNode(pRow->Green),
                                                                      NumberNode(pRow->Blue),
                                                                      NumberNode(pRow->Transparency)})
                                                      : Null()}};
        break;
      }
    }
    return ZORNode::Record({{"compass", ZORNode::Record(std::move(members))}});
  }

  ZORNode MaterialJson(const ZORGlbMaterial& iMaterial) const {
    ZORMembers members = {
        {"name", Text(iMaterial.Name)},
        {"pbrMetallicRoughness", ZORNode::Record({{"baseColorFactor", Floats(iMaterial.Factor.data(), 4)},
                                                  {"metallicFactor", NumberNode(0)}})}};
    if (iMaterial.Factor[3] < 1) members.emplace_back("alphaMode", Text("BLEND"));
    members.emplace_back("doubleSided", Flag(true));
    members.emplace_back("extras", MaterialExtras(iMaterial));
    return ZORNode::Record(std::move(members));
  }

  // The accessors of each primitive in turn: its positions, its normals
  // when it has them, its indices.
  ZORNode AccessorsJson() const {
    int normalView = _Normals.empty() ? -1 : 1;
    int indexView = _Normals.empty() ? 1 : 2;
    return ZORNode::Array(_Accessors.size(), [this, normalView, indexView](std::size_t iEntry) {
      const ZORGlbPrimitive& primitive = _Primitives[_Accessors[iEntry].first];
      switch (_Accessors[iEntry].second) {
        case Positions:
          return ZORNode::Record({{"bufferView", NumberNode(0)},
                                  {"byteOffset", NumberNode(primitive.FirstVertex * 12)},
                                  {"componentType", NumberNode(kFloat)},
                                  {"count", NumberNode(primitive.VertexCount)},
                                  {"type", Text("VEC3")},
                                  {"min", Floats(primitive.Min.data(), 3)},
                                  {"max", Floats(primitive.Max.data(), 3)}});
        case Normals:
          return ZORNode::Record({{"bufferView", NumberNode(normalView)},
                                  {"byteOffset", NumberNode(primitive.FirstNormal * 12)},
                                  {"componentType", NumberNode(kFloat)},
                                  {"count", NumberNode(primitive.VertexCount)},
                                  {"type", Text("VEC3")}});
        case Indices:
          break;
      }
      return ZORNode::Record({{"bufferView", NumberNode(indexView)},
                                  {"byteOffset", NumberNode(primitive.FirstIndex * 4)},
                                  {"componentType", NumberNode(kUnsignedInt)},
                                  {"count", NumberNode(primitive.IndexCount)},
                                  {"type", Text("SCALAR")}});
    });
  }

  ZORNode BufferViewsJson() const {
    auto view = [](std::uint64_t iOffset, std::uint64_t iLength, bool iVertices) {
      ZORMembers members = {{"buffer", NumberNode(0)}, {"byteOffset", NumberNode(iOffset)}, {"byteLength", NumberNode(iLength)}};
      if (iVertices) members.emplace_back("byteStride", NumberNode(12));
      members.emplace_back("target", NumberNode(iVertices ? kArrayBuffer : kElementArrayBuffer));
      return ZORNode::Record(std::move(members));
    };
    std::vector<ZORNode> views = {view(0, PositionBytes(), true)};
    if (!_Normals.empty()) views.push_back(view(PositionBytes(), NormalBytes(), true));
    views.push_back(view(PositionBytes() + NormalBytes(), IndexBytes(), false));
    return ZORNode::List(std::move(views));
  }

  const ZORHostResults& _Results;
  const ZORHostScene& _Scene;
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
  std::vector<std::pair<std::size_t, ZORGlbAccessorKind>> _Accessors;
  std::vector<ZORGlbPrimitive> _Primitives;
  std::vector<float> _Positions3D;
  std::vector<float> _Normals;
  std::vector<std::uint32_t> _Indices;

  std::vector<ZORGlbMaterial> _Materials;
  std::map<std::pair<bool, std::array<float, 4>>, int> _ProductMaterials;
  std::map<std::pair<int, unsigned int>, int> _StyleMaterials;
  int _NoStyleMaterial = -1;
};

}  // namespace

void ZORHostWriteGlb(const ZORHostResults& iResults, const ZORHostProduct& iProduct, std::ostream& ioOut) {
  ZORGlbWriter(iResults, iProduct).Write(ioOut);
}
