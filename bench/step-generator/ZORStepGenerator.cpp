// zor-step-generator: writes a STEP AP214 product with OCCT's XCAF writer,
// for timing compass-host on large CAD products and for making small test
// products.
//
//   zor-step-generator 10000 product-10000.stp      # 10000 part instances
//   zor-step-generator --demo demo.stp              # the small product of the CAD tests
//
// A product of N instances: a root "Product", assemblies "A0", "A1", ... of
// a hundred instances each, placed side by side, and ten box parts "P0" to
// "P9" that the instances place in turn (so XCAF shares each part between
// many instances, as a real product shares its standard parts). Each part
// has a colour (one of five), a layer ("L0" to "L2") and two user-defined
// attributes, "Maturity" (Released, In Work, Obsolete) and "Material".
//
// The demo product: "Demo" holds two instances of the sub-assembly "Frame"
// (each with three instances of "Bolt", the instances named "Bolt"), a
// "Säge" (a name outside ASCII), a "Glass" of a half-transparent colour on
// the layers "Glazing" and "Fragile", and an instance "Spare" of a product
// without shape.
//
// OCCT's writer cannot write user-defined attributes: they are added to the
// written text, one PROPERTY_DEFINITION 'user defined attributes' per part's
// PRODUCT_DEFINITION, with a DESCRIPTIVE_REPRESENTATION_ITEM per attribute.
// Locations are given to components only: a located top shape loses its
// name and colour in OCCT's writer.
#include <BRepPrimAPI_MakeBox.hxx>
#include <IFSelect_ReturnStatus.hxx>
#include <Interface_Static.hxx>
#include <Message.hxx>
#include <Message_Messenger.hxx>
#include <Quantity_ColorRGBA.hxx>
#include <STEPCAFControl_Writer.hxx>
#include <STEPControl_StepModelType.hxx>
#include <TDataStd_Name.hxx>
#include <TDocStd_Document.hxx>
#include <XCAFDoc_ColorTool.hxx>
#include <XCAFDoc_DocumentTool.hxx>
#include <XCAFDoc_LayerTool.hxx>
#include <XCAFDoc_ShapeTool.hxx>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

const long kInstancesPerAssembly = 100;
const int kPartCount = 10;
const char* const kMaturities[] = {"Released", "In Work", "Obsolete"};
const char* const kMaterials[] = {"Steel", "Aluminium"};

struct ZORStepDocument {
  Handle(TDocStd_Document) Document;
  Handle(XCAFDoc_ShapeTool) Shapes;
  Handle(XCAFDoc_ColorTool) Colors;
  Handle(XCAFDoc_LayerTool) Layers;
  // The attributes to add, by product name.
  std::map<std::string, std::vector<std::pair<std::string, std::string>>> Attributes;

  ZORStepDocument() {
    Document = new TDocStd_Document("BinXCAF");
    XCAFDoc_DocumentTool::Set(Document->Main(), false);
    Shapes = XCAFDoc_DocumentTool::ShapeTool(Document->Main());
    Colors = XCAFDoc_DocumentTool::ColorTool(Document->Main());
    Layers = XCAFDoc_DocumentTool::LayerTool(Document->Main());
  }

  TDF_Label Part(const std::string& iName, double iSize) {
    TDF_Label label = Shapes->AddShape(BRepPrimAPI_MakeBox(iSize, iSize / 2, iSize / 4).Shape(), false);
    TDataStd_Name::Set(label, TCollection_ExtendedString(iName.c_str(), true));
    return label;
  }
  TDF_Label Assembly(const std::string& iName) {
    TDF_Label label = Shapes->NewShape();
    TDataStd_Name::Set(label, TCollection_ExtendedString(iName.c_str(), true));
    return label;
  }
  TDF_Label Place(const TDF_Label& iAssembly, const TDF_Label& iPart, double iX, double iY, const char* iName) {
    gp_Trsf move;
    move.SetTranslation(gp_Vec(iX, iY, 0));
    TDF_Label instance = Shapes->AddComponent(iAssembly, iPart, TopLoc_Location(move));
    if (iName) TDataStd_Name::Set(instance, TCollection_ExtendedString(iName, true));
    return instance;
  }
};

