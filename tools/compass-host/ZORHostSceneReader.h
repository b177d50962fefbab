// ZORHostSceneReader.h
//
// Reads a scene from a JSON file (the format is in docs/scene-format.md) and
// checks it whole before anything runs.
//
//   try {
//     ZORHostScene scene = ZORReadHostSceneFile("bike.json");
//   } catch (const ZORHostInputError& iError) {
//     // "bike.json:4:12: syntax error ..." or
//     // "bike.json: at /objects/2/children/0: unknown object \"Wheel\""
//   }
//
// Every fault gives one ZORHostInputError that names the file and the place:
// the line and column of a syntax error (column counted in characters), or
// the JSON pointer of the value at fault: a field of the wrong type, an
// unknown or duplicate field, an unknown object or colour, a structure with
// a cycle or an object with two parents, a colour component that is not an
// integer. Colour components outside 0 to 255 are accepted as they are.
#ifndef ZORHostSceneReader_H
#define ZORHostSceneReader_H

#include <cstddef>
#include <istream>
#include <string>
#include <utility>

#include "ZORHostScene.h"

// Reads the file iFileName; its name stands in the errors as given.
ZORHostScene ZORReadHostSceneFile(const std::string& iFileName);

// Reads a scene from a stream (standard input, for one); iDisplayName names
// it in the errors.
ZORHostScene ZORReadHostSceneStream(std::istream& iInput, const std::string& iDisplayName);

// Reads scene text; iFileName names it in the errors.
ZORHostScene ZORParseHostScene(const std::string& iText, const std::string& iFileName);

// The line and column (both 1-based; the column counts UTF-8 characters) of
// the byte at iOffset (0-based) of iText. An offset past the end stands
// for the end of the text.
std::pair<int, int> ZORHostLineAndColumn(const std::string& iText, std::size_t iOffset);

#endif
