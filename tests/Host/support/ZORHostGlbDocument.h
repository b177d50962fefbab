// ZORHostGlbDocument.h
//
// The host's glb for a test: its two chunks split by the container's own
// rules, the JSON chunk parsed, the Khronos glTF-Validator run on the file
// (node and the npm package gltf-validator), and the colours of its
// variants checked against the host's JSON results, an oracle that does not
// come from the glb.
//
//   ZORGlb glb = ZORReadGlb(directory.Read("product.glb"));          // glb.Error empty when sound
//   ZORGlbValidation report = ZORValidateGlbFiles({directory.PathOf("product.glb")})[0];
//   std::vector<std::string> faults = ZORCheckGlbVariants(glb, ZORJson::parse(results));
#ifndef ZORHostGlbDocument_H
#define ZORHostGlbDocument_H

#include <array>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

using ZORJson = nlohmann::ordered_json;

struct ZORGlb {
  // What breaks the container's rules (magic, version, lengths, chunk
  // types, alignment, JSON), empty when it is sound.
  std::string Error;
  ZORJson Json;
  std::string Binary;
};

ZORGlb ZORReadGlb(const std::string& iBytes);
// A glb of the JSON and binary chunks, for tests that corrupt a file.
std::string ZORMakeGlb(const ZORJson& iJson, const std::string& iBinary);

struct ZORGlbValidation {
  std::string File;
  // Why the validator gave no report, empty when it did.
  std::string Error;
  int Errors = -1;
  int Warnings = -1;
  // "SEVERITY CODE pointer: message" of each error and warning.
  std::vector<std::string> Messages;
};

// One run of the validator over all the files, one report each.
std::vector<ZORGlbValidation> ZORValidateGlbFiles(const std::vector<std::string>& iPaths);

// The linear colour (baseColorFactor) of an sRGB colour on the scale 0 to
// 255, clamped, with alpha 1 - transparency / 255.
std::array<double, 4> ZORExpectedColorFactor(int iRed, int iGreen, int iBlue, int iTransparency);

// For every view mode the run shaded and every displayed object of the
// results, the material that the view mode's variant puts on each of the
// object's primitives has the colour of the style the results say the
// object shows in 3D (the "no style" look when it shows none or its style
// has no material), metallicFactor 0 and alphaMode BLEND exactly where
// alpha < 1; the variants are "View mode N" in the results' order. Gives one
// line per fault. oChecked, when given, counts the (object, view mode)
// pairs checked on a mesh.
std::vector<std::string> ZORCheckGlbVariants(const ZORGlb& iGlb, const ZORJson& iResults, int* oChecked = nullptr);

#endif
