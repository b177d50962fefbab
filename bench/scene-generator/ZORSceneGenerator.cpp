// zor-scene-generator: writes a compass-host scene of a product with N parts
// on standard output, for timing the host on large products.
//
//   zor-scene-generator 100000 > product-100000.json
//   compass-host --json -o results.json product-100000.json
//
// The product: a root, assemblies of a hundred parts each, and N parts. Every
// object is displayed (a bag representation, the compass 3D navigation);
// every fourth part is ghosted, and each part takes one of three refinement
// colours, one BI colour or an openness colour. The selection holds one
// path per part, and the highlighted set every part: each step of the host
// works on N items.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {
constexpr long kPartsPerAssembly = 100;
const char* const kRefinementColors[] = {"Approved", "Under review", "Rejected"};

std::string PartName(long iIndex) { return "P" + std::to_string(iIndex); }
std::string AssemblyName(long iIndex) { return "A" + std::to_string(iIndex); }

std::string StyleOf(long iIndex) {
  switch (iIndex % 5) {
    case 3:
      return R"({"bi": "BI_Bought"})";
    case 4:
      return R"({"openness": "Shared"})";
    default:
      return std::string(R"({"refinement": ")") + kRefinementColors[iIndex % 5] + "\"}";
  }
}

void Write(const std::string& iText) { std::fwrite(iText.data(), 1, iText.size(), stdout); }
}  // namespace

int main(int iArgumentCount, char** iArguments) {
  char* pEnd = nullptr;
  const long nbParts = iArgumentCount == 2 ? std::strtol(iArguments[1], &pEnd, 10) : 0;
  if (iArgumentCount != 2 || *pEnd != '\0' || nbParts < 1 || nbParts > 10000000) {
    std::fprintf(stderr, "usage: zor-scene-generator N   (N parts, 1 to 10000000; the scene goes to stdout)\n");
    return 2;
  }
  const long nbAssemblies = (nbParts + kPartsPerAssembly - 1) / kPartsPerAssembly;

  Write("{\n  \"name\": \"Generated product of " + std::to_string(nbParts) + " parts\",\n");
  Write(R"(  "session": {"workshop": "Design", "workbench": "Assembly", "online": true},)"
        "\n");
  Write(R"(  "filter": {"interface": "ZORI3DGeoVisu", "classId": "ZORHostAssembly"},)"
        "\n");
  Write("  \"objects\": [\n");
  std::string line = R"(    {"name": "Product", "visu": "bag", "compass3D": true, "children": [)";
  for (long assembly = 0; assembly < nbAssemblies; ++assembly)
    line += (assembly ? ", \"" : "\"") + AssemblyName(assembly) + "\"";
  Write(line + "]},\n");
  for (long assembly = 0; assembly < nbAssemblies; ++assembly) {
    line = R"(    {"name": ")" + AssemblyName(assembly) + R"(", "visu": "bag", "compass3D": true, "children": [)";
    const long last = std::min(nbParts, (assembly + 1) * kPartsPerAssembly);
    for (long part = assembly * kPartsPerAssembly; part < last; ++part)
      line += (part % kPartsPerAssembly ? ", \"" : "\"") + PartName(part) + "\"";
    Write(line + "]},\n");
  }
  for (long part = 0; part < nbParts; ++part) {
    Write(R"(    {"name": ")" + PartName(part) + R"(", "visu": "bag", "compass3D": true)" +
          (part % 4 == 3 ? R"(, "ghosted": true)" : "") + R"(, "style": )" + StyleOf(part) + "}" +
          (part + 1 < nbParts ? ",\n" : "\n"));
  }
  Write("  ],\n");
  Write(R"(  "biColors": [{"key": "BI_Bought", "rgba": [70, 130, 180, 0]}],)"
        "\n");
  Write(R"(  "opennessContexts": [{"name": "Design_Assembly_PLMCompassOpennessContext",)"
        R"( "colors": [{"name": "Shared", "rgba": [60, 179, 113, 0]}]}],)"
        "\n");
  Write(R"(  "refinementColors": [{"name": "Approved", "rgba": [46, 139, 87, 0]},)"
        R"( {"name": "Under review", "rgba": [255, 215, 0, 0]}, {"name": "Rejected", "rgba": [220, 20, 60, 60]}],)"
        "\n");
  Write("  \"selection\": [\n");
  for (long part = 0; part < nbParts; ++part)
    Write(R"(    ["Product", ")" + AssemblyName(part / kPartsPerAssembly) + R"(", ")" + PartName(part) + "\"]" +
          (part + 1 < nbParts ? ",\n" : "\n"));
  Write("  ],\n  \"highlighted\": [");
  for (long part = 0; part < nbParts; ++part) Write((part ? ", \"" : "\"") + PartName(part) + "\"");
  Write("]\n}\n");
  return std::fflush(stdout) == 0 ? 0 : 1;
}
