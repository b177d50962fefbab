// ZORHostJsonWriter.h
//
// The results of a run as one JSON document, for scripts that check a
// scene's outcome; its fields are in docs/host-output.md.
//
//   ZORHostWriteResultsJson(results, std::cout);
//
// The document is written as it is made, entry by entry, so that the
// results of a large scene are never held a second time as JSON. Result
// codes come with their name and hexadecimal value, colour words in
// hexadecimal text ("0xFF800096"), style indexes as numbers.
#ifndef ZORHostJsonWriter_H
#define ZORHostJsonWriter_H

#include <ostream>

#include "common/ZORHostJsonFormat.h"
#include "run/ZORHostResults.h"

void ZORHostWriteResultsJson(const ZORHostResults& iResults, std::ostream& ioOut);

#endif
