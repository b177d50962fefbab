// ZORHostProductSource.h
//
// Picks the source of the product that the host runs on and gives the
// product: the built-in scene (no file), a JSON scene (a file or standard
// input), or a CAD product (STEP, IGES, glTF), whose compass inputs its
// rules make:
//
//   ZORHostProductInput input = ZORReadHostProduct("as1-oc-214.stp", "rules.json", STDIN_FILENO);
//   for (const std::string& warning : input.Warnings) std::cerr << "compass-host: warning: " << warning << "\n";
//   ZORHostResults results = ZORRunHost(input.Product.Scene, input.Source, options);
//
// The format is known by the file's extension (.json; .step, .stp; .iges,
// .igs; .glb, .gltf; any case), else by its start: "ISO-10303-21;" is STEP,
// "glTF" a binary glTF, anything else is read as a JSON scene. Standard
// input is read as a JSON scene.
//
// A CAD product takes the rules of iRulesFile (ZORHostRulesReader.h) over
// the default rules (ZORHostDefaultRules()); a JSON or built-in scene takes
// only the rules of iRulesFile, when one is given. Every fault of the file
// or the rules throws one ZORHostInputError; a CAD file when the host was
// built without CAD readers is one too.
#ifndef ZORHostProductSource_H
#define ZORHostProductSource_H

#include <string>
#include <vector>

#include "scene/model/ZORHostProduct.h"

enum class ZORHostProductFormat { Json, Step, Iges, Gltf };

// The format of the file iFileName, by its extension, else by its first bytes.
ZORHostProductFormat ZORHostProductFormatOf(const std::string& iFileName);

// Whether this build reads CAD products.
bool ZORHostReadsCad();

// A file that the run reads, and what it is to the run, as messages say it:
// "the scene", "the product", "the rules", "a file of the product".
struct ZORHostInputFile {
  std::string Name;
  std::string What;
};

struct ZORHostProductInput {
  ZORHostProduct Product;
  // Every file read: the scene or product ("-": standard input), the rules,
  // the files the product refers to. None for the built-in scene.
  std::vector<ZORHostInputFile> Files;
  // The name under which the product stands in the results.
  std::string Source;
  // What the rules found worth a word: a rule that matches no object.
  std::vector<std::string> Warnings;
};

// iFileName: empty for the built-in scene, "-" for the scene on the
// descriptor iInput (standard input), read as ZORReadHostSceneDescriptor
// reads it; iRulesFile: empty for none.
ZORHostProductInput ZORReadHostProduct(const std::string& iFileName, const std::string& iRulesFile, int iInput);

// The name of standard input in errors and results.
extern const char* const ZORHostStandardInputName;

#endif
