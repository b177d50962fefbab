// zor-cad-bench: times compass-host's CAD reader on one STEP product, phase
// by phase, for scripts/bench.sh:
//
//   zor-cad-bench product-10000.stp
//   parse 0.41 transfer 11.9 attributes 0.02 flatten 0.05 floor 0.01 tessellate 0.9 objects 10102 triangles 121200
//
// parse and transfer are OCCT's (the STEP file into the XCAF document),
// attributes the user-defined attributes read from the STEP model, flatten
// the host's walk that makes one scene object per instance path, floor the
// walk of OCCT's document explorer alone over the same document (the
// unavoidable part of flattening), tessellate the meshes of every displayed
// object made and handed out once. Seconds, of a second read: the product is
// read once first and dropped, so that the measured read runs in a heap
// that other work has used.
#include <STEPCAFControl_Reader.hxx>
#include <TDocStd_Document.hxx>
#include <XCAFDoc_DocumentTool.hxx>
#include <XCAFPrs_DocumentExplorer.hxx>
#include <chrono>
#include <cstdio>
#include <string>

#include "scene/cad/ZORHostCadReader.h"

namespace {

double Since(std::chrono::steady_clock::time_point iStart) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - iStart).count();
}

// The explorer's walk alone: every node visited, its id and location read.
double ExplorerFloor(const std::string& iFile, std::size_t& oNodes) {
  Handle(TDocStd_Document) pDocument = new TDocStd_Document("BinXCAF");
  XCAFDoc_DocumentTool::Set(pDocument->Main(), false);
  STEPCAFControl_Reader reader;
  reader.ReadFile(iFile.c_str());
  reader.Transfer(pDocument);
  auto start = std::chrono::steady_clock::now();
  std::size_t size = 0;
  for (XCAFPrs_DocumentExplorer explorer(pDocument, XCAFPrs_DocumentExplorerFlags_None); explorer.More();
       explorer.Next()) {
    size += explorer.Current().Id.Length() + (explorer.Current().Location.IsIdentity() ? 0 : 1);
    ++oNodes;
  }
  double seconds = Since(start);
  return size > 0 ? seconds : -1;
}

}  // namespace

int main(int iArgumentCount, char** iArguments) {
  if (iArgumentCount != 2) {
    std::fprintf(stderr, "usage: zor-cad-bench PRODUCT.stp\n");
    return 2;
  }
  const std::string file = iArguments[1];
  try {
    ZORReadHostCadFile(file, ZORHostCadFormat::Step);
    ZORHostCadPhases phases;
    ZORHostProduct product = ZORReadHostCadFile(file, ZORHostCadFormat::Step, &phases);
    auto start = std::chrono::steady_clock::now();
    std::size_t triangles = 0;
    for (std::size_t object = 0; object < product.Scene.Objects.size(); ++object)
      product.Geometry->ForEachMesh(static_cast<int>(object),
                                    [&](const ZORHostMesh& iMesh) { triangles += iMesh.Indices.size() / 3; });
    double tessellate = Since(start);
    std::size_t nodes = 0;
    double floor = ExplorerFloor(file, nodes);
    if (nodes != product.Scene.Objects.size() || triangles == 0) {
      std::fprintf(stderr, "zor-cad-bench: %zu objects, %zu explorer nodes, %zu triangles\n",
                   product.Scene.Objects.size(), nodes, triangles);
      return 1;
    }
    std::printf(
        "parse %.4f transfer %.4f attributes %.4f flatten %.4f floor %.4f tessellate %.4f objects %zu "
        "triangles %zu\n",
        phases.Parse, phases.Transfer, phases.Attributes, phases.Flatten, floor, tessellate,
        product.Scene.Objects.size(), triangles);
  } catch (const std::exception& iError) {
    std::fprintf(stderr, "zor-cad-bench: %s\n", iError.what());
    return 1;
  }
  return 0;
}
