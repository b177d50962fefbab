// The choice of the product's source (see ZORHostProductSource.h).
#include "scene/ZORHostProductSource.h"

#include <algorithm>
#include <cctype>
#include <fstream>

#include "common/ZORHostInputError.h"
#include "scene/builtin/ZORHostBuiltInScene.h"
#include "scene/json/ZORHostSceneReader.h"
#include "scene/rules/ZORHostRules.h"
#include "scene/rules/ZORHostRulesReader.h"
#if ZOR_HOST_CAD
#include "scene/cad/ZORHostCadReader.h"
#endif

// Turns a file name, a descriptor or nothing at all into a scene ready to run. The name picks the
// source: empty and "-" are settled first, then the extension decides the format, and the first
// bytes are read only when the extension is unknown. One reader fills the product, and the rules
// then change its scene in place. The files and the source name are recorded on the way for
// messages and results.
const char* const ZORHostStandardInputName = "<stdin>";

namespace {

// The array includes its terminating null, so the comparison uses sizeof less one, 13 characters.
const char kStepStart[] = "ISO-10303-21;";
const char kBinaryGltfStart[] = "glTF";

std::string LowerExtension(const std::string& iFileName) {
  std::size_t dot = iFileName.rfind('.');
  std::size_t slash = iFileName.rfind('/');
  // A dot before the last slash belongs to a directory: "v1.2/part" has no extension, while
  // "v1.2/Part.STP" gives "stp".
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
  std::string extension = iFileName.substr(dot + 1);
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char iByte) { return static_cast<char>(std::tolower(iByte)); });
  return extension;
}

// The format that the first bytes of the file show; JSON when they show none.
ZORHostProductFormat FormatByContent(const std::string& iFileName) {
  std::ifstream input(iFileName, std::ios::binary);
  std::string start(64, '\0');
  input.read(start.data(), static_cast<std::streamsize>(start.size()));
  // Cut to what was really read. A file that is short, empty or cannot be opened gives a shorter
  // or empty string, and the tests below then fall through to JSON.
  start.resize(static_cast<std::size_t>(std::max<std::streamsize>(input.gcount(), 0)));
  if (start.compare(0, 4, kBinaryGltfStart) == 0) return ZORHostProductFormat::Gltf;
  // A UTF-8 byte order mark and white space may precede the STEP marker: with the mark and "\r\n",
  // first goes from 3 to 5. The marker must end within the 64 bytes read, so at most 51 may come
  // before it.
  std::size_t first = start.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
  first = start.find_first_not_of(" \t\r\n", first);
  if (first != std::string::npos && start.compare(first, sizeof kStepStart - 1, kStepStart) == 0)
    return ZORHostProductFormat::Step;
  return ZORHostProductFormat::Json;
}

ZORHostProduct ReadCad(const std::string& iFileName, ZORHostProductFormat iFormat) {
#if ZOR_HOST_CAD
  switch (iFormat) {
    case ZORHostProductFormat::Iges:
      return ZORReadHostCadFile(iFileName, ZORHostCadFormat::Iges);
    case ZORHostProductFormat::Gltf:
      return ZORReadHostCadFile(iFileName, ZORHostCadFormat::Gltf);
    // STEP is what remains here, as the caller sends JSON elsewhere.
    default:
      return ZORReadHostCadFile(iFileName, ZORHostCadFormat::Step);
  }
#else
  (void)iFormat;
  throw ZORHostInputError(iFileName,
                          "cannot read the product: this compass-host was built without CAD readers "
                          "(ZOR_HOST_CAD off); it reads JSON scenes only");
#endif
}

}  // namespace

ZORHostProductFormat ZORHostProductFormatOf(const std::string& iFileName) {
  const std::string extension = LowerExtension(iFileName);
  if (extension == "json") return ZORHostProductFormat::Json;
  if (extension == "step" || extension == "stp") return ZORHostProductFormat::Step;
  if (extension == "iges" || extension == "igs") return ZORHostProductFormat::Iges;
  if (extension == "glb" || extension == "gltf") return ZORHostProductFormat::Gltf;
  // Reached only for an unknown extension; a known one wins whatever the file holds.
  return FormatByContent(iFileName);
}

bool ZORHostReadsCad() {
#if ZOR_HOST_CAD
  return true;
#else
  return false;
#endif
}

ZORHostProductInput ZORReadHostProduct(const std::string& iFileName, const std::string& iRulesFile, int iInput) {
  ZORHostProductInput input;
  bool cad = false;
  if (iFileName.empty()) {
    input.Product.Scene = ZORHostBuiltInScene();
    input.Source = ZORHostBuiltInSceneSource;
  } else if (iFileName == "-") {
    input.Product.Scene = ZORReadHostSceneDescriptor(iInput, ZORHostStandardInputName);
    input.Source = ZORHostStandardInputName;
    input.Files.push_back({iFileName, "the scene"});
  } else {
    ZORHostProductFormat format = ZORHostProductFormatOf(iFileName);
    cad = format != ZORHostProductFormat::Json;
    // A JSON scene names no further files, so the loop below adds none for it.
    input.Product = cad ? ReadCad(iFileName, format) : ZORHostProduct{ZORReadHostSceneFile(iFileName), nullptr, {}};
    input.Source = iFileName;
    input.Files.push_back({iFileName, cad ? "the product" : "the scene"});
    for (const std::string& file : input.Product.Files) input.Files.push_back({file, "a file of the product"});
  }
  if (!iRulesFile.empty()) input.Files.push_back({iRulesFile, "the rules"});
  // A scene without a rules file is returned as it was read, with no warnings.
  if (!cad && iRulesFile.empty()) return input;
  ZORHostRules rules = cad ? ZORHostDefaultRules() : ZORHostRules{};
  // The rules read so far are passed as the base: the defaults for a CAD product, an empty set for
  // a scene.
  if (!iRulesFile.empty()) rules = ZORReadHostRulesFile(iRulesFile, rules);
  input.Warnings = ZORApplyHostRules(rules, input.Product.Scene);
  return input;
}
