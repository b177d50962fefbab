// ZORHostJsonFormat.h
//
// Writes JSON for people as well as for scripts: two-space indentation, and
// every object or array that fits within the line width on one line, so
// that a colour reads [255, 128, 0, 10] and a short record keeps to one line.
//
//   std::string text = ZORHostFormatJson(document);   // ends with a new line
//
// The text parses back to the document (keys keep their order). Text that
// is not valid UTF-8 is written with U+FFFD in place of the bad bytes. A
// document too large to be held is written as it is made, in the same text,
// by ZORHostJsonStream.
#ifndef ZORHostJsonFormat_H
#define ZORHostJsonFormat_H

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

typedef nlohmann::ordered_json ZORHostJson;

std::string ZORHostFormatJson(const ZORHostJson& iDocument, int iLineWidth = 120);

// Appends iText to ioJson as a JSON string, quoted and escaped as
// ZORHostFormatJson writes it.
void ZORHostAppendJsonString(std::string& ioJson, std::string_view iText);

#endif
