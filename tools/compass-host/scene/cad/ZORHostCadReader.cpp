// The CAD readers: a file into an XCAF document, the document flattened into
// a scene (see ZORHostCadReader.h). OCCT's headers stay in this file and in
// the geometry's.
#include "scene/cad/ZORHostCadReader.h"

#include <IFSelect_ReturnStatus.hxx>
#include <IGESCAFControl_Reader.hxx>
#include <Interface_EntityIterator.hxx>
#include <Interface_InterfaceModel.hxx>
#include <Message.hxx>
#include <Message_Messenger.hxx>
#include <Message_ProgressRange.hxx>
#include <NCollection_DataMap.hxx>
#include <Quantity_ColorRGBA.hxx>
#include <RWGltf_CafReader.hxx>
#include <STEPCAFControl_ExternFile.hxx>
#include <STEPCAFControl_Reader.hxx>
#include <STEPControl_Reader.hxx>
#include <Standard_Failure.hxx>
#include <StepBasic_MeasureValueMember.hxx>
#include <StepBasic_MeasureWithUnit.hxx>
#include <StepBasic_ProductDefinition.hxx>
#include <StepRepr_CharacterizedDefinition.hxx>
#include <StepRepr_DescriptiveRepresentationItem.hxx>
#include <StepRepr_HArray1OfRepresentationItem.hxx>
#include <StepRepr_MeasureRepresentationItem.hxx>
#include <StepRepr_ProductDefinitionShape.hxx>
#include <StepRepr_PropertyDefinition.hxx>
#include <StepRepr_PropertyDefinitionRepresentation.hxx>
#include <StepRepr_Representation.hxx>
#include <StepRepr_RepresentedDefinition.hxx>
#include <StepRepr_ValueRepresentationItem.hxx>
#include <TColStd_HSequenceOfExtendedString.hxx>
#include <TCollection_AsciiString.hxx>
#include <TCollection_ExtendedString.hxx>
#include <TCollection_HAsciiString.hxx>
#include <TDF_Tool.hxx>
#include <TDataStd_Name.hxx>
#include <TDocStd_Document.hxx>
#include <TopExp_Explorer.hxx>
#include <TransferBRep.hxx>
#include <Transfer_TransientProcess.hxx>
#include <XCAFDoc_ColorTool.hxx>
#include <XCAFDoc_DocumentTool.hxx>
#include <XCAFDoc_LayerTool.hxx>
#include <XCAFDoc_ShapeTool.hxx>
#include <XCAFDoc_VisMaterial.hxx>
#include <XCAFDoc_VisMaterialTool.hxx>
#include <XCAFPrs_DocumentExplorer.hxx>
#include <XSControl_TransferReader.hxx>
#include <XSControl_WorkSession.hxx>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <unordered_map>
#include <unordered_set>

#include "common/ZORHostInputError.h"
#include "scene/cad/ZORHostCadGeometry.h"

namespace {

// Measures the phases of a read when asked to.
class ZORHostPhaseClock {
 public:
  // With a null pointer Lap does nothing. The first lap is counted from the construction of the
  // clock.
  explicit ZORHostPhaseClock(ZORHostCadPhases* opPhases) : _pPhases(opPhases) {}
  // Adds the time since the last call to the phase.
  void Lap(double ZORHostCadPhases::*iPhase) {
    if (!_pPhases) return;
    auto now = std::chrono::steady_clock::now();
    // The time is added to what the phase already holds, so a caller who passes the same phases
    // for several reads gets their sum.
    _pPhases->*iPhase += std::chrono::duration<double>(now - _Last).count();
    _Last = now;
  }