// The text of a STEP string: ' doubled.
std::string StepString(const std::string& iText) {
  std::string text;
  for (char character : iText) text += character == '\'' ? std::string("''") : std::string(1, character);
  return "'" + text + "'";
}

// Adds the attributes of each product to the written text.
std::string WithAttributes(const std::string& iText, const ZORStepDocument& iDocument) {
  std::map<long, std::string> products;
  std::map<long, long> formations, definitions;
  long last = 0;
  const std::regex entity(R"(#(\d+)\s*=\s*([A-Z_]+)\s*\(([^;]*))");
  for (std::sregex_iterator match(iText.begin(), iText.end(), entity), end; match != end; ++match) {
    long id = std::stol((*match)[1]);
    last = std::max(last, id);
    std::string type = (*match)[2];
    std::string arguments = (*match)[3];
    std::smatch part;
    if (type == "PRODUCT" && std::regex_search(arguments, part, std::regex(R"(^'((?:[^']|'')*)')")))
      products[id] = part[1];
    else if (type.rfind("PRODUCT_DEFINITION_FORMATION", 0) == 0 &&
             std::regex_search(arguments, part, std::regex(R"(#(\d+)\s*\)?\s*$)")))
      formations[id] = std::stol(part[1]);
    else if (type == "PRODUCT_DEFINITION" &&
             std::regex_search(arguments, part, std::regex(R"(^'[^']*'\s*,\s*'[^']*'\s*,\s*#(\d+))")))
      definitions[id] = std::stol(part[1]);
  }
  std::ostringstream added;
  for (const auto& [definition, formation] : definitions) {
    auto product = formations.count(formation) ? products.find(formations.at(formation)) : products.end();
    if (product == products.end()) continue;
    auto attributes = iDocument.Attributes.find(product->second);
    if (attributes == iDocument.Attributes.end()) continue;
    long context = ++last;
    added << "#" << context << " = REPRESENTATION_CONTEXT('','');\n";
    std::string items;
    for (const auto& [name, value] : attributes->second) {
      long item = ++last;
      added << "#" << item << " = DESCRIPTIVE_REPRESENTATION_ITEM(" << StepString(name) << "," << StepString(value)
            << ");\n";
      items += (items.empty() ? "#" : ",#") + std::to_string(item);
    }
    long representation = ++last, property = ++last;
    added << "#" << representation << " = REPRESENTATION('',(" << items << "),#" << context << ");\n";
    added << "#" << property << " = PROPERTY_DEFINITION('user defined attributes','',#" << definition << ");\n";
    added << "#" << ++last << " = PROPERTY_DEFINITION_REPRESENTATION(#" << property << ",#" << representation << ");\n";
  }
  std::string text = iText;
  std::size_t end = text.rfind("ENDSEC;");
  if (end != std::string::npos) text.insert(end, added.str());
  return text;
}

void Generate(long iInstances, ZORStepDocument& ioDocument) {
  const Quantity_ColorRGBA colors[] = {
      Quantity_ColorRGBA(0.8f, 0.1f, 0.1f, 1.0f), Quantity_ColorRGBA(0.1f, 0.6f, 0.2f, 1.0f),
      Quantity_ColorRGBA(0.1f, 0.2f, 0.8f, 1.0f), Quantity_ColorRGBA(0.9f, 0.7f, 0.1f, 1.0f),
      Quantity_ColorRGBA(0.5f, 0.5f, 0.5f, 1.0f)};
  std::vector<TDF_Label> parts;
  for (int part = 0; part < kPartCount; ++part) {
    std::string name = "P" + std::to_string(part);
    TDF_Label label = ioDocument.Part(name, 10.0 + part);
    ioDocument.Colors->SetColor(label, colors[part % 5], XCAFDoc_ColorSurf);
    ioDocument.Layers->SetLayer(label, TCollection_ExtendedString(("L" + std::to_string(part % 3)).c_str()));
    ioDocument.Attributes[name] = {{"Maturity", kMaturities[part % 3]}, {"Material", kMaterials[part % 2]}};
    parts.push_back(label);
  }
  TDF_Label root = ioDocument.Assembly("Product");
  const long assemblies = (iInstances + kInstancesPerAssembly - 1) / kInstancesPerAssembly;
  for (long assembly = 0; assembly < assemblies; ++assembly) {
    TDF_Label label = ioDocument.Assembly("A" + std::to_string(assembly));
    const long count = std::min(kInstancesPerAssembly, iInstances - assembly * kInstancesPerAssembly);
    for (long instance = 0; instance < count; ++instance)
      ioDocument.Place(label, parts[static_cast<std::size_t>(instance % kPartCount)], 30.0 * instance, 0, nullptr);
    ioDocument.Place(root, label, 0, 30.0 * assembly, nullptr);
  }
}

