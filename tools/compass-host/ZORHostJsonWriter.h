// ZORHostJsonWriter.h
//
// The results of a run as one JSON document, for scripts that check a
// scene's outcome; its fields are in docs/host-output.md.
//
//   std::cout << ZORHostFormatJson(ZORHostResultsToJson(results));
//
// Result codes come with their name and hexadecimal value, colour words in
// hexadecimal text ("0xFF800096"), style indexes as numbers.
#ifndef ZORHostJsonWriter_H
#define ZORHostJsonWriter_H

#include "ZORHostJsonFormat.h"
#include "ZORHostResults.h"

ZORHostJson ZORHostResultsToJson(const ZORHostResults& iResults);

#endif