 private:
  ZORHostCadPhases* _pPhases;
  std::chrono::steady_clock::time_point _Last = std::chrono::steady_clock::now();
};

// OCCT's name for a reference that has none of its own.
const char kGeneratedReferenceName[] = "=>[";
const char kUserDefinedAttributes[] = "user defined attributes";

std::string Utf8(const TCollection_ExtendedString& iText) {
  // Without a replacement character, the conversion gives UTF-8.
  return TCollection_AsciiString(iText).ToCString();
}

std::string Text(const Handle(TCollection_HAsciiString) & iText) {
  return iText.IsNull() ? std::string() : std::string(iText->ToCString());
}

// Gives an empty name for a null label, a label without a name and a name that OCCT generated for
// a reference, so that the caller can fall back to the next source of a name.
std::string NameOf(const TDF_Label& iLabel) {
  Handle(TDataStd_Name) pName;
  if (iLabel.IsNull() || !iLabel.FindAttribute(TDataStd_Name::GetID(), pName)) return "";
  std::string name = Utf8(pName->Get());
  return name.rfind(kGeneratedReferenceName, 0) == 0 ? "" : name;
}

// The entry is the label's path of tags, such as 0:1:1:2. It is the key of the attribute table:
// ReadAttributes writes under it and Flatten looks the product up by it, both on the same
// document.
std::string EntryOf(const TDF_Label& iLabel) {
  TCollection_AsciiString entry;
  TDF_Tool::Entry(iLabel, entry);
  return entry.ToCString();
}

// OCCT's messages go to the terminal by default; a reader writes nothing.
void SilenceMessages() {
  // The static makes this happen once per process, at the first read. It empties the default
  // messenger itself, so other users of OCCT in the process lose its output too.
  static const bool _Silenced = [] {
    Message::DefaultMessenger()->ChangePrinters().Clear();
    return true;
  }();
  (void)_Silenced;
}

// Values outside 0 to 1 are clamped before the rounding: 0.5 gives 128, 1.2 gives 255.
int Component(double iValue) { return static_cast<int>(std::lround(std::clamp(iValue, 0.0, 1.0) * 255.0)); }

// sRGB on 0 to 255 and the transparency, from OCCT's linear colour.
ZORHostColor SceneColor(const Quantity_ColorRGBA& iColor) {
  // Only the three colour components are converted to sRGB; alpha is linear in both. It is turned
  // into a transparency: alpha 1 gives 0, alpha 0.25 gives 191.
  NCollection_Vec3<float> srgb = Quantity_Color::Convert_LinearRGB_To_sRGB(iColor.GetRGB().Rgb());
  return ZORHostColor{Component(srgb.r()), Component(srgb.g()), Component(srgb.b()), Component(1.0 - iColor.Alpha())};
}

// Owns the document during a read and keeps its XCAF tools at hand. The format readers fill it,
// then ReadAttributes and Flatten query it.
class ZORHostCadDocument {
 public:
  // A document of its own, outside any application: OCCT's XCAF application
  // keeps every document it made until it is closed, and its presentation
  // driver table is never freed.
  ZORHostCadDocument() : _Document(new TDocStd_Document("BinXCAF")) {
    // Sets up the XCAF structure on the main label, which the application would otherwise do for a
    // new document. The tools fetched below live in that structure.
    XCAFDoc_DocumentTool::Set(_Document->Main(), false);
    _Shapes = XCAFDoc_DocumentTool::ShapeTool(_Document->Main());
    _Colors = XCAFDoc_DocumentTool::ColorTool(_Document->Main());
    _Layers = XCAFDoc_DocumentTool::LayerTool(_Document->Main());
    _Materials = XCAFDoc_DocumentTool::VisMaterialTool(_Document->Main());
  }
  // The geometry, when it was made, holds the document on.
  ~ZORHostCadDocument() { ZORForgetHostCadDocument(_Document); }
  ZORHostCadDocument(const ZORHostCadDocument&) = delete;
  ZORHostCadDocument& operator=(const ZORHostCadDocument&) = delete;

  const Handle(TDocStd_Document) & GetDocument() const { return _Document; }
  // The readers' transfer takes the document by a reference it may change.
  Handle(TDocStd_Document) & ChangeDocument() { return _Document; }
  const Handle(XCAFDoc_ShapeTool) & GetShapes() const { return _Shapes; }

