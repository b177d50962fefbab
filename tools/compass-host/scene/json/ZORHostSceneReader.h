// ZORHostSceneReader.h
//
// Reads a scene from a JSON text (the format is in docs/scene-format.md)
// and checks it whole before anything runs.
//
//   try {
//     ZORHostScene scene = ZORReadHostSceneFile("bike.json");
//   } catch (const ZORHostInputError& iError) {
//     // "bike.json:4:12: syntax error ..." or
//     // "bike.json:9:21: at /objects/2/children/0: unknown object \"Wheel\""
//   }
//
// Every fault gives one ZORHostInputError, and nothing else leaves the
// reader but std::bad_alloc. It names the file, the line and the column
// (counted in characters) of the value at fault, and for a fault of a value
// its JSON pointer: a text that is not UTF-8 (UTF-16 or UTF-32 text, a
// byte that is not UTF-8), a syntax error, nesting deeper than
// ZORHostSceneNestingLimit (ZORHostSceneHandler.h), a number beyond the
// range of a double, a field of the wrong type, an unknown, missing or
// twice-given field, an unknown interface or class, an unknown object or
// colour, a name given twice, a structure with a cycle or an object with two
// parents, a colour component that is not an integer that fits an int. Colour components outside 0 to
// 255 are accepted as they are.
//
// The text is checked as it is read: the first fault, of the text or of a
// value, stops the reading, so that a source without end (/dev/zero, an
// endless pipe) is read no further than its first fault, and a text that
// grows past the limits of ZORHostSceneLimits (ZORHostSceneText.h: 1 GiB of
// text, 2 GiB of memory) without a fault is refused with an error of its
// own. The faults that need the whole scene
// (an unknown object, a cycle) are looked for once the text has ended.
//
// Reading takes time and memory linear in the size of the text; nothing
// recurses on its depth.
#ifndef ZORHostSceneReader_H
#define ZORHostSceneReader_H

#include <cstddef>
#include <istream>
#include <string>
#include <utility>

#include "scene/json/ZORHostSceneText.h"
#include "scene/model/ZORHostScene.h"

// Reads the file iFileName; its name stands in the errors as given.
ZORHostScene ZORReadHostSceneFile(const std::string& iFileName);

// Reads a scene from a descriptor (standard input, for one); iDisplayName
// names it in the errors. A descriptor that is not open reads as an empty
// text.
ZORHostScene ZORReadHostSceneDescriptor(int iDescriptor, const std::string& iDisplayName,
                                        ZORHostSceneLimits iLimits = {});

// Reads a scene from a stream; iDisplayName names it in the errors.
ZORHostScene ZORReadHostSceneStream(std::istream& iInput, const std::string& iDisplayName,
                                    ZORHostSceneLimits iLimits = {});

// Reads scene text; iFileName names it in the errors.
ZORHostScene ZORParseHostScene(const std::string& iText, const std::string& iFileName);

#endif
