// The host's glb read back, validated and checked against the results (see
// ZORHostGlbDocument.h).
#include "support/ZORHostGlbDocument.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <sstream>

#include "outputs/glb/ZORHostGlbWriter.h"
#include "support/ZORHostProcess.h"

namespace {

// Splits a glb into its JSON and binary chunks, builds one from such chunks, and compares the
// colours in a parsed one with a separate JSON of results. The reader and the maker share one pair
// of little-endian word helpers, so they agree on the byte layout. The variant check takes an
// object's expected colour from the results, then follows node, mesh, primitive and material to
// the colour in the glb, and collects differences as text instead of stopping at the first. The
// validator run stands apart: it hands paths of files on disk to another process and reads one
// line back per path.
std::uint32_t WordAt(const std::string& iBytes, std::size_t iOffset) {
  std::uint32_t word = 0;
  // Going through unsigned char matters where char is signed: a byte 0xFF would otherwise widen to
  // a word with all its high bits set and spoil the result.
  for (int k = 3; k >= 0; --k) word = (word << 8) | static_cast<unsigned char>(iBytes[iOffset + static_cast<std::size_t>(k)]);
  return word;
}

// Appends the lowest byte first, the mirror of WordAt: 2 becomes the bytes 02 00 00 00.
void PutWord(std::string& ioBytes, std::uint32_t iWord) {
  for (int k = 0; k < 4; ++k) ioBytes += static_cast<char>((iWord >> (8 * k)) & 0xFF);
}

// Decodes one sRGB component in two pieces, a straight line near black and a power curve above it.
// 10 gives 10 / 255 = 0.0392, below the limit, so 0.0392 / 12.92 = 0.0030; 255 gives exactly 1,
// and so does 300 after the clamp.
double Linear(int iComponent) {
  double value = std::clamp(iComponent, 0, 255) / 255.0;
  return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

std::string Describe(const std::array<double, 4>& iColor) {
  std::ostringstream text;
  text << "[" << iColor[0] << ", " << iColor[1] << ", " << iColor[2] << ", " << iColor[3] << "]";
  return text.str();
}

// The pointer leads into iResults, so it is good only while that document lives unchanged. nullptr
// means that no table has this view mode.
const ZORJson* FindTable(const ZORJson& iResults, int iViewMode) {
  for (const ZORJson& table : iResults["styles"]["tables"])
    if (table["viewMode"] == iViewMode) return &table;
  return nullptr;
}

// The colour an object must have in a view mode, from the results.
std::array<double, 4> ExpectedColor(const ZORJson& iResults, const ZORJson& iObject, int iViewMode,
                                    std::string& oWhat) {
  const int noStyle = ZORHostGlbLooks::NoStyle;
  // The fallback look uses the same value for all three channels and transparency 0, hence alpha
  // 1, and passes through the same conversion as a real style.
  std::array<double, 4> none = ZORExpectedColorFactor(noStyle, noStyle, noStyle, 0);
  const ZORJson* pShown = nullptr;
  for (const ZORJson& style : iObject["styles"])
    if (style["viewMode"] == iViewMode) pShown = &style["shown3D"];
  // Two cases end here: the object has no entry for the view mode, or its entry has a null
  // shown3D.
  if (!pShown || pShown->is_null()) {
    oWhat = "no style";
    return none;
  }
  oWhat = "style " + std::to_string(pShown->get<int>());
  // The fourth number of rgba is passed on as a transparency, not an alpha: 255 there gives alpha
  // 0. A row whose rgba is not an array is passed over and leads to the fallback below.
  if (const ZORJson* pTable = FindTable(iResults, iViewMode))
    for (const ZORJson& row : (*pTable)["styles"])
      if (row["index"] == *pShown && row["rgba"].is_array())
        return ZORExpectedColorFactor(row["rgba"][0], row["rgba"][1], row["rgba"][2], row["rgba"][3]);
  // The style number stays in the text, so a fault line tells a style without material from no
  // style at all, although both expect the same colour.
  oWhat += " without material";
  return none;
}

// The material that variant iVariant puts on a primitive.
int MaterialOf(const ZORJson& iPrimitive, int iVariant) {
  const ZORJson* pMappings = nullptr;
  if (iPrimitive.contains("extensions") && iPrimitive["extensions"].contains("KHR_materials_variants"))
    pMappings = &iPrimitive["extensions"]["KHR_materials_variants"]["mappings"];
  // A mapping lists the variants it serves by their index in the glb's variant list; the first
  // mapping that names iVariant wins.
  if (pMappings)
    for (const ZORJson& mapping : *pMappings)
      for (const ZORJson& variant : mapping["variants"])
        if (variant == iVariant) return mapping["material"];
  // A variant that no mapping names leaves the primitive's own material in force. -1 stands for
  // neither, which the caller reports as a fault.
  return iPrimitive.value("material", -1);
}

}  // namespace

ZORGlb ZORReadGlb(const std::string& iBytes) {
  ZORGlb glb;
  // 20 bytes are the 12 of the file header and the 8 of the first chunk header, so the fixed words
  // read below lie inside the string.
  if (iBytes.size() < 20 || iBytes.compare(0, 4, "glTF") != 0) {
    glb.Error = "not a glb (no glTF magic)";
    return glb;
  }
  if (WordAt(iBytes, 4) != 2) glb.Error = "version " + std::to_string(WordAt(iBytes, 4)) + ", not 2";
  if (WordAt(iBytes, 8) != iBytes.size())
    glb.Error = "header length " + std::to_string(WordAt(iBytes, 8)) + ", file " + std::to_string(iBytes.size());
  if (!glb.Error.empty()) return glb;
  std::size_t offset = 12;
  int chunk = 0;
  while (offset < iBytes.size()) {
    if (offset + 8 > iBytes.size()) {
      glb.Error = "a chunk header is cut";
      return glb;
    }
    std::uint32_t length = WordAt(iBytes, offset);
    std::uint32_t type = WordAt(iBytes, offset + 4);
    // The length is checked before substr, which would quietly give a shorter string for a chunk
    // that runs past the end. A length of 6 is refused even if the bytes are there, since chunks
    // are multiples of 4.
    if (length % 4 || offset + 8 + length > iBytes.size()) {
      glb.Error = "chunk " + std::to_string(chunk) + " has length " + std::to_string(length);
      return glb;
    }
    std::string data = iBytes.substr(offset + 8, length);
    // The type is compared as a little-endian word, so 0x4E4F534A is the letters J, S, O, N in
    // file order.
    if (chunk == 0 && type != 0x4E4F534A) glb.Error = "the first chunk is not JSON";
    if (chunk == 1 && type != 0x004E4942) glb.Error = "the second chunk is not BIN";
    if (chunk > 1) glb.Error = "more than two chunks";
    if (!glb.Error.empty()) return glb;
    if (chunk == 0) {
      try {
        glb.Json = ZORJson::parse(data);
      } catch (const std::exception& iError) {
        glb.Error = std::string("the JSON chunk does not parse: ") + iError.what();
        return glb;
      }
    } else {
      // The chunk is kept whole, including any padding at its end, so it can be longer than the
      // data put into it.
      glb.Binary = data;
    }
    offset += 8 + length;
    ++chunk;
  }
  if (chunk == 0) glb.Error = "no JSON chunk";
  return glb;
}

std::string ZORMakeGlb(const ZORJson& iJson, const std::string& iBinary) {
  std::string json = iJson.dump();
  // Rounds up to a multiple of 4: 5 becomes 8, and 8 stays 8. Spaces are used because a JSON
  // parser skips them after the value; the binary chunk is filled with zeros.
  json.resize((json.size() + 3) / 4 * 4, ' ');
  std::string binary = iBinary;
  binary.resize((binary.size() + 3) / 4 * 4, '\0');
  std::string bytes = "glTF";
  PutWord(bytes, 2);
  // The sizes must be those after padding. JSON of 10 bytes and a binary of 5 are padded to 12 and
  // 8, giving 12 + 8 + 12 + 8 + 8 = 48. With an empty binary its chunk is left out, header
  // included.
  PutWord(bytes, static_cast<std::uint32_t>(12 + 8 + json.size() + (binary.empty() ? 0 : 8 + binary.size())));
  PutWord(bytes, static_cast<std::uint32_t>(json.size()));
  PutWord(bytes, 0x4E4F534A);
  bytes += json;
  if (!binary.empty()) {
    PutWord(bytes, static_cast<std::uint32_t>(binary.size()));
    PutWord(bytes, 0x004E4942);
    bytes += binary;
  }
  return bytes;
}

std::vector<ZORGlbValidation> ZORValidateGlbFiles(const std::vector<std::string>& iPaths) {
  std::vector<std::string> program = {ZOR_NODE, std::string(ZOR_HOST_TEST_DIR) + "/support/validate-gltf.mjs"};
  program.insert(program.end(), iPaths.begin(), iPaths.end());
  ZORHostProcessResult run = ZORRunProgram(program, "/", ZORHostProcessOptions());
  std::vector<ZORGlbValidation> reports;
  std::istringstream lines(run.Out);
  std::string line;
  // Reports are matched to paths by position, and a bad line still uses up its turn, so the next
  // path reads the next line. When the lines run out, each remaining path gets the exit status and
  // the error text.
  for (const std::string& path : iPaths) {
    ZORGlbValidation report;
    report.File = path;
    if (!std::getline(lines, line)) {
      report.Error = "no report (exit " + std::to_string(run.ExitStatus) + "): " + run.Err;
    } else {
      // Parsing without exceptions yields a discarded value for a bad line, so one such line does
      // not lose the reports of the other files.
      ZORJson parsed = ZORJson::parse(line, nullptr, false);
      if (parsed.is_discarded() || parsed.value("file", "") != path) {
        report.Error = "unexpected report line: " + line;
      } else {
        report.Errors = parsed["errors"];
        report.Warnings = parsed["warnings"];
        for (const ZORJson& message : parsed["messages"]) report.Messages.push_back(message);
      }
    }
    reports.push_back(report);
  }
  return reports;
}

std::array<double, 4> ZORExpectedColorFactor(int iRed, int iGreen, int iBlue, int iTransparency) {
  // Only the colour goes through the sRGB curve; alpha stays linear, so transparency 51 gives 1 -
  // 0.2 = 0.8.
  return {Linear(iRed), Linear(iGreen), Linear(iBlue), 1.0 - std::clamp(iTransparency, 0, 255) / 255.0};
}

std::vector<std::string> ZORCheckGlbVariants(const ZORGlb& iGlb, const ZORJson& iResults, int* oChecked) {
  std::vector<std::string> faults;
  int checked = 0;
  const ZORJson& json = iGlb.Json;
  std::vector<int> shaded;
  const ZORJson& steps = iResults["steps"];
  // Without the shading step the list stays empty, and then a glb with any variant is a fault.
  if (std::find(steps.begin(), steps.end(), "shading") != steps.end())
    shaded = iResults["viewModes"].get<std::vector<int>>();

  ZORJson variants = ZORJson::array();
  if (json.contains("extensions") && json["extensions"].contains("KHR_materials_variants"))
    variants = json["extensions"]["KHR_materials_variants"]["variants"];
  // A wrong count is reported, but the checks go on over the variants that both sides have.
  if (variants.size() != shaded.size())
    faults.push_back(std::to_string(variants.size()) + " variants for " + std::to_string(shaded.size()) +
                     " shaded view modes");
  for (std::size_t k = 0; k < std::min(variants.size(), shaded.size()); ++k)
    if (variants[k].value("name", "") != "View mode " + std::to_string(shaded[k]))
      faults.push_back("variant " + std::to_string(k) + " is named \"" + variants[k].value("name", "") + "\"");

  // A named array, not a temporary, because nodes is a reference that may be bound to it for the
  // rest of the function.
  const ZORJson empty = ZORJson::array();
  const ZORJson& nodes = json.contains("nodes") ? json["nodes"] : empty;
  for (const ZORJson& object : iResults["objects"]) {
    if (!object["displayed"].get<bool>()) continue;
    const std::string name = object["name"];
    const ZORJson* pNode = nullptr;
    for (const ZORJson& node : nodes)
      if (node.contains("extras") && node["extras"]["compass"].value("object", "") == name) {
        // The search runs on after a match to find duplicates; the last matching node is the one
        // checked.
        if (pNode) faults.push_back(name + ": more than one node");
        pNode = &node;
      }
    if (!pNode) {
      faults.push_back(name + ": no node");
      continue;
    }
    if (!pNode->contains("mesh")) continue;
    const ZORJson& primitives = json["meshes"][(*pNode)["mesh"].get<std::size_t>()]["primitives"];
    for (std::size_t variant = 0; variant < std::min(variants.size(), shaded.size()); ++variant) {
      int mode = shaded[variant];
      std::string what;
      std::array<double, 4> expected = ExpectedColor(iResults, object, mode, what);
      // Counts once per object and view mode, however many primitives the mesh has: 3 objects with
      // meshes in 2 view modes give 6. A test can use it to see that an empty fault list did not
      // come from comparing nothing.
      ++checked;
      for (const ZORJson& primitive : primitives) {
        int index = MaterialOf(primitive, static_cast<int>(variant));
        std::string where = "view mode " + std::to_string(mode) + ": " + name + " (" + what + ")";
        if (index < 0 || static_cast<std::size_t>(index) >= json["materials"].size()) {
          faults.push_back(where + ": no material");
          continue;
        }
        const ZORJson& material = json["materials"][static_cast<std::size_t>(index)];
        const ZORJson& pbr = material["pbrMetallicRoughness"];
        // glTF takes opaque white when baseColorFactor is absent, so that is what gets compared.
        std::array<double, 4> actual{1, 1, 1, 1};
        if (pbr.contains("baseColorFactor"))
          for (std::size_t c = 0; c < 4; ++c) actual[c] = pbr["baseColorFactor"][c];
        bool same = true;
        for (std::size_t c = 0; c < 4; ++c) same = same && std::fabs(actual[c] - expected[c]) < 1e-6;
        if (!same) faults.push_back(where + ": colour " + Describe(actual) + ", expected " + Describe(expected));
        // An absent metallicFactor means 1 in glTF, so leaving it out is a fault too.
        if (pbr.value("metallicFactor", 1.0) != 0.0) faults.push_back(where + ": metallicFactor is not 0");
        bool blend = material.value("alphaMode", "OPAQUE") == "BLEND";
        // The expected alpha decides, not the one in the glb: transparency 1 already gives alpha
        // 0.996 and calls for BLEND.
        if (blend != (expected[3] < 1)) faults.push_back(where + ": alphaMode " + material.value("alphaMode", "OPAQUE"));
      }
    }
  }
  if (oChecked) *oChecked = checked;
  return faults;
}