  // The colour of a label: its surface or generic colour, else its visual
  // material's base colour (glTF).
  bool ColorOf(const TDF_Label& iLabel, Quantity_ColorRGBA& oColor) const {
    // The surface colour wins over the generic one, and a material is looked at only when the
    // label has neither. A colour given for curves alone is not used.
    if (_Colors->GetColor(iLabel, XCAFDoc_ColorSurf, oColor) || _Colors->GetColor(iLabel, XCAFDoc_ColorGen, oColor))
      return true;
    Handle(XCAFDoc_VisMaterial) pMaterial = _Materials->GetShapeMaterial(iLabel);
    if (pMaterial.IsNull()) return false;
    oColor = pMaterial->BaseColor();
    return true;
  }

  // Appends to what is there and skips layers already listed. Flatten calls it for the instance,
  // then the product: layers A and then A, B give A, B.
  void AddLayersOf(const TDF_Label& iLabel, std::vector<std::string>& ioLayers) const {
    Handle(TColStd_HSequenceOfExtendedString) pLayers = new TColStd_HSequenceOfExtendedString;
    if (!_Layers->GetLayers(iLabel, pLayers)) return;
    for (int index = 1; index <= pLayers->Length(); ++index) {
      std::string layer = Utf8(pLayers->Value(index));
      if (std::find(ioLayers.begin(), ioLayers.end(), layer) == ioLayers.end()) ioLayers.push_back(layer);
    }
  }

