// ZORHostJsonFormat.h
//
// Writes JSON for people as well as for scripts: two-space indentation, and
// every object or array that fits within the line width on one line, so
// that a colour reads [255, 128, 0, 10] and a short record keeps to one line.
//
//   std::string text = ZORHostFormatJson(document);   // ends with a new line
//
// The text parses back to the same document (keys keep their order).
#ifndef ZORHostJsonFormat_H
#define ZORHostJsonFormat_H

#include <nlohmann/json.hpp>
#include <string>

typedef nlohmann::ordered_json ZORHostJson;

std::string ZORHostFormatJson(const ZORHostJson& iDocument, int iLineWidth = 120);

#endif