void GenerateDemo(ZORStepDocument& ioDocument) {
  TDF_Label bolt = ioDocument.Part("Bolt", 4);
  ioDocument.Colors->SetColor(bolt, Quantity_ColorRGBA(Quantity_Color(0.2, 0.2, 0.8, Quantity_TOC_sRGB), 1.0f),
                              XCAFDoc_ColorSurf);
  ioDocument.Layers->SetLayer(bolt, "Fasteners");
  ioDocument.Attributes["Bolt"] = {{"Maturity", "Released"}, {"Material", "Steel"}};
  TDF_Label saw = ioDocument.Part("S\xC3\xA4ge", 20);
  ioDocument.Attributes["S\xC3\xA4ge"] = {{"Maturity", "In Work"}, {"Note", "it's sharp"}};
  TDF_Label glass = ioDocument.Part("Glass", 15);
  ioDocument.Colors->SetColor(glass, Quantity_ColorRGBA(Quantity_Color(0.6, 0.8, 1.0, Quantity_TOC_sRGB), 0.5f),
                              XCAFDoc_ColorSurf);
  ioDocument.Layers->SetLayer(glass, "Glazing");
  ioDocument.Layers->SetLayer(glass, "Fragile");
  TDF_Label frame = ioDocument.Assembly("Frame");
  for (int index = 0; index < 3; ++index) ioDocument.Place(frame, bolt, 10.0 * index, 0, "Bolt");
  TDF_Label spare = ioDocument.Assembly("Spare part");
  TDF_Label demo = ioDocument.Assembly("Demo");
  ioDocument.Place(demo, frame, 0, 0, "Frame left");
  ioDocument.Place(demo, frame, 0, 40, "Frame right");
  ioDocument.Place(demo, saw, 60, 0, nullptr);
  ioDocument.Place(demo, glass, 60, 40, nullptr);
  ioDocument.Place(demo, spare, 0, 80, "Spare");
}

}  // namespace

int main(int iArgumentCount, char** iArguments) {
  const bool demo = iArgumentCount == 3 && std::string(iArguments[1]) == "--demo";
  char* pEnd = nullptr;
  const long instances = !demo && iArgumentCount == 3 ? std::strtol(iArguments[1], &pEnd, 10) : 0;
  if (!demo && (iArgumentCount != 3 || *pEnd != '\0' || instances < 1 || instances > 1000000)) {
    std::fprintf(stderr, "usage: zor-step-generator N FILE | --demo FILE   (N instances, 1 to 1000000)\n");
    return 2;
  }
  Message::DefaultMessenger()->ChangePrinters().Clear();
  ZORStepDocument document;
  if (demo)
    GenerateDemo(document);
  else
    Generate(instances, document);
  document.Shapes->UpdateAssemblies();

  const std::string file = iArguments[2];
  STEPCAFControl_Writer writer;
  writer.SetColorMode(true);
  writer.SetNameMode(true);
  writer.SetLayerMode(true);
  Interface_Static::SetCVal("write.step.schema", "AP214IS");
  if (!writer.Transfer(document.Document, STEPControl_AsIs) || writer.Write(file.c_str()) != IFSelect_RetDone) {
    std::fprintf(stderr, "zor-step-generator: cannot write %s\n", file.c_str());
    return 1;
  }
  std::ifstream input(file, std::ios::binary);
  std::stringstream text;
  text << input.rdbuf();
  std::ofstream output(file, std::ios::binary | std::ios::trunc);
  output << WithAttributes(text.str(), document);
  return output.flush() ? 0 : 1;
}