 private:
  Handle(TDocStd_Document) _Document;
  Handle(XCAFDoc_ShapeTool) _Shapes;
  Handle(XCAFDoc_ColorTool) _Colors;
  Handle(XCAFDoc_LayerTool) _Layers;
  Handle(XCAFDoc_VisMaterialTool) _Materials;
};

// The user-defined attributes of the products, by the entry of their label.
typedef std::unordered_map<std::string, std::vector<ZORHostCadAttribute>> ZORHostAttributeTable;

// Gives a descriptive item's text as it stands and a number without its unit. An item of another
// kind, or one whose value is missing, gives an empty string; its attribute is still listed by
// name.
std::string ItemValue(const Handle(StepRepr_RepresentationItem) & iItem) {
  if (Handle(StepRepr_DescriptiveRepresentationItem) pText =
          Handle(StepRepr_DescriptiveRepresentationItem)::DownCast(iItem))
    return Text(pText->Description());
  double number = 0;
  if (Handle(StepRepr_ValueRepresentationItem) pValue = Handle(StepRepr_ValueRepresentationItem)::DownCast(iItem)) {
    if (pValue->ValueComponentMember().IsNull()) return "";
    number = pValue->ValueComponentMember()->Real();
  } else if (Handle(StepRepr_MeasureRepresentationItem) pMeasure =
                 Handle(StepRepr_MeasureRepresentationItem)::DownCast(iItem)) {
    if (pMeasure->Measure().IsNull()) return "";
    number = pMeasure->Measure()->ValueComponent();
  } else {
    return "";
  }
  std::string text = TCollection_AsciiString(number).ToCString();
  return text;
}

// The product definition that a property describes, directly or through
// its shape.
Handle(StepBasic_ProductDefinition) DescribedProduct(const Handle(StepRepr_PropertyDefinition) & iProperty) {
  // The definition is a choice among several entity types, and each accessor gives null when
  // another type is held. The two tests therefore try the product first, then its shape.
  StepRepr_CharacterizedDefinition definition = iProperty->Definition();
  if (Handle(StepBasic_ProductDefinition) pProduct = definition.ProductDefinition()) return pProduct;
  // The shape's definition is again such a choice. If it describes something other than a product
  // definition the result is null, and ReadAttributes skips the property.
  if (Handle(StepRepr_ProductDefinitionShape) pShape = definition.ProductDefinitionShape())
    return pShape->Definition().ProductDefinition();
  return nullptr;
}

// Reads the "user defined attributes" properties of one STEP model, while
// its transfer process still ties each product definition to its shape.
void ReadAttributes(const Handle(XSControl_WorkSession) & iSession, const ZORHostCadDocument& iDocument,
                    ZORHostAttributeTable& ioTable) {
  // A session without a model or a transfer has no attributes to offer and is passed over without
  // an error.
  if (iSession.IsNull() || iSession->Model().IsNull() || iSession->TransferReader().IsNull()) return;
  Handle(Interface_InterfaceModel) pModel = iSession->Model();
  Handle(Transfer_TransientProcess) pProcess = iSession->TransferReader()->TransientProcess();
  if (pProcess.IsNull()) return;
  // The search starts from the entity that links a property to its representation, as this link
  // leads to both the product and the values. The model numbers its entities from 1.
  for (int index = 1; index <= pModel->NbEntities(); ++index) {
    Handle(StepRepr_PropertyDefinitionRepresentation) pRepresentation =
        Handle(StepRepr_PropertyDefinitionRepresentation)::DownCast(pModel->Value(index));
    if (pRepresentation.IsNull()) continue;
    Handle(StepRepr_PropertyDefinition) pProperty = pRepresentation->Definition().PropertyDefinition();
    // The name is compared without regard to case.
    if (pProperty.IsNull() || pProperty->Name().IsNull() ||
        !pProperty->Name()->IsSameString(new TCollection_HAsciiString(kUserDefinedAttributes), false))
      continue;
    Handle(StepBasic_ProductDefinition) pProduct = DescribedProduct(pProperty);
    Handle(StepRepr_Representation) pUsed = pRepresentation->UsedRepresentation();
    if (pProduct.IsNull() || pUsed.IsNull() || pUsed->Items().IsNull()) continue;
    // The transfer process maps the product definition to the shape made from it, and the document
    // then maps that shape to its label. A product that fails either step is skipped.
    TopoDS_Shape shape = TransferBRep::ShapeResult(pProcess, pProduct);
    TDF_Label label;
    if (shape.IsNull() || !iDocument.GetShapes()->FindShape(shape, label)) continue;
    // Several properties of one product add to the same list, so the test for repeated names below
    // covers them all and not just the current one.
    std::vector<ZORHostCadAttribute>& attributes = ioTable[EntryOf(label)];
    for (int item = 1; item <= pUsed->Items()->Length(); ++item) {
      const Handle(StepRepr_RepresentationItem)& pItem = pUsed->Items()->Value(item);
      if (pItem.IsNull()) continue;
      std::string name = Text(pItem->Name());
      // A name given twice keeps its first value.
      if (name.empty() || std::any_of(attributes.begin(), attributes.end(),
                                      [&](const ZORHostCadAttribute& iOther) { return iOther.Name == name; }))
        continue;
      attributes.push_back(ZORHostCadAttribute{name, ItemValue(pItem)});
    }
  }
}

const char* FormatName(ZORHostCadFormat iFormat) {
  switch (iFormat) {
    case ZORHostCadFormat::Step:
      return "STEP";
    case ZORHostCadFormat::Iges:
      return "IGES";
    case ZORHostCadFormat::Gltf:
      return "glTF";
  }
  return "CAD";
}

// Works in a fixed order: parse, transfer, check the external files, then read attributes. The
// list of files and the attributes are filled only once every external file has proved readable.
void ReadStep(const std::string& iPath, const std::string& iFileName, ZORHostCadDocument& ioDocument,
              ZORHostAttributeTable& oAttributes, std::vector<std::string>& oFiles, ZORHostPhaseClock& ioClock) {
  STEPCAFControl_Reader reader;
  // The modes decide what the transfer carries into the document, so they are set before it runs.
  reader.SetColorMode(true);
  reader.SetNameMode(true);
  reader.SetLayerMode(true);
  reader.SetPropsMode(true);
  if (reader.ReadFile(iPath.c_str()) != IFSelect_RetDone)
    throw ZORHostInputError(iFileName, "cannot read the product: not a STEP file, or a broken one");
  ioClock.Lap(&ZORHostCadPhases::Parse);
  // Separates a file that was parsed but has nothing to transfer from one whose transfer fails, so
  // that each gets its own message.
  if (reader.NbRootsForTransfer() == 0)
    throw ZORHostInputError(iFileName, "cannot read the product: the STEP file holds no product");
  if (!reader.Transfer(ioDocument.ChangeDocument()))
    throw ZORHostInputError(iFileName, "cannot read the product: the STEP file gives no shape");
  // The external files, by name, so that a fault names the first in order.
  std::map<std::string, Handle(STEPCAFControl_ExternFile)> externals;
  for (NCollection_DataMap<TCollection_AsciiString, Handle(STEPCAFControl_ExternFile)>::Iterator external(
           reader.ExternFiles());
       external.More(); external.Next())
    externals.emplace(external.Key().ToCString(), external.Value());
  // The external files are checked on their own, each for being both loaded and transferred; one
  // failure rejects the whole product rather than leaving a part of it out.
  for (const auto& [name, pExternal] : externals)
    if (pExternal->GetLoadStatus() != IFSelect_RetDone || !pExternal->GetTransferStatus()) {
      std::filesystem::path where = std::filesystem::path(iPath).parent_path() / name;
      std::error_code error;
      // The lookup only chooses the wording of the message. With the error code it does not throw,
      // and a path that cannot be examined is reported as no such file.
      bool exists = std::filesystem::exists(where, error);
      throw ZORHostInputError(iFileName, "cannot read the external file \"" + name + "\" that the product refers to (" +
                                             (exists ? "not a STEP file, or a broken one" : "no such file") + ")");
    }
  // These paths follow the name as the caller gave it, not the absolute path: for "models/a.stp"
  // an external file "b.stp" is listed as "models/b.stp".
  for (const auto& external : externals)
    oFiles.push_back((std::filesystem::path(iFileName).parent_path() / external.first).string());
  ioClock.Lap(&ZORHostCadPhases::Transfer);
  // This must happen while the reader is alive, as the session with its model and transfer process
  // comes from it.
  ReadAttributes(reader.ChangeReader().WS(), ioDocument, oAttributes);
  // The external files come after the main one, in order of name. As the first value of an
  // attribute is kept, the main file's value wins where both describe the same product.
  for (const auto& external : externals) ReadAttributes(external.second->GetWS(), ioDocument, oAttributes);
  ioClock.Lap(&ZORHostCadPhases::Attributes);
}

// Gives neither attributes nor further files. Parsing and transfer are not timed apart: the caller
// laps the clock once for both.
void ReadIges(const std::string& iPath, const std::string& iFileName, ZORHostCadDocument& ioDocument) {
  IGESCAFControl_Reader reader;
  reader.SetColorMode(true);
  reader.SetNameMode(true);
  reader.SetLayerMode(true);
  if (reader.ReadFile(iPath.c_str()) != IFSelect_RetDone)
    throw ZORHostInputError(iFileName, "cannot read the product: not an IGES file, or a broken one");
  if (!reader.Transfer(ioDocument.ChangeDocument()))
    throw ZORHostInputError(iFileName, "cannot read the product: the IGES file gives no shape");
}

void ReadGltf(const std::string& iPath, const std::string& iFileName, ZORHostCadDocument& ioDocument,
              std::vector<std::string>& oFiles) {
  RWGltf_CafReader reader;
  // The reader fills the document it is given here, so this comes before Perform.
  reader.SetDocument(ioDocument.GetDocument());
  // Into the frame of the other formats: millimetres, Z up.
  reader.SetSystemLengthUnit(0.001);
  // A glTF point 2 m up, (0, 2, 0), arrives as (0, 0, 2000). ZORHostCadGeometry later turns it
  // back into (0, 2, 0), with the same code as for STEP and IGES.
  reader.SetSystemCoordinateSystem(RWMesh_CoordinateSystem_Zup);
  reader.SetParallel(false);
  if (!reader.Perform(TCollection_AsciiString(iPath.c_str()), Message_ProgressRange()))
    throw ZORHostInputError(iFileName, "cannot read the product: not a glTF file, or a broken one");
  // The reader names the buffers and images it opened by their full paths.
  const NCollection_IndexedMap<TCollection_AsciiString>& files = reader.ExternalFiles();
  for (int index = 1; index <= files.Extent(); ++index) oFiles.push_back(files.FindKey(index).ToCString());
}

// One face is enough. A shape made of curves or points alone counts as having no geometry, and its
// object is not given a representation.
bool HasGeometry(const TopoDS_Shape& iShape) { return !iShape.IsNull() && TopExp_Explorer(iShape, TopAbs_FACE).More(); }

// The document flattened: one object per node of the explorer, which walks
// every instance path depth first.
ZORHostProduct Flatten(const ZORHostCadDocument& iDocument, const ZORHostAttributeTable& iAttributes,
                       const std::string& iSceneName) {
  // What the geometry needs of each object. The nodes run parallel to the scene's objects, so both
  // lists must grow together; they are handed over after the walk, when the object count is known.
  struct Node {
    TDF_Label Prototype;
    TopLoc_Location Location;
    bool HasColor = false;
    Quantity_ColorRGBA Color;
  };
  ZORHostProduct product;
  ZORHostScene& scene = product.Scene;
  scene.Name = iSceneName;
  std::vector<Node> nodes;
  // Open ancestors by depth: their positions in the objects.
  std::vector<std::size_t> ancestors;
  // The names given so far, and the last suffix of each name met again.
  std::unordered_set<std::string> taken;
  std::unordered_map<std::string, int> suffixes;
  // Without flags the explorer also stops at assemblies, not just at leaves. Parents come before
  // their children, which the ancestors list relies on.
  for (XCAFPrs_DocumentExplorer explorer(iDocument.GetDocument(), XCAFPrs_DocumentExplorerFlags_None); explorer.More();
       explorer.Next()) {
    const XCAFPrs_DocumentNode& current = explorer.Current();
    const std::size_t depth = static_cast<std::size_t>(explorer.CurrentDepth());
    // Drops the branches that are finished. After objects at depths 0, 1 and 2, one at depth 1
    // cuts the list to the root alone, which is then its parent.
    ancestors.resize(depth);
    const TDF_Label prototype = current.RefLabel;
    const TDF_Label instance = current.Label;

    // The references object, cad and node hold only until the lists grow again, so nothing else
    // may be added to them within this pass.
    ZORHostSceneObject& object = scene.Objects.emplace_back();
    ZORHostCadFacts& cad = object.Cad.emplace();
    cad.Path = current.Id.ToCString();
    cad.Product = NameOf(prototype);
    // The instance's own name comes first, then the product's, then a fixed one. When both labels
    // are the same there is no separate instance to ask.
    std::string name = instance != prototype ? NameOf(instance) : "";
    if (name.empty()) name = cad.Product;
    if (name.empty()) name = "Unnamed";
    object.Name = name;
    // Names must be unique because Parent and Children refer to objects by name. Three objects
    // named Bolt become Bolt, Bolt (2) and Bolt (3); if Bolt (2) was already taken by another, the
    // second becomes Bolt (3).
    if (!taken.insert(name).second) {
      // A suffixed name may be another's own: count on until one is free.
      int& suffix = suffixes.try_emplace(name, 1).first->second;
      do object.Name = name + " (" + std::to_string(++suffix) + ")";
      while (!taken.insert(object.Name).second);
    }

    Node& node = nodes.emplace_back();
    node.Prototype = prototype;
    // The explorer gives the location accumulated from the root down, so it is not multiplied by
    // the parent's.
    node.Location = current.Location;
    // The instance's colour wins, and the product is asked only when the instance has none, so its
    // colour cannot overwrite the other. A parent assembly's colour is not handed down.
    node.HasColor =
        (instance != prototype && iDocument.ColorOf(instance, node.Color)) || iDocument.ColorOf(prototype, node.Color);
    cad.HasColor = node.HasColor;
    if (node.HasColor) cad.Color = SceneColor(node.Color);
    if (instance != prototype) iDocument.AddLayersOf(instance, cad.Layers);
    iDocument.AddLayersOf(prototype, cad.Layers);
    // The attributes belong to the product, so each of its instances gets the same list.
    auto attributes = iAttributes.find(EntryOf(prototype));
    if (attributes != iAttributes.end()) cad.Attributes = attributes->second;

    // An assembly's shape contains the faces of its components. Showing it as well would draw
    // these faces twice, so only products that are not assemblies get a representation.
    const bool isAssembly = XCAFDoc_ShapeTool::IsAssembly(prototype);
    if (!isAssembly && HasGeometry(XCAFDoc_ShapeTool::GetShape(prototype))) {
      object.Visu = ZORHostVisuKind::BagRep;
      object.Compass3D = true;
    }
    // The parent's name is final by now, suffix included, as the parent was handled earlier in the
    // walk.
    if (!ancestors.empty()) {
      ZORHostSceneObject& parent = scene.Objects[ancestors.back()];
      parent.Children.push_back(object.Name);
      object.Parent = parent.Name;
    }
    // Positions stay valid when the list of objects grows, where pointers would not.
    ancestors.push_back(scene.Objects.size() - 1);
  }
  // A second pass, as an object's children are known only after the walk. An object without a
  // parent is a product even when it has no children, so a file with a single part gives one
  // product.
  for (ZORHostSceneObject& object : scene.Objects)
    object.Kind = object.Parent.empty()     ? ZORHostObjectKind::Product
                  : object.Children.empty() ? ZORHostObjectKind::Part
                                            : ZORHostObjectKind::Assembly;

  // The geometry takes its own handle on the document, which keeps the shapes and colours readable
  // after the reader's document object is gone.
  auto pGeometry = std::make_shared<ZORHostCadGeometry>(iDocument.GetDocument(), scene.Objects.size());
  for (std::size_t position = 0; position < nodes.size(); ++position)
    if (scene.Objects[position].IsDisplayed())
      pGeometry->SetShape(position, nodes[position].Prototype, nodes[position].Location, nodes[position].HasColor,
                          nodes[position].Color);
  product.Geometry = pGeometry;
  return product;
}

}  // namespace

