// ZORHostRulesReader.h
//
// Reads a rules file (JSON, docs/cad.md) over the rules it is given (the
// defaults of a CAD product, or none):
//
//   ZORHostRules rules = ZORReadHostRulesFile("rules.json", ZORHostDefaultRules());
//
// The file is one object. Its scene sections (name, session, window,
// filter, biColors, opennessContexts, preferences, refinementColors) are
// read by the scene reader, as in a scene, and replace those of iBase; its
// "rules", when given, replace iBase's rules. Every fault throws one
// ZORHostInputError with the file, the line, the column and the JSON
// pointer of the value at fault, as the scene reader words them.
#ifndef ZORHostRulesReader_H
#define ZORHostRulesReader_H

#include <string>

#include "scene/rules/ZORHostRules.h"

ZORHostRules ZORReadHostRulesFile(const std::string& iFileName, const ZORHostRules& iBase);

// Reads rules text; iFileName names it in the errors.
ZORHostRules ZORParseHostRules(const std::string& iText, const std::string& iFileName, const ZORHostRules& iBase);

#endif