// Checks the file, lets the reader of the format fill a document, then flattens it. opPhases may
// be null when no timing is wanted.
ZORHostProduct ZORReadHostCadFile(const std::string& iFileName, ZORHostCadFormat iFormat, ZORHostCadPhases* opPhases) {
  std::error_code error;
  // Asked first because on some platforms a directory can be opened as a stream and would pass the
  // next test. A path that cannot be examined gives false here and is left to that test.
  if (std::filesystem::is_directory(iFileName, error))
    throw ZORHostInputError(iFileName, "cannot read the product: it is a directory");
  {
    // Opened only to report the system's own reason for a failure, which the CAD readers do not
    // give; the block closes it before they open the file themselves.
    std::ifstream input(iFileName, std::ios::binary);
    if (!input) throw ZORHostInputError(iFileName, std::string("cannot open the product: ") + std::strerror(errno));
  }
  SilenceMessages();
  // External references are looked for beside the file, which OCCT finds
  // only from its full path.
  std::string path = std::filesystem::absolute(iFileName, error).string();
  ZORHostPhaseClock clock(opPhases);
  // Declared outside the try block because Flatten still needs it after the readers are done.
  ZORHostCadDocument document;
  ZORHostAttributeTable attributes;
  std::vector<std::string> files;
  try {
    switch (iFormat) {
      case ZORHostCadFormat::Step:
        // ReadStep laps the clock itself, once per phase; for the other two formats parsing and
        // transfer are booked together as Transfer.
        ReadStep(path, iFileName, document, attributes, files, clock);
        break;
      case ZORHostCadFormat::Iges:
        ReadIges(path, iFileName, document);
        clock.Lap(&ZORHostCadPhases::Transfer);
        break;
      case ZORHostCadFormat::Gltf:
        ReadGltf(path, iFileName, document, files);
        clock.Lap(&ZORHostCadPhases::Transfer);
        break;
    }
  } catch (const Standard_Failure& iFailure) {
    // OCCT's exceptions leave as input errors under the name the caller gave, so that callers need
    // not know its types.
    throw ZORHostInputError(iFileName, std::string("cannot read the product: the ") + FormatName(iFormat) +
                                           " reader failed: " + iFailure.GetMessageString());
  }
  // The scene takes the file's name without folder and extension: "parts/scooter.stp" gives
  // "scooter".
  std::string sceneName = std::filesystem::path(iFileName).stem().string();
  ZORHostProduct product = Flatten(document, attributes, sceneName);
  product.Files = std::move(files);
  clock.Lap(&ZORHostCadPhases::Flatten);
  // Tested after flattening, so that it covers all three formats: a reader can succeed and still
  // leave a document without any object.
  if (product.Scene.Objects.empty())
    throw ZORHostInputError(
        iFileName, std::string("cannot read the product: the ") + FormatName(iFormat) + " file holds no shape");
  return product;
}
